/*
 * Asks whether the licence expiry is wanted per employee or per team, runs the matching dialog
 * modally on top of itself and then closes. Each time it is shown it starts again on the
 * per-employee choice.
 */
#include "ufrmRelatorioCNHOpcao.h"

#include "ui_ufrmRelatorioCNHOpcao.h"

#include "core/uRegistro.h"
#include "ufrmRelatorioVencimentoCNH.h"
#include "ufrmRelatorioVencimentoCNHEquipeSeleciona.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QPointer>
#include <QShowEvent>

TfrmRelatorioCNHOpcao* frmRelatorioCNHOpcao = nullptr;

TfrmRelatorioCNHOpcao::TfrmRelatorioCNHOpcao(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmRelatorioCNHOpcao>())
{
    ui->setupUi(this);
    rbColaborador = ui->rbColaborador;
    rbEquipe = ui->rbEquipe;
    btnAbrir = ui->btnAbrir;
    btnFechar = ui->btnFechar;
    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    btnAbrir->setDefault(true);
}

TfrmRelatorioCNHOpcao::~TfrmRelatorioCNHOpcao()
{
    platform::ui::deleteChildrenExcept(this, {});
}

void TfrmRelatorioCNHOpcao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // skipping them keeps the user's choice.
    if (!event->spontaneous())
        rbColaborador->setChecked(true);
}

void TfrmRelatorioCNHOpcao::btnAbrirClick()
{
    try {
        // QPointer turns null if the form is destroyed during exec(), and the delete below then
        // does nothing.
        QPointer<QDialog> form;
        if (rbColaborador->isChecked())
            form = CriaFormulario<TfrmRelatorioVencimentoCNH>(this);
        else
            form = CriaFormulario<TfrmRelatorioVencimentoCNHEquipeSeleciona>(this);
        if (form)
            form->exec();
        delete form.data();
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
    close();
}
