#pragma once
// The employee record's page "C.H.A" (tabCHA): what the person holds of the company's
// knowledge and skill catalogue and the attitude keywords of his latest profile analysis.
//   "C - Conhecimento"  generic knowledge items held and, for the selected one, the specialist
//                       items held under it
//   "H - Habilidades"   skills held
//   "A - Atitude"       four read-only memos (Ação, Comunicação, Estabilidade, Responsabilidade)
//                       from PalavraChavePerfil: the sign of each factor of the latest analysis
//                       picks the row ("A-", "C+" …), its absolute value the band
// The insert commands open TfrmCHAAddCliente; removals ask first and go through
// cha::AnexosCHA (a generic item goes with the specialist items under it, one transaction).
// The record gives the frame its person and tells whether the attitudes may be shown (a
// director's only to a director).
#include "uAnalisesColaborador.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfraCHAColaborador;
}
class QAction;
class QPlainTextEdit;
class QTabWidget;
namespace platform::ui {
class Grid;
}

class TfraCHAColaborador : public QWidget {
    Q_OBJECT
public:
    // AtitudesOcultas answers true when the attitudes of the person shown must stay hidden
    // (a director's, to a user who is not one): another page of the frame is shown with the
    // reason, or, without one, VoltaALista takes the record back to its list.
    TfraCHAColaborador(std::function<bool()> AtitudesOcultas, std::function<void()> VoltaALista, QWidget* parent = nullptr);
    ~TfraCHAColaborador() override;

    platform::db::DataSet cdsCCHAGenerico;     // the person's generic items (Descricao, Tipo, keys)
    platform::db::DataSet cdsCCHAEspecialista; // specialist items held under the selected one

    QTabWidget* pgcCHA;
    QWidget* tabC;
    QWidget* tabH;
    QWidget* tabA;
    platform::ui::Grid* grdGenerico;
    platform::ui::Grid* grdEspecialista;
    platform::ui::Grid* grdHabilidade;
    QPlainTextEdit* memAcao;
    QPlainTextEdit* memComunicacao;
    QPlainTextEdit* memEstabilidade;
    QPlainTextEdit* memResponsabilidade;
    QAction* actNovoGenerico;
    QAction* actRemoverGenerico;
    QAction* actNovoEspecialista;
    QAction* actRemoverEspecialista;
    QAction* actNovaHabilidade;
    QAction* actRemoverHabilidade;

    // Shows the person's page (0: none): the knowledge page, filtered.
    void Abre(qint64 ColaboradorID);
    // The record moved to another person: both lists close.
    void Fecha();
    qint64 ColaboradorID() const { return m_pessoa; }

    virtual void pgcCHAChange();
    virtual void actNovoCHAExecute();
    virtual void actRemoverGenericoExecute();
    virtual void actRemoverEspecialistaExecute();
    virtual void MostraAtitudes();

private:
    void abreGenericos();
    void abreEspecialistas();
    void atualizaBotoes();
    void releGenericos();

    std::unique_ptr<Ui::TfraCHAColaborador> ui;
    std::function<bool()> m_atitudesOcultas;
    std::function<void()> m_voltaALista;
    qint64 m_pessoa = 0;
};
