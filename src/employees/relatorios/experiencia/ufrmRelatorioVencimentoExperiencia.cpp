/*
 * Prints the people in the trial blocks the user ticks. The dialog stays open between runs: each
 * click on OK reads the check boxes, loads the ticked blocks and either reports that nothing was
 * found or opens a preview, which m_previa then tracks.
 */
#include "ufrmRelatorioVencimentoExperiencia.h"

#include "ui_ufrmRelatorioVencimentoExperiencia.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "Experiencia.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

TfrmRelatorioVencimentoExperiencia* frmRelatorioVencimentoExperiencia = nullptr;

using platform::ui::Mensagem;

TfrmRelatorioVencimentoExperiencia::TfrmRelatorioVencimentoExperiencia(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmRelatorioVencimentoExperiencia>())
{
    ui->setupUi(this);
    cb45 = ui->cb45;
    cb90 = ui->cb90;
    cb100 = ui->cb100;
    cb180 = ui->cb180;
    btnOK = ui->btnOK;
    btnFechar = ui->btnFechar;
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    btnOK->setDefault(true);
}

TfrmRelatorioVencimentoExperiencia::~TfrmRelatorioVencimentoExperiencia()
{
    // Deletes the child widgets while the derived part of the dialog still exists; no child is
    // excepted, as none is held by value here.
    platform::ui::deleteChildrenExcept(this, {});
}

void TfrmRelatorioVencimentoExperiencia::btnOKClick()
{
    // The order must match the Bloco enum, since the position is the block number: cb90 at index 1
    // is Ate90. Swapping two entries would load the wrong people without an error.
    const std::array<bool, 4> blocos{cb45->isChecked(), cb90->isChecked(), cb100->isChecked(), cb180->isChecked()};
    if (std::none_of(blocos.begin(), blocos.end(), [](bool b) { return b; })) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar ao menos uma opção."), this);
        return;
    }
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        // Declared outside the inner block so that the rows outlive the wait cursor, which must
        // end before a message or the preview appears.
        std::array<std::vector<experiencia::Linha>, 4> linhas;
        {
            platform::ui::CursorGuard ampulheta;
            linhas = experiencia::CarregaVencimentos(dm->sqlConnMSSQL(), dm->EmpresaID, blocos, dm->DataHoraServidor().date());
        }
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(this);
        // Blocks that were not ticked come back empty too, so this is true only when no ticked
        // block has people.
        if (std::all_of(linhas.begin(), linhas.end(), [](const auto& l) { return l.empty(); })) {
            Mensagem::atencao(QStringLiteral("Nenhum colaborador encontrado com essas opções."), this);
            return;
        }
        const auto relatorio = experiencia::RelatorioVencimentos(linhas, RetornaDataPorExtenso(platform::sys::Clock::today()), logo);
        // The preview is given this dialog's parent when there is one, and the dialog itself
        // otherwise.
        m_previa = platform::report::preview(*relatorio, parentWidget() ? parentWidget() : this);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        // Shown, not swallowed: the user must know why nothing printed.
        Mensagem::aviso(e, this);
    }
}
