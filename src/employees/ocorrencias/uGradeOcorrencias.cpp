#include "employees/ocorrencias/uGradeOcorrencias.h"

#include "core/Utils.h"
#include "core/uCaixaMarcada.h"
#include "core/udm.h"
#include "platform/ui/editors/EditorGrade.h"
#include "employees/registro/paginas/uListaGrade.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"

#include <QAction>
#include <QComboBox>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;

void DeclaraFigurasOcorrencia(DataSet& Ocorrencias)
{
    for (const char* campo : {"Validado", "AviseMe"}) {
        const QString nome = QString::fromLatin1(campo);
        Ocorrencias.addCalculatedField(QStringLiteral("calc") + nome, FieldType::Blob, [nome](const Record& r) -> QVariant {
            static const QByteArray vazia = CaixaMarcada(false);
            static const QByteArray marcada = CaixaMarcada(true);
            return r.value(nome).toBool() ? marcada : vazia;
        });
    }
}

void PreparaFigurasOcorrencia(platform::ui::Grid* Grade)
{
    platform::ui::DataSetModel* modelo = Grade->dataSetModel();
    modelo->setColumnTitle(QStringLiteral("calcValidado"), QStringLiteral("Validado?"));
    modelo->setColumnTitle(QStringLiteral("calcAviseMe"), QStringLiteral("Me Avise por E-mail"));
    modelo->setPictureColumn(QStringLiteral("calcValidado"), 16);
    modelo->setPictureColumn(QStringLiteral("calcAviseMe"), 16);
}

void PreparaGradeOcorrencias(platform::ui::Grid* Grade, DataSet& Ocorrencias, DataSet& Tipos)
{
    const QString tipo = QStringLiteral("ColaboradorOcorrenciaTipoID");
    Grade->setDataSet(&Ocorrencias);
    platform::ui::DataSetModel* modelo = Grade->dataSetModel();
    modelo->setColumns({QStringLiteral("calcValidado"), QStringLiteral("Ocorrencia"), tipo, QStringLiteral("DataOcorrencia"),
                        QStringLiteral("DataFim"), QStringLiteral("calcAviseMe")});
    modelo->setColumnTitle(QStringLiteral("Ocorrencia"), QStringLiteral("Ocorrência"));
    modelo->setColumnTitle(tipo, QStringLiteral("Categoria Tipo Ocorrência"));
    modelo->setColumnTitle(QStringLiteral("DataOcorrencia"), QStringLiteral("Data Ocorrência"));
    modelo->setColumnTitle(QStringLiteral("DataFim"), QStringLiteral("Data Término"));
    PreparaFigurasOcorrencia(Grade);
    auto* tipos = new ListaGradeDelegate(Grade, Tipos, tipo, QStringLiteral("Tipo"));
    tipos->NomeEditor = QStringLiteral("cmbTipoOcorrencia");
    Grade->setItemDelegateForColumn(modelo->columnOfField(tipo), tipos);
    Grade->setColumnWidth(1, 300);
    Grade->setColumnWidth(2, 180);
}

void PropoeOcorrencia(DataSet& Ocorrencias, const QVariant& ColaboradorID)
{
    const QDateTime agora = platform::sys::Clock::local();
    Ocorrencias.setValue(QStringLiteral("ColaboradorID"), ColaboradorID);
    Ocorrencias.setValue(QStringLiteral("UsuarioID"), dm ? dm->UsuarioID : 0);
    Ocorrencias.setValue(QStringLiteral("DataCadastro"), agora);
    Ocorrencias.setValue(QStringLiteral("DataOcorrencia"), agora.date());
    Ocorrencias.setValue(QStringLiteral("DataFim"), agora.date());
    Ocorrencias.setValue(QStringLiteral("AviseMe"), false);
    Ocorrencias.setValue(QStringLiteral("Validado"), false);
    Ocorrencias.setValue(QStringLiteral("EmailAviso"), dm ? dm->Email : QString());
}

void GravaOcorrenciasAoAlterar(DataSet& Ocorrencias, std::function<void()> depois)
{
    Ocorrencias.afterPost = [depois](DataSet& ds) {
        ds.applyUpdates(-1);
        ds.refresh();
        if (depois)
            depois();
    };
    Ocorrencias.afterDelete = [depois](DataSet& ds) {
        try {
            ds.applyUpdates(-1);
        } catch (...) {
            ds.cancelUpdates();
            throw;
        }
        ds.refresh();
        if (depois)
            depois();
    };
}

void LigaAcoesOcorrencias(QWidget* Dono, platform::ui::Grid* Grade, DataSet& Ocorrencias, const AcoesOcorrencias& Acoes,
                          std::function<bool()> podeIncluir)
{
    QObject::connect(Acoes.novo, &QAction::triggered, Dono, [Dono, Grade, &Ocorrencias, podeIncluir] {
        platform::ui::runShowingErrors(Dono, [&] {
            if (!Ocorrencias.isOpen() || (podeIncluir && !podeIncluir()))
                return;
            FechaEditorGrade(Grade, true);
            Ocorrencias.append();
            const QModelIndex celula =
                Grade->model()->index(Ocorrencias.currentRow(), Grade->dataSetModel()->columnOfField(QStringLiteral("Ocorrencia")));
            Grade->setCurrentIndex(celula);
            Grade->setFocus();
            Grade->edit(celula);
        });
    });
    QObject::connect(Acoes.cancelar, &QAction::triggered, Dono, [Dono, Grade, &Ocorrencias] {
        FechaEditorGrade(Grade, false);
        platform::ui::runShowingErrors(Dono, [&] {
            if (Ocorrencias.isEditing())
                Ocorrencias.cancel();
        });
    });
    QObject::connect(Acoes.excluir, &QAction::triggered, Dono, [Dono, Grade, &Ocorrencias] {
        FechaEditorGrade(Grade, false);
        platform::ui::runShowingErrors(Dono, [&] {
            if (Ocorrencias.isEditing())
                Ocorrencias.cancel();
            if (Ocorrencias.isOpen() && !Ocorrencias.isEmpty())
                Ocorrencias.remove();
        });
    });
}

bool GravaOcorrencia(QWidget* Dono, platform::ui::Grid* Grade, DataSet& Ocorrencias)
{
    FechaEditorGrade(Grade, true);
    try {
        GravaSeEditando(Ocorrencias);
        return true;
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, Dono);
        return false;
    }
}
