/*
 * Offers the period, branch and layout for the turnover report and starts it. The constructor
 * queries Empresa for the company and its branches, orders the rows in memory and stores each
 * EmpresaID as item data in the combo box. btnGerarClick passes the chosen key and dates first to
 * ContaMovimentos and then, if something was found, to the report form, so both work on the same
 * selection.
 */
#include "employees/relatorios/ufrmRelatorioRotatividadeColaboradorSeleciona.h"

#include "ui_ufrmRelatorioRotatividadeColaboradorSeleciona.h"

#include "core/udm.h"
#include "employees/relatorios/RelatoriosPessoal.h"
#include "employees/relatorios/Rotatividade.h"
#include "employees/relatorios/ufrmRelatorioRotatividadeColaborador.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QPointer>
#include <QSqlRecord>

TfrmRelatorioRotatividadeColaboradorSeleciona* frmRelatorioRotatividadeColaboradorSeleciona = nullptr;

using platform::ui::Mensagem;

TfrmRelatorioRotatividadeColaboradorSeleciona::TfrmRelatorioRotatividadeColaboradorSeleciona(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmRelatorioRotatividadeColaboradorSeleciona>())
{
    ui->setupUi(this);
    dblkFilial = ui->dblkFilial;
    dtpInicio = ui->dtpInicio;
    dtpTermino = ui->dtpTermino;
    rbListagem = ui->rbListagem;
    rbAgrupado = ui->rbAgrupado;
    btnGerar = ui->btnGerar;
    btnFechar = ui->btnFechar;
    const QDate hoje = platform::sys::Clock::today();
    dtpInicio->setDate(hoje.addDays(-60));
    dtpTermino->setDate(hoje);
    relatoriospessoal::MantemPeriodoOrdenado(dtpInicio, dtpTermino);
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    btnGerar->setDefault(true);
    dblkFilial->addItem(QStringLiteral("Todos"), 0);
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        // The company, then its branches.
        const QList<QSqlRecord> linhas = dm->sqlConnMSSQL().records(
            QStringLiteral("select EmpresaID, NomeFantasia, case when EmpresaID = :EmpresaID then 0 else 1 end as Ordem from Empresa "
                           "where EmpresaID = :EmpresaID or EmpresaMatrizID = :EmpresaID"),
            {{QStringLiteral("EmpresaID"), dm->EmpresaID}});
        std::vector<QSqlRecord> ordem(linhas.begin(), linhas.end());
        // Ordem puts the company ahead of its branches, and MenorNome decides between rows of
        // equal Ordem. For a company "Zeta" with branches "Sul" and "Norte" the values are 0, 1
        // and 1, so "Zeta" leads whatever its name. The columns are read by position, here and in
        // the loop below, so the select list must keep its order: key, name, Ordem.
        std::stable_sort(ordem.begin(), ordem.end(), [](const QSqlRecord& a, const QSqlRecord& b) {
            if (a.value(2).toInt() != b.value(2).toInt())
                return a.value(2).toInt() < b.value(2).toInt();
            return relatoriospessoal::MenorNome(a.value(1).toString(), b.value(1).toString());
        });
        for (const QSqlRecord& r : ordem)
            dblkFilial->addItem(r.value(1).toString(), r.value(0).toLongLong());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    dblkFilial->setCurrentIndex(0);
}

TfrmRelatorioRotatividadeColaboradorSeleciona::~TfrmRelatorioRotatividadeColaboradorSeleciona()
{
    // Clearing the children in the destructor body lets them go before the ui member is destroyed.
    platform::ui::deleteChildrenExcept(this, {});
}

void TfrmRelatorioRotatividadeColaboradorSeleciona::btnGerarClick()
{
    // The key comes from the item data, not the text, so two branches with the same name remain
    // distinct.
    const qint64 filial = dblkFilial->currentData().toLongLong();
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        int n = 0;
        {
            platform::ui::CursorGuard ampulheta;
            n = rotatividade::ContaMovimentos(dm->sqlConnMSSQL(), dm->EmpresaID, filial, dtpInicio->date(), dtpTermino->date());
        }
        // Without admissions or dismissals the method stops here, and no report form is created.
        if (n < 1) {
            Mensagem::atencao(QStringLiteral("Não há nenhum registro de admissão/rescisão no período de data selecionado."), this);
            return;
        }
        // Creating the form is what prints, so it can be released straight away. It is parented to
        // this dialog, and deleting it here keeps finished forms from piling up until the dialog
        // closes.
        QPointer<TfrmRelatorioRotatividadeColaborador> r =
            new TfrmRelatorioRotatividadeColaborador(this, dtpInicio->date(), dtpTermino->date(), rbListagem->isChecked(), filial);
        delete r.data();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
