#include "shell/uInicio.h"

#include "core/uConexao.h"
#include "core/udm.h"
#include "shell/ufrmPrincipal.h"
#include "shell/ufrmSplash.h"
#include "platform/Error.h"
#include "platform/ui/style/Estilo.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/style/TraducoesQt.h"
#include "profiles/udmNexum.h"

#include <QApplication>

Aplicacao::Aplicacao() = default;

Aplicacao::~Aplicacao()
{
    // The last created goes first.
    m_principal.reset();
    m_nexum.reset();
    m_dm.reset();
}

bool Aplicacao::inicia()
{
    // The check always answers yes; it stays the one place where a real check would go.
    TemConexaoInternet();

    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    QApplication::processEvents();

    platform::ui::aplicaEstilo(nomeEstilo());
    platform::ui::instalaTraducoesQt();

    try {
        m_dm = std::make_unique<Tdm>();
    } catch (const std::exception& e) {
        splash.reset();
        platform::ui::Mensagem::aviso(e);
        return false;
    }
    // The mail jobs of an embedded database run inside the program.
    m_dm->IniciaServicoEmails();
    m_nexum = std::make_unique<TdmNexum>();
    m_principal = std::make_unique<TfrmPrincipal>();

    splash->hide();
    splash.reset();
    return true;
}
