#pragma once
// One descriptive list of a function (expected results, resources, main challenges,
// external and internal contacts): a grid of one text column with its new, delete, save
// and cancel commands. The five lists are this widget, each set up from its row of
// ListaDescritiva (ListasDescritivas() gives the five):
//   - the list holds the rows of the function shown (DefineFuncao), ordered by the text,
//     limited to functions of the session company;
//   - a new row takes the function (and the contact kind) and the cursor goes to the text;
//   - a text that is blank once trimmed is refused with the list's message ("Atenção"),
//     after the owner showed the list (mostraLista) with the cursor on the text;
//   - deleting asks the list's question (Yes/No, No the default);
//   - every post and delete is sent at once and the list read again; before the list
//     closes (another function, another family, the editor closing) the row being typed is
//     posted, and a new row left blank is dropped.
// Its dataset and actions are children of the widget, so the editor's access rights reach
// them: new tag 1, save 2, cancel 3, delete 4.
#include "platform/db/DataSet.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfraListaDescritiva;
}
class QAction;
class QLabel;
namespace platform::ui {
class Grid;
}

struct ListaDescritiva {
    QString Nome;            // names its objects: cds<Nome>, dbg<Nome>, actNovo<Nome>, …
    QString Tabela;          // AreaAtividadeResultadoE, …
    QString Chave;           // its key
    QString Coluna;          // its text column
    int Tamanho = 0;         // the column's size
    QString Tipo;            // the contact kind ("E" or "I"); empty for the other lists
    QString Painel;          // the caption above the list (contacts); empty for none
    QString Legenda;         // the grid's column title
    QString DicaNovo, DicaExcluir, DicaSalvar, DicaCancelar;
    QString Pergunta;        // the delete question
    QString MensagemVazio;   // the refusal of a blank text
};

// Expected results, resources, main challenges, external contacts, internal contacts.
const QList<ListaDescritiva>& ListasDescritivas();

class TfraListaDescritiva : public QWidget {
    Q_OBJECT
public:
    // mostraLista shows the list to the user (its page, its sub-page) before a refusal.
    TfraListaDescritiva(const ListaDescritiva& lista, std::function<void()> mostraLista, QWidget* parent = nullptr);
    ~TfraListaDescritiva() override;

    const ListaDescritiva& Lista() const { return m_lista; }

    platform::db::DataSet cdsLista;
    QLabel* lblPainel;
    platform::ui::Grid* dbgLista;
    QAction* actNovo;
    QAction* actExcluir;
    QAction* actSalvar;
    QAction* actCancelar;

    // Reads the function's rows (0: none). A pending edit is posted first.
    void DefineFuncao(qint64 AreaAtividadeID);
    qint64 Funcao() const { return m_funcao; }
    // Posts the row being typed (a new row left blank is dropped) and sends what is pending;
    // a refusal throws.
    void GravaPendentes();
    // Posts the row being typed, checks included (a refusal throws).
    void GravaEdicao();
    // Closes the list after posting its pending edit.
    void Fecha();
    // The access rights made the list read-only.
    void DefineSomenteLeitura(bool somenteLeitura);

    // --- handlers --------------------------------------------------------------------
    void cdsListaNewRecord();
    void cdsListaBeforePost();
    void cdsListaAfterPost();
    void actNovoExecute();
    void actExcluirExecute();

private:
    void focaTexto();
    void atualizaAcoes();
    void executa(const std::function<void()>& comando);

    std::unique_ptr<Ui::TfraListaDescritiva> ui;
    ListaDescritiva m_lista;
    std::function<void()> m_mostraLista;
    qint64 m_funcao = 0;
    bool m_somenteLeitura = false;
};
