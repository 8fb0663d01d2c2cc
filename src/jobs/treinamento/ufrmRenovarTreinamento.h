#pragma once
// "Renovação de Treinamentos": the course records of the company's trainings with a
// validity, each with its status ("Vencido" or "Valido por n dias", uVencimentoTreinamento.h),
// filtered by status, course and name. The user moves the people whose training was renewed
// to the renewal list, sets each one's new renewal date (today by default) and "&Renovar"
// records them all in one transaction. The lists live in memory until then.
//
// Renewing changes course records that the training form owns, so it follows that form's
// access level: a user who may not change trainings sees the lists but not "&Renovar".
// Opened modally by the "Gestão" menu's "&Renovar Treinamentos" (registered in RegistraCargos).
#include "platform/db/DataSet.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QSet>

#include <memory>
#include <utility>

namespace Ui {
class TfrmRenovarTreinamento;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform::ui {
class Grid;
}

class TfrmRenovarTreinamento : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRenovarTreinamento(QWidget* owner = nullptr);
    ~TfrmRenovarTreinamento() override;

    // Rows reach the renewal list only through the move commands.
    bool PodeAdd = false;

    platform::db::DataSet cdsCursos;    // left: the course records with their due date and status
    platform::db::DataSet cdsRenovacao; // right: the renewal list, in memory

    QRadioButton* rbTodos;
    QRadioButton* rbVencidos;
    QRadioButton* rbVencendo;
    QComboBox* cbCurso;
    QLineEdit* edtBuscar;
    QPushButton* btnLimparFiltro;
    platform::ui::Grid* dbgCursos;
    platform::ui::Grid* dbgRenovacao;
    QLabel* lblNenhumColaborador;
    QLabel* lblNenhumAdicionado;
    QPushButton* btnAdicionar;
    QPushButton* btnAdicionarTodos;
    QPushButton* btnRemover;
    QPushButton* btnRemoverTodos;
    QPushButton* btnRenovar;
    QPushButton* btnFechar;

    // Reads the lists (the form's opening).
    void FormCreate();
    // The filter of the left list from the status, the course and the searched name.
    void AplicaFiltro();
    void edtBuscarChange();
    void btnLimparFiltroClick();
    void Adiciona();
    void AdicionaTodos();
    void Remove();
    void RemoveTodos();
    void btnRenovarClick();
    // Enables the moves by the sizes of the lists.
    void HabilitaBotoes();
    // Whether the user's level on the training form lets him renew.
    bool PodeRenovar() const { return m_podeRenovar; }

private:
    void adicionaLinha(int linha);
    void montaRenovacao();
    // The status text of a due date at the local clock, made once per distinct due date
    // (the texts kept while the clock's day, and whether it is past midnight, stay).
    QString textoValidade(const QDate& Vencimento);

    std::unique_ptr<Ui::TfrmRenovarTreinamento> ui;
    QHash<QDate, QString> m_textos;    // due date → status text at m_diaTextos
    std::pair<QDate, bool> m_diaTextos; // the local clock's day, and whether past its midnight
    QSet<qint64> m_naRenovacao;   // course records moved to the renewal list
    bool m_podeRenovar = true;
};
