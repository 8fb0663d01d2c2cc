#pragma once
// The program's start-up sequence and the long-lived objects it creates, freed in the
// reverse order of their creation when the run ends.
#include <QString>

#include <memory>

class Tdm;
class TdmNexum;
class TfrmPrincipal;
class QWidget;

class Aplicacao {
public:
    Aplicacao();
    ~Aplicacao();
    Aplicacao(const Aplicacao&) = delete;
    Aplicacao& operator=(const Aplicacao&) = delete;

    // Connectivity check, splash, look, then Tdm, TdmNexum and the main window, in this
    // order. Answers false, after showing the error, when the program must end (the main
    // database cannot be opened).
    bool inicia();

    TfrmPrincipal* principal() const { return m_principal.get(); }

    // The look applied at start-up.
    static QString nomeEstilo() { return QStringLiteral("Smokey Quartz Kamri"); }

private:
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<TdmNexum> m_nexum;
    std::unique_ptr<TfrmPrincipal> m_principal;
};
