#pragma once
// The employee record's page "Ocorrências": the occurrences of the person shown, edited in
// their grid (the same grid as the occurrence management), with the reminder of the
// selected one (AviseMe, DataAviso, EmailAviso), its remarks, new / save / cancel /
// delete, and the validation of the selected one. Every post and delete goes to the
// database at once. It is the only page of the record's occurrence mode, where the
// user's reminders lead ("Editar").
//
// The record owns the dataset (its access rights reach it) and sets its command text:
// the person's rows, or only those the user recorded (access item 243); the page declares
// its fields, opens it for a person (Abre) and keeps its rules.
#include "platform/db/DataSet.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfraOcorrenciasColaborador;
}
class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfraOcorrenciasColaborador : public QWidget {
    Q_OBJECT
public:
    // Ocorrencias: closed, with its command text (parameters EmpresaID, ColaboradorID and,
    // when limited to the user, UsuarioID). MostraPagina brings the page forward before a
    // refusal is shown.
    TfraOcorrenciasColaborador(platform::db::DataSet& Ocorrencias, std::function<void()> MostraPagina, QWidget* parent);
    ~TfraOcorrenciasColaborador() override;

    // Reads the occurrences of the person (0: none) and the company's types.
    void Abre(qint64 ColaboradorID);
    // Posts an edit in progress; false when it is refused (its message was shown).
    bool Grava();

    platform::db::DataSet cdsCOT;   // the company's occurrence types
    platform::ui::Grid* grdOcorrencia;
    QCheckBox* cbAviseMeOcorrencia;
    QLineEdit* edtDataAvisoOcorrencia;
    QLineEdit* edtEmailAvisoOcorrencia;
    QPlainTextEdit* memoObsOcorrencia;
    QAction* actNovaOcorrencia;
    QAction* actSalvarOcorrencia;
    QAction* actCancelarOcorrencia;
    QAction* actExcluirOcorrencia;
    QAction* actValidarOcorrencia;
    QAction* actRemoverValidacaoOcorrencia;

private:
    void executa(const std::function<void()>& comando);
    void AntesDeGravar(platform::db::DataSet& ds);
    void AtualizaAcoes();
    void Valida(bool Validar);
    void AlternaAviseMe();

    platform::db::DataSet& cdsCO;
    std::function<void()> m_mostraPagina;
    qint64 m_pessoa = 0;
    platform::ui::FieldBinder* m_campos = nullptr;
    std::unique_ptr<Ui::TfraOcorrenciasColaborador> ui;
};
