#pragma once
// Two pages of the employee record edited in a grid of the person's rows, with the remarks
// of the selected row under the grid and the commands new, save, cancel and delete:
//
//   "Curso e Formação"   the person's courses (ColaboradorCursos): title, category (the
//                        company's course categories), hours, situation (pick list),
//                        validity (of the training that wrote the row), conclusion date and
//                        last update. A row a training wrote is read-only while selected.
//   "Local de Trabalho"  the work places where the person was (ColaboradorLocalTrabalho),
//                        newest start first, with the commands that clear a date.
//
// Each post and delete is written at once. Only rows of people of the session company are
// read. The record opens a page for the person shown (Abre) and posts a pending edit when
// it closes or moves to another person (Grava).
#include "uDetalhesColaborador.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QWidget>

#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
namespace platform::ui {
class Grid;
}

// The grid, the remarks and the four commands the two pages share.
class TfraGradeColaborador : public QWidget {
    Q_OBJECT
public:
    ~TfraGradeColaborador() override;

    // Reads the rows of the person (0: none) and the lists the grid chooses from.
    void Abre(qint64 ColaboradorID);
    // Posts an edit in progress (the open cell taken first); false when it was refused.
    bool Grava();
    qint64 Pessoa() const { return m_pessoa; }

    platform::db::DataSet cdsDetalhe;   // the person's rows
    platform::ui::Grid* grdDetalhe;
    QLabel* lblObs;
    QPlainTextEdit* memoObs;
    QAction* actNovo;
    QAction* actSalvar;
    QAction* actCancelar;
    QAction* actExcluir;

protected:
    // Dicas: the hints of new, save, cancel and delete.
    TfraGradeColaborador(const QString& Nome, const QStringList& Dicas, QWidget* parent);
    // Reads what the grid chooses from; each time the page opens.
    virtual void AbreListas() = 0;
    // The title of the selected row, for the label of its remarks.
    virtual QString TituloSelecionado() const = 0;
    virtual void AtualizaAcoes();
    // The widths the page gives its columns, once the grid has measured the rows read.
    virtual void AjustaLarguras() {}
    // Runs a command: silent refusals stay silent, failures in an "Aviso" box.
    void executa(const std::function<void()>& comando);
    // Refuses the save: the message ("Atenção"), the cursor to the column, then the abort.
    [[noreturn]] void recusa(const QString& Mensagem, int Coluna);
    // The rows of the person of the session company (parameters EmpresaID, ColaboradorID).
    void declaraConsulta(const QString& Sql, const QString& Tabela, const QString& Chave);
    void ligaGrade(const QStringList& Colunas, const QString& ColunaInicial, const QString& PrefixoObs);
    QHBoxLayout* layBarra;

private:
    void atualizaRotulo();
    qint64 m_pessoa = 0;
    QString m_colunaInicial;
    QString m_prefixoObs;
};

class TfraCursosColaborador : public TfraGradeColaborador {
    Q_OBJECT
public:
    // AntesDaCategoria posts the pending edit of the person (false: refused).
    TfraCursosColaborador(std::function<bool()> AntesDaCategoria, QWidget* parent);

    static const QStringList& Situacoes();   // the pick list of "Situação"

    platform::db::DataSet cdsC;   // the company's course categories, by title
    QHash<qint64, ValidadeTreino> Treinos;   // the company's trainings
    QAction* actNovaCategoria;
    // A row of a training is selected: the courses are read-only.
    bool SomenteLeitura() const;
    // Opens the categories of courses, then reads the categories and the courses again.
    void actNovaCategoriaExecute();

protected:
    void AbreListas() override;
    QString TituloSelecionado() const override;
    void AtualizaAcoes() override;
    void AjustaLarguras() override;

private:
    std::function<bool()> m_antesDaCategoria;
};

class TfraLocaisTrabalhoColaborador : public TfraGradeColaborador {
    Q_OBJECT
public:
    explicit TfraLocaisTrabalhoColaborador(QWidget* parent);

    platform::db::DataSet cdsLT;   // the company's work places, by title
    QAction* actLimparDataInicio;
    QAction* actLimparDataTermino;
    QAction* actNovoLocal;
    // Empties the date of the selected row and saves it, without asking.
    void LimpaData(const QString& Campo);
    // Opens the work-place register, then reads the places again.
    void actNovoLocalExecute();

protected:
    void AbreListas() override;
    QString TituloSelecionado() const override;
    void AtualizaAcoes() override;
    void AjustaLarguras() override;
};
