/*
 * Prints birthday or company-anniversary lists for one month, by person, by team or, for
 * birthdays, by dependants. Control runs down a chain: rgAniversarioClick shows the report kinds
 * of the chosen event and resets them, then rdgTipoRelatorioClick shows the fields that kind uses.
 * btnGerarRelatorioClick turns the same radio buttons into a single Tipo, which decides the rows
 * loaded, the title and the layout. The constructor leaves the form ready to generate, so GeraMes
 * can print without ever showing it.
 */
#include "ufrmRelatorioAniversariantes.h"

#include "ui_ufrmRelatorioAniversariantes.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "Aniversarios.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QButtonGroup>
#include <QShowEvent>
#include <QSqlRecord>

TfrmRelatorioAniversariantes* frmRelatorioAniversariantes = nullptr;

using platform::ui::Mensagem;

namespace {

const QString kMensagemPadrao = QStringLiteral("Nossa empresa deseja a todos os aniversariantes um Feliz Aniversário!!!");

// These reports print without a logo when the company has none, and say nothing of it.
QImage logoSemAviso()
{
    // Uses dm without a check, so a caller has to make sure first that it exists, as
    // btnGerarRelatorioClick does.
    return aniversarios::Logotipo(dm->sqlConnMSSQL(), dm->EmpresaID);
}

} // namespace

TfrmRelatorioAniversariantes::TfrmRelatorioAniversariantes(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmRelatorioAniversariantes>())
{
    ui->setupUi(this);
    cmbAniversario = ui->cmbAniversario;
    rgAniversario = ui->rgAniversario;
    rbNascimento = ui->rbNascimento;
    rbAdmissao = ui->rbAdmissao;
    rdgTipoRelatorio = ui->rdgTipoRelatorio;
    rbPorColaborador = ui->rbPorColaborador;
    rbPorEquipe = ui->rbPorEquipe;
    rbPorDependentes = ui->rbPorDependentes;
    rdgTipoRelatorioAdmissao = ui->rdgTipoRelatorioAdmissao;
    rbAdmPorColaborador = ui->rbAdmPorColaborador;
    rbAdmPorEquipe = ui->rbAdmPorEquipe;
    lblEquipe = ui->lblEquipe;
    cboEquipe = ui->cboEquipe;
    ckbEquipeTodas = ui->ckbEquipeTodas;
    ckbFoto = ui->ckbFoto;
    memoMensagem = ui->memoMensagem;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;

    // The prompt takes index 0, so the index of every other item is its month number: March is
    // item 3.
    cmbAniversario->addItem(QStringLiteral("Selecione um mês"));
    for (int m = 1; m <= 12; ++m)
        cmbAniversario->addItem(RetornaNomeMes(m));
    memoMensagem->setPlainText(kMensagemPadrao);

    // These react to clicked, which setChecked does not emit. Code that checks a button itself
    // must call the handler afterwards.
    for (QRadioButton* b : {rbNascimento, rbAdmissao})
        connect(b, &QRadioButton::clicked, this, [this] { rgAniversarioClick(); });
    for (QRadioButton* b : {rbPorColaborador, rbPorEquipe, rbPorDependentes, rbAdmPorColaborador, rbAdmPorEquipe})
        connect(b, &QRadioButton::clicked, this, [this] { rdgTipoRelatorioClick(); });
    connect(ckbEquipeTodas, &QCheckBox::toggled, this, [this](bool todas) { cboEquipe->setEnabled(!todas); });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { btnGerarRelatorioClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    btnGerarRelatorio->setDefault(true);

    // The blank row with id 0 is added before the load, so the combo has it even when the teams
    // cannot be read.
    cboEquipe->addItem(QString(), 0);
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        // A local dataset is enough, since each name and id is copied into the combo's items.
        platform::db::DataSet equipes;
        equipes.setDatabase(dm->sqlConnMSSQL());
        equipes.setCommandText(aniversarios::SqlEquipes());
        equipes.sortBy(QStringLiteral("Nome"));
        AbreDataSetEmpresa(equipes);
        for (equipes.first(); !equipes.eof(); equipes.next())
            cboEquipe->addItem(equipes.value(QStringLiteral("Nome")).toString(), equipes.value(QStringLiteral("EquipeID")).toLongLong());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Brings the visible fields in line with the buttons now, because a form made by GeraMes may
    // never get to FormShow.
    rgAniversarioClick();
    cmbAniversario->setCurrentIndex(platform::sys::Clock::today().month());
}

TfrmRelatorioAniversariantes::~TfrmRelatorioAniversariantes()
{
    // No dataset is a member here, so nothing is left out. The widgets go while the form's own
    // members still exist, not later in the base class destructor.
    platform::ui::deleteChildrenExcept(this, {});
}

// Mes is the month number, 1 to 12; 0 would select the prompt and end in the message asking for a
// month. The form is returned whether or not a report came out, and the caller releases it.
// Showing it for the first time afterwards would run FormShow, which puts the current month back.
TfrmRelatorioAniversariantes* TfrmRelatorioAniversariantes::GeraMes(QWidget* owner, int Mes)
{
    auto* f = new TfrmRelatorioAniversariantes(owner);
    f->cmbAniversario->setCurrentIndex(Mes);
    f->btnGerarRelatorioClick();
    return f;
}

void TfrmRelatorioAniversariantes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show made by the program sets the defaults; restoring the window or showing
    // it again keeps what the user chose.
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmRelatorioAniversariantes::FormShow()
{
    rgAniversarioClick();
    // No minus one is needed, as the prompt at index 0 shifts the months up.
    cmbAniversario->setCurrentIndex(platform::sys::Clock::today().month());
}

void TfrmRelatorioAniversariantes::rgAniversarioClick()
{
    const bool nascimento = rbNascimento->isChecked();
    rdgTipoRelatorio->setVisible(nascimento);
    rdgTipoRelatorioAdmissao->setVisible(!nascimento);
    // Switching between birth and admission goes back to the list by person, so a team kind chosen
    // earlier in that group does not return.
    if (nascimento)
        rbPorColaborador->setChecked(true);
    else
        rbAdmPorColaborador->setChecked(true);
    // Called by hand because setChecked above does not trigger the click handler.
    rdgTipoRelatorioClick();
}

void TfrmRelatorioAniversariantes::rdgTipoRelatorioClick()
{
    const bool nascimento = rbNascimento->isChecked();
    // Only the visible group is asked, since the hidden one still has a checked button. Dependants
    // count as a team kind because that list can be narrowed to a team too.
    const bool equipe = nascimento ? (rbPorEquipe->isChecked() || rbPorDependentes->isChecked()) : rbAdmPorEquipe->isChecked();
    lblEquipe->setVisible(equipe);
    cboEquipe->setVisible(equipe);
    ckbEquipeTodas->setVisible(equipe);
    // Hiding the box does not untick it; its state is still read when the report is built.
    ckbFoto->setVisible(nascimento && !rbPorDependentes->isChecked());
}

void TfrmRelatorioAniversariantes::btnGerarRelatorioClick()
{
    const int mes = cmbAniversario->currentIndex();
    // 0 is the prompt and -1 an empty selection; neither is a month.
    if (mes <= 0) {
        Mensagem::atencao(QStringLiteral("Selecione o mês do aniversariante."), this);
        return;
    }
    using aniversarios::Tipo;
    const bool nascimento = rbNascimento->isChecked();
    const Tipo tipo = nascimento ? (rbPorEquipe->isChecked()        ? Tipo::Equipe
                                    : rbPorDependentes->isChecked() ? Tipo::Dependente
                                                                    : Tipo::Colaborador)
                                 : (rbAdmPorEquipe->isChecked() ? Tipo::AdmissaoEquipe : Tipo::AdmissaoColaborador);
    const bool comEquipe = tipo != Tipo::Colaborador && tipo != Tipo::AdmissaoColaborador;
    // A team id is passed only for a team kind with the all-teams box unticked. With team 7 in the
    // combo and the box ticked the result is 0, the same value the blank row gives.
    const qint64 equipeID = comEquipe && !ckbEquipeTodas->isChecked() ? cboEquipe->currentData().toLongLong() : 0;
    const QString ano = QString::number(platform::sys::Clock::today().year());
    const QString nomeMes = RetornaNomeMes(mes);
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        std::unique_ptr<platform::report::Report> relatorio;
        {
            // The wait cursor ends with this block, before a message or the preview opens.
            platform::ui::CursorGuard ampulheta;
            const auto linhas = aniversarios::Carrega(dm->sqlConnMSSQL(), dm->EmpresaID, tipo, mes, equipeID, dm->DataHoraServidor().date());
            if (!linhas.empty()) {
                const QString titulo = tipo == Tipo::Dependente ? QStringLiteral("Dependentes Aniversariantes de ") + nomeMes + QStringLiteral(" / ") + ano
                                       : nascimento             ? QStringLiteral("Aniversariantes de ") + nomeMes + QStringLiteral(" / ") + ano
                                                    : QStringLiteral("Aniversariantes de casa no mês de ") + nomeMes + QStringLiteral(" / ") + ano;
                // The photo tick is passed inverted: a ticked box gives false here.
                relatorio = aniversarios::Relatorio(tipo, !ckbFoto->isChecked(), linhas, titulo, memoMensagem->toPlainText(), logoSemAviso());
            }
        }
        // The pointer is still null when no rows were found, so an empty month ends in a message
        // and not in an empty report.
        if (!relatorio) {
            if (tipo == Tipo::Colaborador)
                Mensagem::atencao(QStringLiteral("Não há aniversariantes no mês selecionado."), this);
            else
                Mensagem::atencao(QStringLiteral("Nenhum aniversariante para o mês selecionado."), this);
            return;
        }
        // Beside the owner, so that the preview outlives a form released right after it
        // generated (the dashboard's next-month run).
        m_previa = platform::report::preview(*relatorio, parentWidget() ? parentWidget() : this);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
