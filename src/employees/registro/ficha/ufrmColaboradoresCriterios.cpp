// The employee record's page "Critérios de Avaliação": one tile per evaluation criterion
// applied to the person (recruitment's frame TfraCriterios, placed through the registry),
// built each time the page is shown, the best ranking score on top; a notice for a person
// without any. Read-only here.
#include "employees/registro/ficha/ufrmColaboradores.h"

#include "core/uRegistro.h"
#include "core/udm.h"
#include "employees/registro/ficha/uDadosColaborador.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

void TfrmColaboradores::ligaCriterios()
{
    TabCriterios = new QWidget;
    TabCriterios->setObjectName(QStringLiteral("TabCriterios"));
    auto* layout = new QVBoxLayout(TabCriterios);
    pnCarregando = new QLabel(QStringLiteral("CARREGANDO . . ."));
    pnCarregando->setObjectName(QStringLiteral("pnCarregando"));
    pnAviso = new QLabel;
    pnAviso->setObjectName(QStringLiteral("pnAviso"));
    for (QLabel* painel : {pnCarregando, pnAviso}) {
        painel->setAlignment(Qt::AlignCenter);
        QFont f = painel->font();
        f.setPointSizeF(f.pointSizeF() * 1.5);
        f.setBold(true);
        painel->setFont(f);
        painel->setWordWrap(true);
        painel->hide();
        layout->addWidget(painel, 1);
    }
    sbCriterios = new QScrollArea;
    sbCriterios->setObjectName(QStringLiteral("sbCriterios"));
    sbCriterios->setWidgetResizable(true);
    auto* caixa = new QWidget;
    caixa->setObjectName(QStringLiteral("caixaCriterios"));
    auto* tiles = new QVBoxLayout(caixa);
    tiles->addStretch(1);
    sbCriterios->setWidget(caixa);
    layout->addWidget(sbCriterios, 1);
    pgcDetalhe->addTab(TabCriterios, QStringLiteral("Critérios de Avaliação"));
    m_carregaPagina.insert(TabCriterios, [this] { TabCriteriosShow(); });
}

void TfrmColaboradores::TabCriteriosShow()
{
    pnCarregando->show();
    sbCriterios->hide();
    pnAviso->hide();
    QWidget* caixa = sbCriterios->widget();
    qDeleteAll(caixa->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));   // the tiles
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);   // the loading panel shows

    const qint64 pessoa = pessoaAtual();
    QList<int> criterios;   // best score first, those not yet scored last
    if (dm && pessoa > 0)
        criterios = dadoscolaborador::CriteriosDoColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, pessoa);
    pnCarregando->hide();
    if (criterios.isEmpty()) {
        sbCriterios->hide();
        pnAviso->setText(QStringLiteral("Nenhum Critério de Avaliação foi Aplicado no(a) \n\"")
                         + cdsPadrao.value(QStringLiteral("Nome")).toString() + QStringLiteral("\"."));
        pnAviso->show();
        return;
    }
    auto* tiles = static_cast<QVBoxLayout*>(caixa->layout());
    for (int i = 0; i < criterios.size(); ++i) {
        QWidget* tile = CriaQuadro(QStringLiteral("TfraCriterios"), caixa,
                                   {{QStringLiteral("ColaboradorID"), int(pessoa)},
                                    {QStringLiteral("CriterioID"), criterios[i]},
                                    {QStringLiteral("TipoForm"), 1}});   // shown by the employee record
        if (tile)
            tiles->insertWidget(i, tile);   // above the closing stretch
    }
    sbCriterios->show();
}
