/*
 * Lets the user choose a period, a branch and a layout, then runs the turnover report. The
 * constructor fills the branch list from Filiais, storing each key as item data. btnGerarClick
 * reads the choices back, asks ContaMovimentos whether there is anything to print, and only then
 * creates the report form, which does its work while being constructed.
 */
#include "ufrmRelatorioRotatividadeColaboradorSeleciona.h"

#include "ui_ufrmRelatorioRotatividadeColaboradorSeleciona.h"

#include "core/udm.h"
#include "employees/relatorios/RelatoriosPessoal.h"
#include "Rotatividade.h"
#include "ufrmRelatorioRotatividadeColaborador.h"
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
    // This entry is added before the database is read, so the list has a choice even if Filiais
    // fails. Its key 0 selects the whole company, while a positive key narrows the report to one
    // entry.
    dblkFilial->addItem(QStringLiteral("Todos"), 0);
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        // The company, then its branches.
        for (const auto& [id, nome] : rotatividade::Filiais(dm->sqlConnMSSQL(), dm->EmpresaID))
            dblkFilial->addItem(nome, id);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    dblkFilial->setCurrentIndex(0);
}

TfrmRelatorioRotatividadeColaboradorSeleciona::~TfrmRelatorioRotatividadeColaboradorSeleciona()
{
    platform::ui::deleteChildrenExcept(this, {});
}

void TfrmRelatorioRotatividadeColaboradorSeleciona::btnGerarClick()
{
    const qint64 filial = dblkFilial->currentData().toLongLong();
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        int n = 0;
        {
            // The inner block restores the cursor before a message or the report appears.
            platform::ui::CursorGuard ampulheta;
            n = rotatividade::ContaMovimentos(dm->sqlConnMSSQL(), dm->EmpresaID, filial, dtpInicio->date(), dtpTermino->date());
        }
        if (n < 1) {
            Mensagem::atencao(QStringLiteral("Não há nenhum registro de admissão/rescisão no período de data selecionado."), this);
            return;
        }
        // The constructor has already printed, so the form is deleted at once. The preview was
        // given this dialog as its owner, not the report form. Errors while printing are reported
        // by that constructor; the catch below handles a missing dm or a failed count.
        QPointer<TfrmRelatorioRotatividadeColaborador> r =
            new TfrmRelatorioRotatividadeColaborador(this, dtpInicio->date(), dtpTermino->date(), rbListagem->isChecked(), filial);
        delete r.data();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
