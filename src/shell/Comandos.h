#pragma once
// The commands of the main window: one row per action with what every command has
// (caption, hint, icon, where the ribbon and the application menu offer it, the form it
// opens and how), and the one opening pattern they all share.
//
// What a command opens is not here: each subsystem registers the factories and the
// after-close steps of its own forms (core/uRegistro.h), and RegistraSubsistemas calls
// those registrations once. A command with no registered form is shown disabled.
#include "platform/ui/IconSet.h"

#include <QString>
#include <QVector>

class TfrmPrincipal;

namespace Opcao {
enum : unsigned {
    SemConexao = 1,       // no connectivity check before creating
    ImprimeAoCriar = 2,   // the form prints while it is created and is released unshown
    SemEspera = 4,        // created with the owner and left to run unseen (released by its owner)
    ParaFechaConexao = 8, // the connection-closing timer is stopped while the form is open
};
}

struct Comando {
    const char* acao;       // object name of the action, and Item.Nome of its access item
    const char* titulo;     // caption, with its "&" access-key marker
    const char* dica;       // hint
    platform::ui::IconSpec icone;
    // Ribbon places, ";" between places, each "Page/Group[/Drop-down[/Sub-menu]]";
    // an uncaptioned group is empty ("Relatórios//Estoque"). Empty: not on the ribbon.
    const char* faixa;
    // Application-menu places, ";" between places, each "Entry[/Sub-menu[/Sub-menu]]".
    const char* menu;
    const char* formulario; // class of the form it opens
    unsigned opcoes;
};

// Every action of the main window, in the order of their places (the icon lists of the
// main window hold their icons in this order).
const QVector<Comando>& TabelaComandos();
const Comando* ProcuraComando(const QString& acao);

// Ribbon skeleton: pages in tab order with their groups (an empty caption: none shown).
struct GrupoFaixa {
    const char* pagina;
    const char* grupo;
    bool grande; // large buttons (else small ones, three to a column)
};
const QVector<GrupoFaixa>& EstruturaFaixa();
// Entries of the application menu, in order.
const QStringList& EntradasMenuAplicacao();

// Every subsystem's registration of its forms, after-close steps and session modules,
// and the shell's own; runs once, however often it is called.
void RegistraSubsistemas();

// The opening pattern: hourglass; connectivity check (unless SemConexao) with the
// owner's component name; the registered form created with the main window as owner;
// shown modally (not when it printed while created); the after-close steps; released;
// an error shows its text in an "Aviso" box; the cursor restored in every case.
void ExecutaComando(const Comando& comando, TfrmPrincipal& principal);
