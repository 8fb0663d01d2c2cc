#include "recruitment/ufraCriterios.h"

#include "core/Utils.h"
#include "core/udm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QVBoxLayout>

TfraCriterios::TfraCriterios(QWidget* owner, int ColaboradorID, int CriterioID) : QFrame(owner)
{
    setFrameShape(QFrame::StyledPanel);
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
    QSqlQuery q = dm->sqlConnMSSQL().query(
        QStringLiteral("select CA.Titulo, CAC.PontuacaoRanking, CAC.DataAtualizacao, CAC.Validado "
                       "from CriterioAvaliacaoColaborador CAC "
                       "inner join CriterioAvaliacao CA on CA.CriterioAvaliacaoID = CAC.CriterioAvaliacaoID "
                       "inner join Colaborador C on C.ColaboradorID = CAC.ColaboradorID "
                       "where CAC.ColaboradorID = :ColaboradorID and CAC.CriterioAvaliacaoID = :CriterioID "
                       "and C.EmpresaID = :EmpresaID"),
        {{QStringLiteral(":ColaboradorID"), ColaboradorID},
         {QStringLiteral(":CriterioID"), CriterioID},
         {QStringLiteral(":EmpresaID"), dm->EmpresaID}});
    if (!q.next())
        return;
    lblTitulo->setText(q.value(0).toString());
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    lblPontuacao->setText(QStringLiteral("Pontuação no Ranking: ")
                          + (q.value(1).isNull() ? QStringLiteral("-") : br.toString(q.value(1).toDouble(), 'f', 2))
                          + (q.value(3).toBool() ? QString() : QStringLiteral("  (não validado)")));
    const QDateTime atualizado = platform::db::Database::toDateTime(q.value(2));
    if (atualizado.isValid())
        lblAtualizacao->setText(QStringLiteral("Atualizado em ") + atualizado.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}
