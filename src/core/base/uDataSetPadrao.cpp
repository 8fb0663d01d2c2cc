#include "core/base/uDataSetPadrao.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/Mensagem.h"

#include <QCloseEvent>
#include <QWidget>

using platform::db::DataSet;
using platform::ui::Mensagem;

void PreparaDataSetPadrao(QWidget* Form, DataSet& DataSet)
{
    DataSet.setObjectName(QStringLiteral("cdsPadrao"));
    DataSet.setParent(Form);
    if (dm)
        DataSet.setDatabase(dm->sqlConnMSSQL());
}

void PreparaDataSets(std::initializer_list<std::pair<DataSet*, const char*>> Conjuntos)
{
    for (const auto& [ds, nome] : Conjuntos) {
        ds->setObjectName(QString::fromLatin1(nome));
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
    }
}

void AcompanhaDataSet(DataSet& DataSet, QObject* Contexto, const std::function<void()>& Atualiza)
{
    QObject::connect(&DataSet, &DataSet::stateChanged, Contexto, Atualiza);
    QObject::connect(&DataSet, &DataSet::resetDone, Contexto, Atualiza);
    QObject::connect(&DataSet, &DataSet::rowRemoved, Contexto, Atualiza);
    QObject::connect(&DataSet, &DataSet::rowInserted, Contexto, Atualiza);
}

void ConfirmaExclusao(QWidget* Form)
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir este registro?"), Form))
        throw platform::Abort{};
}

platform::db::ReconcileAction MostraRecusa(QWidget* Form, const platform::db::RefusedChange& Change)
{
    Mensagem::aviso(Change.message, Form);
    return platform::db::ReconcileAction::Keep;
}

void AplicaAcaoFechar(QWidget* Form, QCloseEvent* Evento, AcaoFechar Acao)
{
    if (Acao == AcaoFechar::Nenhuma) {
        Evento->ignore();
        return;
    }
    if (Acao == AcaoFechar::Liberar)
        Form->setAttribute(Qt::WA_DeleteOnClose);
    Evento->accept();
}
