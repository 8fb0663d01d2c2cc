#pragma once
// What forms and data modules below the shell may ask of the main window. The main window
// implements it and is reachable through janelaPrincipal while it exists; a form running
// without it (a test, a dialog opened on its own) finds null and skips the request.
class QString;
class QWidget;

class IPrincipal {
public:
    // The window that owns the forms of the commands.
    virtual QWidget* Janela() = 0;
    // Dashboard counters.
    virtual void AtualizarInformacoesColaboradores() = 0;
    virtual void AtualizarContadoresEstoque() = 0;
    virtual void AtualizarContadoresFerias() = 0;
    // The exam counters and the calendar, after exams were recorded, renewed or deleted.
    virtual void AtualizarContadoresMedicinaOcupacional() {}
    // Removes the commands the user's access group has at level 0.
    virtual void ComputaAcessoUsuario() = 0;
    // The company's default occurrence and exam types, created where missing.
    virtual void CriaRegistrosPadraoOcorrenciasExames() = 0;
    // A status-bar panel's text (2: the update status). Windows without a status bar
    // ignore it.
    virtual void DefineTextoPainel(int /*painel*/, const QString& /*texto*/) {}

protected:
    ~IPrincipal() = default;
};

extern IPrincipal* janelaPrincipal;
