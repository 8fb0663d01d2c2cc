/*
 * Builds a small frame of three labels and fills it once, in the constructor, from a single read
 * of the person's result. The labels are laid out before the read, so a tile without a session or
 * a result is still a valid widget with empty texts.
 */
#include "recruitment/ufraCriterios.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "recruitment/Recrutamento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

TfraCriterios::TfraCriterios(QWidget* owner, int ColaboradorID, int CriterioID) : QFrame(owner)
{
    setFrameShape(QFrame::StyledPanel);
    // The criterion's ID tells sibling tiles apart: criterion 12 gives "fraCriterio12".
    setObjectName(QStringLiteral("fraCriterio%1").arg(CriterioID));
    auto* layout = new QVBoxLayout(this);
    lblTitulo = new QLabel;
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    lblTitulo->setFont(negrito);
    lblPontuacao = new QLabel;
    lblPontuacao->setObjectName(QStringLiteral("lblPontuacao"));
    lblAtualizacao = new QLabel;
    lblAtualizacao->setObjectName(QStringLiteral("lblAtualizacao"));
    layout->addWidget(lblTitulo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(lblPontuacao);
    linha->addStretch(1);
    linha->addWidget(lblAtualizacao);
    layout->addLayout(linha);
    if (!dm)
        return;
    const auto criterio = LeCriterioColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, ColaboradorID, CriterioID);
    if (!criterio)
        return;
    lblTitulo->setText(criterio->Titulo);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    lblPontuacao->setText(QStringLiteral("Pontuação no Ranking: ")
                          + (criterio->PontuacaoRanking.isNull() ? QStringLiteral("-")
                                                                 : br.toString(criterio->PontuacaoRanking.toDouble(), 'f', 2))
                          + (criterio->Validado ? QString() : QStringLiteral("  (não validado)")));
    const QDateTime atualizado = criterio->DataAtualizacao;
    // Without a valid date the label stays empty.
    if (atualizado.isValid())
        lblAtualizacao->setText(QStringLiteral("Atualizado em ") + atualizado.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}
