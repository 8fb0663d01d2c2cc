#pragma once
// "Gestão de Empréstimo": the company's loans to its employees and each loan's instalments.
// The list page shows every loan with its instalment count and amount; the details page
// edits the loan and, in an editable grid, its instalments. Every change is written at
// once; each instalment change re-stamps the loan (last change, by whom).
#include "personnel/emprestimos/Emprestimos.h"
#include "platform/GlobalInstance.h"
#include "platform/Money.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace platform::ui {
class Grid;
}

class TfrmGestaoEmprestimo;
extern TfrmGestaoEmprestimo* frmGestaoEmprestimo;

class TfrmGestaoEmprestimo : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmGestaoEmprestimo> m_global{frmGestaoEmprestimo, this};

public:
    explicit TfrmGestaoEmprestimo(QWidget* AOwner);
    ~TfrmGestaoEmprestimo() override;

    platform::db::DataSet cdsEmprestimo;

    void actInsertExecute();
    bool dsSalvarExecute();
    void dsCancelarExecute();
    void dsExcluirExecute();
    bool actNovaParcelaExecute();
    bool actSalvarParcelaExecute();
    void actCancelarParcelaExecute();
    void actExcluirParcelaExecute();
    void actConfigurarPagExecute();

    // Appends a series of instalments (due date and typed value of each) to the current
    // loan, the series dialog's way in: what is pending is posted first, every instalment
    // passes the grid's checks, and the series is written in one transaction and read back
    // once, with a progress window over `janela` while a long one is written. False when a
    // check or the database refused it, or it was cancelled: then nothing is written.
    bool insereSerie(const QList<QPair<QDate, QString>>& parcelas, QWidget* janela);

    bool editandoEmprestimo() const { return m_editando; }
    bool parcelaPendente() const { return m_linhaPendente >= 0; }
    qint64 emprestimoAtual() const { return m_emprestimoID; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:

    QTabWidget* pgcPrincipal = nullptr;
    platform::ui::Grid* grdEmprestimo = nullptr;
    QLineEdit* edtTitulo = nullptr;
    QComboBox* cbColaborador = nullptr;
    QPlainTextEdit* memObs = nullptr;
    QLabel* lblDataCadastro = nullptr;
    QLabel* lblUltimaAlteracao = nullptr;
    QLabel* lblPor = nullptr;
    QTableWidget* grdParcelas = nullptr;
    QLabel* lblNumParcelas = nullptr;
    QLabel* lblValorTotal = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;

    bool m_carregado = false;
    bool m_editando = false;       // the loan has changes not yet saved
    bool m_preenchendo = false;    // the form fills its own fields: no edit follows
    qint64 m_emprestimoID = 0;     // 0: a new loan not yet saved
    int m_colaboradorGuardado = 0; // kept when the lookup does not offer the person
    QDateTime m_dataCadastro;      // the marker of a new loan
    QDateTime m_ultimaAlteracao;
    int m_usuarioAlteracao = 0;
    int m_linhaPendente = -1;      // the instalment row with changes not yet saved
    QHash<qint64, emprestimo::Totais> m_totais;
    QHash<int, QString> m_usuarios;

    void montaTela();
    void carrega();
    void carregaTotais();
    void carregaEmprestimos(qint64 atual);
    void mostraEmprestimo();
    void carregaParcelas();
    void mostraInformacoes();
    void mostraTotais();
    void atualizaBotoes();
    void marcaEdicao();
    void confirmaCelula();
    bool postaPendencias();
    bool recusa(const QString& texto, QWidget* campo);
    bool recusaParcela(const QString& texto, int coluna);
};
