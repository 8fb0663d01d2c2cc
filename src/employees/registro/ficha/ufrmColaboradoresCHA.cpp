// The employee record's page "C.H.A" (employees/registro/paginas/ufraCHAColaborador.h): its place after
// "Ocupações", what it loads when shown and the director rule of the attitudes.
#include "ufrmColaboradores.h"

#include "employees/registro/paginas/ufraCHAColaborador.h"

#include <QTabWidget>
#include <QVBoxLayout>

void TfrmColaboradores::ligaCHA()
{
    tabCHA = new QWidget;
    tabCHA->setObjectName(QStringLiteral("tabCHA"));
    auto* layout = new QVBoxLayout(tabCHA);
    fraCHA = new TfraCHAColaborador(
        [this] {
            const bool diretor = cdsPadrao.isOpen() && !cdsPadrao.isEmpty() && cdsPadrao.value(QStringLiteral("calcDiretor")).toBool();
            return diretor && !SouDiretor;
        },
        [this] { pgcPadrao->setCurrentWidget(tabLista); }, tabCHA);
    layout->addWidget(fraCHA);
    pgcDetalhe->insertTab(pgcDetalhe->indexOf(tabOcupacao) + 1, tabCHA, QStringLiteral("C.H.A"));
    m_carregaPagina.insert(tabCHA, [this] { fraCHA->Abre(pessoaAtual() > 0 ? pessoaAtual() : 0); });
    // Another person: the lists of the previous one close.
    connect(&cdsPadrao, &platform::db::DataSet::currentChanged, fraCHA, [this] {
        if (fraCHA->ColaboradorID() != (pessoaAtual() > 0 ? pessoaAtual() : 0))
            fraCHA->Fecha();
    });
}
