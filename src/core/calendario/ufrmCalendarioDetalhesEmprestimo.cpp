#include "core/calendario/ufrmCalendarioDetalhesEmprestimo.h"

#include "ui_ufrmCalendarioDetalhesEmprestimo.h"

#include "core/Utils.h"
#include "core/calendario/uFotoCalendario.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/db/Database.h"

#include <QSqlRecord>

using platform::db::Database;

TfrmCalendarioDetalhesEmprestimo::TfrmCalendarioDetalhesEmprestimo(QWidget* AOwner, qint64 EmprestimoParcelaID,
                                                                   const QDate& DataControle)
    : QDialog(AOwner), vDataControle(DataControle), ui(std::make_unique<Ui::TfrmCalendarioDetalhesEmprestimo>())
{
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    lblNome = ui->lblNome;
    lblDescricao = ui->lblDescricao;
    lblValor = ui->lblValor;
    lblPagoDia = ui->lblPagoDia;
    memObs = ui->memObs;
    imgFoto = ui->imgFoto;
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::close);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblTitulo->setFont(f);

    if (!dm)
        throw platform::Error(QStringLiteral("Nenhuma empresa conectada."));
    const QList<QSqlRecord> linhas = dm->sqlConnMSSQL().records(
        QStringLiteral("select c.Nome, c.Foto, e.Titulo, p.Descricao, p.Valor, p.DataPagamento, p.Obs "
                       "from EmprestimoParcela p join Emprestimo e on e.EmprestimoID = p.EmprestimoID "
                       "join Colaborador c on c.ColaboradorID = e.ColaboradorID "
                       "where p.EmprestimoParcelaID = :EmprestimoParcelaID and e.EmpresaID = :EmpresaID"),
        {{QStringLiteral(":EmprestimoParcelaID"), EmprestimoParcelaID}, {QStringLiteral(":EmpresaID"), dm->EmpresaID}});
    if (linhas.isEmpty())
        throw platform::Error(QStringLiteral("A parcela não foi encontrada: ela pode ter sido excluída por outro usuário."));
    const QSqlRecord& r = linhas.first();
    lblNome->setText(r.value(0).toString());
    MostraFotoCalendario(imgFoto, r.value(1).toByteArray());
    lblTitulo->setText(r.value(2).toString());
    lblDescricao->setText(r.value(3).toString());
    lblValor->setText(QStringLiteral("R$ ") + platform::Money::fromDatabase(r.value(4)).value_or(platform::Money()).format());
    const QDate pago = Database::toDate(r.value(5));
    lblPagoDia->setText(pago.isValid() ? RetornaDataPorExtenso(pago) : QStringLiteral("Ainda não foi pago."));
    memObs->setPlainText(r.value(6).toString());
}

TfrmCalendarioDetalhesEmprestimo::~TfrmCalendarioDetalhesEmprestimo() = default;
