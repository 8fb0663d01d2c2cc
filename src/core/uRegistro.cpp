/*
 * Keeps one process-wide registry of the factories that subsystems hand in, and makes or shows
 * forms from it. Names are lower-cased both when stored and when looked up, so letter case does
 * not matter. Factories of option forms and dialogs, and of commands given a form name, are stored
 * already wrapped in the access check, which therefore runs at each opening; frames and session
 * modules are stored as given. The functions that show a form share one helper that runs it
 * modally and deletes it. Registration has to come before lookup, and the registry takes no lock.
 */
#include "core/uRegistro.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <vector>

namespace {

struct Registro {
    QHash<QString, FormularioRegistrado> formularios; // by lower-case action name
    // A list, not a map: creation follows registration order, and a function registered twice runs
    // twice.
    std::vector<CriaModulo> modulos;
    QHash<QString, FabricaFormularioComOpcao> comOpcao; // by lower-case class name
    QHash<QString, FabricaDialogo> dialogos;            // by lower-case class name
    QHash<QString, FabricaQuadro> quadros;              // by lower-case class name
    QStringList nomesDeClasse;                          // of the option forms and dialogs, as given
};

Registro& registro()
{
    // Built on the first call, so registration does not depend on the initialisation order of
    // globals.
    static Registro r;
    return r;
}

} // namespace

QString NomeFormularioDaClasse(const QString& classe)
{
    // Only one leading capital T is dropped; a name without it, such as frmFerias, comes back
    // unchanged.
    return classe.startsWith(QLatin1Char('T')) ? classe.mid(1) : classe;
}

namespace {
// The factory behind the access gate of its form.
FabricaFormulario comPortao(const QString& formulario, FabricaFormulario fabrica)
{
    // An empty factory must stay empty: wrapped in the lambda below it would test as set, and the
    // callers' checks for a missing form would pass.
    if (!fabrica || formulario.isEmpty())
        return fabrica;
    return [formulario, fabrica = std::move(fabrica)](QWidget* dono) -> QDialog* {
        return PodeAbrirFormulario(formulario, dono) ? fabrica(dono) : nullptr;
    };
}
} // namespace

void RegistraFormulario(const QString& acao, const QString& formulario, FabricaFormulario fabrica, PassoAposFechar depois)
{
    // The entry is created if absent and reused if present, so steps that RegistraPassoAposFechar
    // added earlier survive. A second registration replaces the form name and factory but appends
    // its step to the existing ones.
    FormularioRegistrado& f = registro().formularios[acao.toLower()];
    f.formulario = formulario;
    f.fabrica = comPortao(formulario, std::move(fabrica));
    if (depois)
        f.depois.append(std::move(depois));
}

void RegistraPassoAposFechar(const QString& acao, PassoAposFechar passo)
{
    // This may create an entry that has steps but no factory, so a non-null answer from
    // FormularioDoComando does not prove that a form exists; fabrica must be tested too.
    if (passo)
        registro().formularios[acao.toLower()].depois.append(std::move(passo));
}

const FormularioRegistrado* FormularioDoComando(const QString& acao)
{
    // The pointer returned leads into the hash, so it should not be kept across a later
    // registration, which may move the entries.
    const auto it = registro().formularios.constFind(acao.toLower());
    return it == registro().formularios.constEnd() ? nullptr : &it.value();
}

void RegistraModuloSessao(CriaModulo cria)
{
    // Empty functions are kept out because CriaModulosSessao calls each one untested, and calling
    // an empty std::function throws.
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
    if (!fabrica)
        return;
    const QString nome = NomeFormularioDaClasse(formulario);
    registro().nomesDeClasse << formulario;
    // Inserting under a name already present replaces the earlier factory, while the class name is
    // listed again in nomesDeClasse; FormulariosRegistrados removes the repeats.
    registro().comOpcao.insert(formulario.toLower(), [nome, fabrica = std::move(fabrica)](QWidget* dono, int opcao) -> QDialog* {
        return PodeAbrirFormulario(nome, dono) ? fabrica(dono, opcao) : nullptr;
    });
}

const FabricaFormularioComOpcao* FormularioComOpcao(const QString& formulario)
{
    const auto it = registro().comOpcao.constFind(formulario.toLower());
    return it == registro().comOpcao.constEnd() ? nullptr : &it.value();
}

namespace {
// Takes over the dialog it is given. If the dialog is destroyed while it runs, for instance with
// its owner, the QPointer turns null and the delete does nothing instead of freeing it twice.
bool mostra(QDialog* criado)
{
    QPointer<QDialog> tela = criado;
    if (!tela)
        return false;
    tela->exec();
    delete tela.data();
    return true;
}
} // namespace

bool MostraFormularioDoComando(const QString& acao, QWidget* dono)
{
    const FormularioRegistrado* r = FormularioDoComando(acao);
    // An unknown action, an entry with steps only and a refusal by the gate all end in false; the
    // factory is called only after the first two are ruled out.
    return r && r->fabrica && mostra(r->fabrica(dono));
}

bool MostraFormularioComOpcao(const QString& formulario, int opcao, QWidget* dono)
{
    const FabricaFormularioComOpcao* f = FormularioComOpcao(formulario);
    return f && *f && mostra((*f)(dono, opcao));
}

void RegistraDialogo(const QString& formulario, FabricaDialogo fabrica)
{
    if (!fabrica)
        return;
    const QString nome = NomeFormularioDaClasse(formulario);
    registro().nomesDeClasse << formulario;
    registro().dialogos.insert(formulario.toLower(),
                               [nome, fabrica = std::move(fabrica)](QWidget* dono, const ArgumentosDialogo& argumentos) -> QDialog* {
                                   return PodeAbrirFormulario(nome, dono) ? fabrica(dono, argumentos) : nullptr;
                               });
}

bool DialogoRegistrado(const QString& formulario)
{
    // Tells only that a factory exists; CriaDialogo can still answer null when the gate refuses
    // the user.
    return registro().dialogos.contains(formulario.toLower());
}

QDialog* CriaDialogo(const QString& formulario, QWidget* dono, const ArgumentosDialogo& argumentos)
{
    const auto it = registro().dialogos.constFind(formulario.toLower());
    return it == registro().dialogos.constEnd() ? nullptr : it.value()(dono, argumentos);
}

bool MostraDialogo(const QString& formulario, QWidget* dono, const ArgumentosDialogo& argumentos)
{
    return mostra(CriaDialogo(formulario, dono, argumentos));
}

void RegistraQuadro(const QString& quadro, FabricaQuadro fabrica)
{
    if (fabrica)
        registro().quadros.insert(quadro.toLower(), std::move(fabrica));
}

QWidget* CriaQuadro(const QString& quadro, QWidget* pai, const ArgumentosDialogo& argumentos)
{
    const auto it = registro().quadros.constFind(quadro.toLower());
    return it == registro().quadros.constEnd() ? nullptr : it.value()(pai, argumentos);
}

QStringList FormulariosRegistrados()
{
    QStringList nomes;
    // Entries that hold only steps, or were registered without a form name and so without a gate,
    // are left out.
    for (const FormularioRegistrado& f : std::as_const(registro().formularios))
        if (f.fabrica && !f.formulario.isEmpty())
            nomes << f.formulario;
    // The option and dialog factories are kept by lower-case class name; their gate's name
    // is the one their registration gave.
    for (const QString& nome : std::as_const(registro().nomesDeClasse))
        nomes << NomeFormularioDaClasse(nome);
    // One form may be registered for several actions, or both for a command and as a dialog, so
    // repeats are expected here.
    nomes.removeDuplicates();
    nomes.sort();
    return nomes;
}
