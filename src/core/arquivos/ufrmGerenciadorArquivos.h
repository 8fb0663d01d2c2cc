#pragma once
// "Gerenciador de Arquivos": the files attached to one training, their contents kept in
// the database (table Arquivos). "Novo" adds several files at once (each refused above
// 10 MB or when a desktop would run it, then one summary), "Salvar" stores the edited
// titles and notes, "Excluír" deletes the selected file, "Download" shows a PDF or picture
// in the viewer and saves any other file where the user chooses. Only the session
// company's files are listed. Closing stores a title or note still being edited.
//
// The training form opens it through FormularioComOpcao("TfrmGerenciadorArquivos") with the
// training's id as option (registered by RegistraNucleo).
// It follows the training form's access level (frmGestaoTreinamento): at level 1 the files
// are seen and downloaded only ("Novo", "Salvar" and "Excluír" hidden, the list read-only).
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class TfrmGerenciadorArquivos;
}
namespace platform::ui {
class Grid;
}
class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmGerenciadorArquivos : public QDialog {
    Q_OBJECT
public:
    TfrmGerenciadorArquivos(QWidget* owner, int TreinamentoID);
    ~TfrmGerenciadorArquivos() override;

    int vTreinamentoID = 0;
    // True only while "Novo" adds files: any other insert into the list is refused.
    bool PodeInserir = false;
    // The training's files of the session company (without their contents).
    platform::db::DataSet cdsA;
    // The users of the session company with their person's nickname and name.
    platform::db::DataSet cdsU;

    QLabel* lblTitulo = nullptr;
    QLabel* lblObs = nullptr;
    platform::ui::Grid* DBGrid1 = nullptr;
    QPlainTextEdit* dbmObs = nullptr;
    QAction* actSalvar = nullptr;
    QAction* actExcluir = nullptr;
    QAction* actDownload = nullptr;
    QAction* actNovo = nullptr;
    QPushButton* btnFechar = nullptr;

    // The choices of the user, replaceable by tests: files to add (several), where to save
    // a download (the suggested file name given; empty: cancelled), and the viewer of a
    // local PDF or picture (modal).
    std::function<QStringList(QWidget*)> EscolheArquivos;
    std::function<QString(QWidget*, const QString&)> EscolheDestino;
    std::function<void(QWidget*, const QString&)> MostraArquivo;

    void actNovoExecute();
    void actSalvarExecute();
    void actExcluirExecute();
    void actDownloadExecute();
    // "Observação do Arquivo '<name>':" for the current file.
    void cdsAAfterScroll();

public slots:
    void reject() override;

private:
    void AbreArquivos(qint64 manter = 0);
    void AtualizaAcoes();

    std::unique_ptr<Ui::TfrmGerenciadorArquivos> ui;
    QHash<int, QString> m_usuarios; // UsuarioID -> nickname, or name
};
