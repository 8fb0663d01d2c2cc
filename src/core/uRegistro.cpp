#include "core/uRegistro.h"

#include <QHash>

#include <vector>

namespace {

struct Registro {
    QHash<QString, FormularioRegistrado> formularios; // by lower-case action name
    std::vector<CriaModulo> modulos;
    QHash<QString, FabricaFormularioComOpcao> comOpcao; // by lower-case class name
};

Registro& registro()
{
    static Registro r;
    return r;
}

} // namespace

void RegistraFormulario(const QString& acao, FabricaFormulario fabrica, PassoAposFechar depois)
{
    FormularioRegistrado& f = registro().formularios[acao.toLower()];
    f.fabrica = std::move(fabrica);
    if (depois)
        f.depois.append(std::move(depois));
}

void RegistraPassoAposFechar(const QString& acao, PassoAposFechar passo)
{
    if (passo)
        registro().formularios[acao.toLower()].depois.append(std::move(passo));
}

const FormularioRegistrado* FormularioDoComando(const QString& acao)
{
    const auto it = registro().formularios.constFind(acao.toLower());
    return it == registro().formularios.constEnd() ? nullptr : &it.value();
}

void RegistraModuloSessao(CriaModulo cria)
{
    if (cria)
        registro().modulos.push_back(std::move(cria));
}

void CriaModulosSessao(QObject* dono)
{
    for (const CriaModulo& cria : registro().modulos)
        cria(dono);
}

void RegistraFormularioComOpcao(const QString& formulario, FabricaFormularioComOpcao fabrica)
{
    if (fabrica)
        registro().comOpcao.insert(formulario.toLower(), std::move(fabrica));
}

const FabricaFormularioComOpcao* FormularioComOpcao(const QString& formulario)
{
    const auto it = registro().comOpcao.constFind(formulario.toLower());
    return it == registro().comOpcao.constEnd() ? nullptr : &it.value();
}
