// No side doors to the access gate: a registered form is made only by its registration's
// factory (the Registro*.cpp units, behind the gate) or by CriaFormulario. A form made with
// `new`, make_unique or on the stack anywhere else skips the user's level on it. The source
// tree is read here and every such construction named.
//
// A form's own unit may make it in a named factory (TfrmColaboradorEmail::DaAnalise) when
// only the registrations call that factory.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The text without its comments (strings are kept: a "//" inside one only cuts the line,
// which hides nothing a construction needs), with its line breaks, so positions keep their
// line numbers.
QString semComentarios(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.mid(i, 2) == QLatin1String("//")) {
            while (i < texto.size() && texto[i] != QLatin1Char('\n'))
                ++i;
            if (i < texto.size())
                r += QLatin1Char('\n');
        } else if (texto.mid(i, 2) == QLatin1String("/*")) {
            i += 2;
            while (i < texto.size() && texto.mid(i, 2) != QLatin1String("*/")) {
                if (texto[i] == QLatin1Char('\n'))
                    r += QLatin1Char('\n');
                ++i;
            }
            ++i;
        } else {
            r += texto[i];
        }
    }
    return r;
}

int linhaDe(const QString& texto, qsizetype posicao)
{
    return int(texto.left(posicao).count(QLatin1Char('\n'))) + 1;
}

// The form classes the registrations name.
QSet<QString> classesRegistradas(const QString& texto)
{
    QSet<QString> r;
    static const QRegularExpression modelo(QStringLiteral("RegistraFormulario\\s*<\\s*(Tfrm\\w+)\\s*>"));
    static const QRegularExpression porNome(
        QStringLiteral("Registra(?:FormularioComOpcao|Dialogo)\\s*\\(\\s*QStringLiteral\\s*\\(\\s*\"(Tfrm\\w+)\""));
    for (const QRegularExpression* e : {&modelo, &porNome})
        for (auto it = e->globalMatch(texto); it.hasNext();)
            r.insert(it.next().captured(1));
    return r;
}

struct Construcao {
    QString classe;
    int linha = 0;
    qsizetype posicao = 0;
};

// Every construction of one of the classes in the text: `new X(`, make_unique/make_shared
// of X, and an X made on the stack or as a member (`X nome(…)`, `X nome{…}`, `X nome;`).
QList<Construcao> construcoes(const QString& texto, const QSet<QString>& classes)
{
    QList<Construcao> r;
    static const QRegularExpression novo(QStringLiteral("\\bnew\\s+(Tfrm\\w+)\\s*[({]"));
    static const QRegularExpression inteligente(QStringLiteral("\\bmake_(?:unique|shared)\\s*<\\s*(Tfrm\\w+)\\s*>"));
    static const QRegularExpression pilha(QStringLiteral("(?<![\\w:.>])(Tfrm\\w+)\\s+[A-Za-z_]\\w*\\s*[({;]"));
    for (const QRegularExpression* e : {&novo, &inteligente, &pilha})
        for (auto it = e->globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            if (classes.contains(m.captured(1)))
                r.append({m.captured(1), linhaDe(texto, m.capturedStart()), m.capturedStart()});
        }
    return r;
}

// The member of the class whose definition holds the position (`X::Nome(` at a line's
// start, the last one before it); empty when it is not inside one of the class's members.
QString membroQueContem(const QString& texto, const QString& classe, qsizetype posicao)
{
    const QRegularExpression definicao(QStringLiteral("^[^\\s#].*?\\b(\\w+)::(~?\\w+)\\s*\\("),
                                       QRegularExpression::MultilineOption);
    QString membro;
    for (auto it = definicao.globalMatch(texto.left(posicao)); it.hasNext();) {
        const auto m = it.next();
        membro = m.captured(1) == classe ? m.captured(2) : QString();
    }
    return membro;
}

// The unit of a form class: TfrmX lives in ufrmX.h/.cpp.
bool daUnidade(const QString& caminho, const QString& classe)
{
    return QFileInfo(caminho).completeBaseName() == QLatin1Char('u') + classe.mid(1);
}

bool deRegistro(const QString& caminho)
{
    return QFileInfo(caminho).fileName().startsWith(QLatin1String("Registro"));
}

struct Fonte {
    QString caminho; // relative to the source tree
    QString texto;   // without comments
};

// Side doors in a set of sources: constructions outside the registrations and the class's
// own named factories, and calls to such a factory from anywhere but a registration.
QStringList portasLaterais(const QList<Fonte>& fontes, const QSet<QString>& classes)
{
    QStringList r;
    QSet<QString> fabricas; // "TfrmX::Nome"
    for (const Fonte& f : fontes) {
        if (deRegistro(f.caminho))
            continue;
        for (const Construcao& c : construcoes(f.texto, classes)) {
            const QString membro = daUnidade(f.caminho, c.classe) ? membroQueContem(f.texto, c.classe, c.posicao) : QString();
            if (!membro.isEmpty() && membro != c.classe && !membro.startsWith(QLatin1Char('~')))
                fabricas.insert(c.classe + QStringLiteral("::") + membro);
            else
                r << QStringLiteral("%1:%2: %3 feito fora do registro").arg(f.caminho).arg(c.linha).arg(c.classe);
        }
    }
    for (const QString& fabrica : std::as_const(fabricas)) {
        const QRegularExpression chamada(QStringLiteral("\\b%1\\s*\\(").arg(QRegularExpression::escape(fabrica)));
        const QString classe = fabrica.section(QStringLiteral("::"), 0, 0);
        for (const Fonte& f : fontes) {
            if (deRegistro(f.caminho) || daUnidade(f.caminho, classe))
                continue;
            for (auto it = chamada.globalMatch(f.texto); it.hasNext();)
                r << QStringLiteral("%1:%2: %3 chamado fora do registro").arg(f.caminho).arg(linhaDe(f.texto, it.next().capturedStart())).arg(fabrica);
        }
    }
    r.sort();
    return r;
}

QList<Fonte> fontesDoPrograma()
{
    QList<Fonte> r;
    const QString raiz = QStringLiteral(KV_SOURCE_DIR "/src");
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        r.append({QDir(raiz).relativeFilePath(caminho), semComentarios(QString::fromUtf8(f.readAll()))});
    }
    return r;
}

} // namespace

// The scan itself, on small sources: what it must name and what it must let pass.
TEST(PortasLaterais, TheScanNamesDirectConstructionsAndLetsTheRegistryPass)
{
    const QSet<QString> classes{QStringLiteral("TfrmA"), QStringLiteral("TfrmB")};
    const struct {
        const char* caso;
        QList<Fonte> fontes;
        QStringList esperadas;
    } casos[] = {
        {"new noutro form", {{"x/ufrmX.cpp", "void f() { auto* a = new TfrmA(this); }"}}, {"x/ufrmX.cpp:1: TfrmA feito fora do registro"}},
        {"new com chaves", {{"x/ufrmX.cpp", "\n\nauto* a = new TfrmB{this};"}}, {"x/ufrmX.cpp:3: TfrmB feito fora do registro"}},
        {"make_unique", {{"x/ufrmX.cpp", "auto a = std::make_unique<TfrmA>(this);"}}, {"x/ufrmX.cpp:1: TfrmA feito fora do registro"}},
        {"na pilha", {{"x/ufrmX.cpp", "void f() {\n  TfrmA dialogo(this);\n  dialogo.exec();\n}"}}, {"x/ufrmX.cpp:2: TfrmA feito fora do registro"}},
        {"membro por valor", {{"x/ufrmX.h", "class X { TfrmB m_b; };"}}, {"x/ufrmX.h:1: TfrmB feito fora do registro"}},
        {"classe não registrada", {{"x/ufrmX.cpp", "auto* c = new TfrmC(this);"}}, {}},
        {"ponteiro e referência", {{"x/ufrmX.cpp", "TfrmA* a = nullptr; TfrmA *b; TfrmA& c = *a; QPointer<TfrmA> d;"}}, {}},
        {"pelo portão", {{"x/ufrmX.cpp", "auto* a = CriaFormulario<TfrmA>(this);"}}, {}},
        {"em comentário", {{"x/ufrmX.cpp", semComentarios("// auto* a = new TfrmA(this);\n/* TfrmA b(this); */")}}, {}},
        {"no registro", {{"x/RegistroX.cpp", "RegistraDialogo(QStringLiteral(\"TfrmA\"), [](QWidget* d, const ArgumentosDialogo&) { return new TfrmA(d); });"}}, {}},
        {"fábrica da própria unidade chamada pelo registro",
         {{"a/ufrmA.cpp", "TfrmA* TfrmA::DaLista(QWidget* d)\n{\n    return new TfrmA(d);\n}"},
          {"a/RegistroA.cpp", "return TfrmA::DaLista(dono);"}},
         {}},
        {"fábrica da própria unidade chamada por outro form",
         {{"a/ufrmA.cpp", "TfrmA* TfrmA::DaLista(QWidget* d)\n{\n    return new TfrmA(d);\n}"},
          {"b/ufrmB.cpp", "\nTfrmA::DaLista(this)->exec();"}},
         {"b/ufrmB.cpp:2: TfrmA::DaLista chamado fora do registro"}},
        {"função livre da própria unidade", {{"a/ufrmA.cpp", "bool AbreA(QWidget* d)\n{\n    auto* f = new TfrmA(d);\n}"}},
         {"a/ufrmA.cpp:3: TfrmA feito fora do registro"}},
        {"membro de outra classe na unidade", {{"a/ufrmA.cpp", "void TfrmAjuda::Abre()\n{\n    new TfrmA(this);\n}"}},
         {"a/ufrmA.cpp:3: TfrmA feito fora do registro"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(portasLaterais(c.fontes, classes), c.esperadas) << c.caso;
    EXPECT_EQ(classesRegistradas(QStringLiteral("RegistraFormulario<TfrmA>(QStringLiteral(\"actA\"));\n"
                                                "RegistraFormularioComOpcao(QStringLiteral(\"TfrmB\"), f);\n"
                                                "RegistraDialogo( QStringLiteral( \"TfrmC\" ), g);\n"
                                                "RegistraQuadro(QStringLiteral(\"TfraD\"), h);")),
              (QSet<QString>{QStringLiteral("TfrmA"), QStringLiteral("TfrmB"), QStringLiteral("TfrmC")}));
}

TEST(PortasLaterais, NoRegisteredFormIsMadeOutsideTheRegistry)
{
    const QList<Fonte> fontes = fontesDoPrograma();
    QSet<QString> classes;
    for (const Fonte& f : fontes)
        classes.unite(classesRegistradas(f.texto));
    // The scan reads the real tree: forms of every subsystem and of the core are among those
    // it knows, the ones the employee record opens among them.
    for (const char* classe : {"TfrmColaboradores", "TfrmCadastroCategoria", "TfrmLocalTrabalho", "TfrmRelDesligamento",
                               "TfrmGerenciadorArquivos", "TfrmFeriasGozar", "TfrmSelectBaseExperiencia", "TfrmOcupacao",
                               "TfrmEquipe", "TfrmSobre"})
        EXPECT_TRUE(classes.contains(QString::fromLatin1(classe))) << classe;
    const QStringList portas = portasLaterais(fontes, classes);
    EXPECT_TRUE(portas.isEmpty()) << portas.join(QLatin1Char('\n')).toStdString();
}
