#pragma once
// The commands of the main window: one row per action (name, caption, hint, icon, where
// the ribbon and the application menu offer it, the form it opens, how) and the one
// opening pattern they all share.
//
// A row whose `fabrica` is null belongs to a form not written yet: its action exists,
// with caption and hint, but stays disabled. Wiring a form is one edit of its row:
//   fabrica = &CriaFormulario<TfrmColaboradores>
#include "platform/ui/IconSet.h"

#include <QString>
#include <QVector>

class QDialog;
class QWidget;
class TfrmPrincipal;

// Creates the command's form with the main window as owner; the form's constructor sets
// its global variable and its destructor clears it. Return null to open nothing.
using FabricaFormulario = QDialog* (*)(QWidget* owner);
// Work done after the form closed, before it is released (refreshes of the main window).
using PassoComando = void (*)(TfrmPrincipal& principal);

template <class Form>
QDialog* CriaFormulario(QWidget* owner)
{
    return new Form(owner);
}

namespace Opcao {
enum : unsigned {
    SemConexao = 1,       // no connectivity check before creating
    ImprimeAoCriar = 2,   // the form prints while it is created and is released unshown
    SemEspera = 4,        // created with the owner and left to run unseen (released by its owner)
    ParaFechaConexao = 8, // the connection-closing timer is stopped while the form is open
};
}

struct Comando {
    const char* acao;       // object name of the action (and Item.Nome of its access item)
    const char* titulo;     // caption, with its "&" access-key marker
    const char* dica;       // hint
    int imagem;             // index into the main window's icon lists
    // Ribbon places, ";" between places, each "Page/Group[/Drop-down[/Sub-menu]]";
    // an uncaptioned group is empty ("Relatórios//Estoque"). Empty: not on the ribbon.
    const char* faixa;
    // Application-menu places, ";" between places, each "Entry[/Sub-menu[/Sub-menu]]".
    const char* menu;
    const char* formulario; // class of the form it opens
    unsigned opcoes;
    FabricaFormulario fabrica;
    PassoComando depois;
};

// Every action of the main window, in the order of their places.
const QVector<Comando>& TabelaComandos();
const Comando* ProcuraComando(const QString& acao);

// The icons of the commands, by image index (one per command).
const QVector<platform::ui::IconSpec>& IconesComandos();

// Ribbon skeleton: pages in tab order with their groups (an empty caption: none shown).
struct GrupoFaixa {
    const char* pagina;
    const char* grupo;
    bool grande; // large buttons (else small ones, three to a column)
};
const QVector<GrupoFaixa>& EstruturaFaixa();
// Entries of the application menu, in order.
const QStringList& EntradasMenuAplicacao();

// The opening pattern: hourglass; connectivity check (unless SemConexao) with the
// owner's component name; the form created into its global variable; shown modally
// (not when it printed while created); the after-close steps; released; an error shows
// its text in an "Aviso" box; the cursor restored in every case.
void ExecutaComando(const Comando& comando, TfrmPrincipal& principal);
