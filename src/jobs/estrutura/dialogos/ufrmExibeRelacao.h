#pragma once
// "Relações com o cadastro" dialog of the deletion guards: a text and the rows that keep a
// row of the job structure from going (people holding a title, functions with an ideal
// profile, …). It is fed with the rows themselves, never with a query. One column is 600
// pixels wide; with several each is 200. Created on first use and kept in FrmExibeRelacao
// while it lives; closing frees it.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TFrmExibeRelacao;
}
class QLabel;
class QPushButton;
namespace platform::ui {
class Grid;
}

class TFrmExibeRelacao;
extern TFrmExibeRelacao* FrmExibeRelacao;

class TFrmExibeRelacao : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TFrmExibeRelacao> m_global{FrmExibeRelacao, this};

public:
    explicit TFrmExibeRelacao(QWidget* owner = nullptr);
    ~TFrmExibeRelacao() override;

    platform::db::DataSet cdsRelacao; // the rows shown, in memory only

    QLabel* lblTexto;
    platform::ui::Grid* dbgRelacao;
    QPushButton* btnFechar;

    // Puts the rows (one text per column) and the text in the dialog.
    void Preenche(const QString& texto, const QStringList& colunas, const QList<QStringList>& linhas);

    // The dialog of the program (created when missing), filled and shown modally.
    static void Exibe(const QString& texto, const QStringList& colunas, const QList<QStringList>& linhas);

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmExibeRelacao> ui;
};
