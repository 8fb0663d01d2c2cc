/*
 * Lets the user pick expired, month-and-year or upcoming licences and previews the matching list
 * of employees. The logo is loaded once, on the first show, and reused by later runs. A run reads
 * the choice, has the cnh functions query the rows and build the report, and passes it to the
 * preview, whose window is held by a guarded pointer. An empty result gives a message instead of a
 * report.
 */
#include "ufrmRelatorioVencimentoCNH.h"

#include "ui_ufrmRelatorioVencimentoCNH.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "VencimentoCNH.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QShowEvent>

TfrmRelatorioVencimentoCNH* frmRelatorioVencimentoCNH = nullptr;

using platform::ui::Mensagem;

TfrmRelatorioVencimentoCNH::TfrmRelatorioVencimentoCNH(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmRelatorioVencimentoCNH>())
{
    ui->setupUi(this);
    rbVencidas = ui->rbVencidas;
    rbMesAno = ui->rbMesAno;
    rbAVencer = ui->rbAVencer;
    cmbMes = ui->cmbMes;
    cmbAno = ui->cmbAno;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;
    // Index 0 is the prompt, so a month's index equals its number: entry 3 is March.
    cmbMes->addItem(QStringLiteral("Selecione um Mês"));
    for (int m = 1; m <= 12; ++m)
        cmbMes->addItem(RetornaNomeMes(m));
    cmbAno->addItem(QStringLiteral("Selecione um Ano"));
    for (int a = 2012; a <= 2035; ++a)
        cmbAno->addItem(QString::number(a));
    for (QRadioButton* b : {rbVencidas, rbMesAno, rbAVencer})
        connect(b, &QRadioButton::clicked, this, [this] { rdgOpcaoClick(); });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { btnGerarRelatorioClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    btnGerarRelatorio->setDefault(true);
    // Brings the month and year combos in line with the initially checked option.
    rdgOpcaoClick();
}

TfrmRelatorioVencimentoCNH::~TfrmRelatorioVencimentoCNH()
{
    platform::ui::deleteChildrenExcept(this, {});
}

void TfrmRelatorioVencimentoCNH::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmRelatorioVencimentoCNH::FormShow()
{
    try {
        // Without a logo the reports print without it (the preview says so).
        m_logo = CarregaLogotipoEmpresaOuNenhum(this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Connected to clicked, which setChecked() in code does not emit, so code that changes the option
// has to call this itself. Clicking the month-and-year option again also puts both combos back on
// their prompts.
void TfrmRelatorioVencimentoCNH::rdgOpcaoClick()
{
    const bool mesAno = rbMesAno->isChecked();
    cmbMes->setEnabled(mesAno);
    cmbAno->setEnabled(mesAno);
    if (mesAno) {
        cmbMes->setCurrentIndex(0);
        cmbAno->setCurrentIndex(0);
    }
}

void TfrmRelatorioVencimentoCNH::btnGerarRelatorioClick()
{
    // Expired is the fallback when neither of the other two buttons is checked.
    const cnh::Opcao opcao = rbMesAno->isChecked() ? cnh::Opcao::MesAno : rbAVencer->isChecked() ? cnh::Opcao::AVencer : cnh::Opcao::Vencidas;
    const int mes = cmbMes->currentIndex();
    // The index is not the year (entry 1 is 2012), so the text is converted. The prompt gives 0,
    // which the check below refuses.
    const int ano = cmbAno->currentIndex() > 0 ? cmbAno->currentText().toInt() : 0;
    if (opcao == cnh::Opcao::MesAno) {
        if (mes <= 0) {
            Mensagem::atencao(QStringLiteral("É necessário selecionar um Mês."), this);
            return;
        }
        if (ano <= 0) {
            Mensagem::atencao(QStringLiteral("É necessário selecionar um Ano."), this);
            return;
        }
    }
    // An Abort ends the run without a message; other standard exceptions are shown.
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        // Declared outside the block so that the report outlives the wait cursor, which has to be
        // gone before a message or the preview appears.
        std::unique_ptr<platform::report::Report> relatorio;
        {
            platform::ui::CursorGuard ampulheta;
            const auto linhas = cnh::Colaboradores(dm->sqlConnMSSQL(), dm->EmpresaID, opcao, mes, ano, dm->DataHoraServidor().date());
            if (!linhas.empty())
                relatorio = cnh::RelatorioColaboradores(opcao, linhas, cnh::TituloColaboradores(opcao, mes, ano), m_logo);
        }
        if (!relatorio) {
            Mensagem::atencao(opcao == cnh::Opcao::Vencidas ? QStringLiteral("Não há CNH vencidas.")
                              : opcao == cnh::Opcao::AVencer
                                  ? QStringLiteral("Não há CNH para Vencer.")
                                  : QStringLiteral("Não há CNH vencidas em ") + RetornaNomeMes(mes) + QStringLiteral(" de ") + QString::number(ano) + QLatin1Char('.'),
                              this);
            return;
        }
        m_previa = platform::report::preview(*relatorio, parentWidget() ? parentWidget() : this);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
