#pragma once
// "Atualização da revisão do cargo.": the revision code of the job description of the
// title selected in the job structure editor, and the date it was applied. It edits that
// title in the editor's own list, so the editor's checks and sending run on "&Confirmar".
#include <QDialog>
#include <QTime>

#include <memory>

namespace Ui {
class TfrmRevisaoCargo;
}
namespace platform::db {
class DataSet;
}
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmRevisaoCargo : public QDialog {
    Q_OBJECT
public:
    // Titulo: the editor's title list, on the title to revise.
    TfrmRevisaoCargo(QWidget* owner, platform::db::DataSet& Titulo);
    ~TfrmRevisaoCargo() override;

    QLabel* lblRevisaoAnteriorValor;
    QLineEdit* edtNovaRevisao;
    QDateEdit* dtpDataAplicacao;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

    void btnConfirmarClick();

private:
    std::unique_ptr<Ui::TfrmRevisaoCargo> ui;
    platform::db::DataSet& m_titulo;
    QTime m_hora; // the server's time of day when the dialog opened
};
