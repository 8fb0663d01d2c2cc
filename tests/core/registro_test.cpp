// The registry of the commands' forms, their after-close steps and the session modules.
#include "core/uRegistro.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QObject>

#include <memory>

namespace {

// The registry outlives each test: what the registered functions touch is static.
int g_criados = 0;
int g_passos = 0;
QStringList g_ordem;
QObject* g_dono = nullptr;

class FormRegistrado : public QDialog {
public:
    explicit FormRegistrado(QWidget* dono) : QDialog(dono) { ++g_criados; }
};

} // namespace

TEST(Registro, AFormIsFoundByItsActionWhateverTheLetterCase)
{
    EXPECT_EQ(FormularioDoComando(QStringLiteral("actNaoRegistrado")), nullptr);
    g_passos = 0;
    RegistraFormulario<FormRegistrado>(QStringLiteral("actRegistroTeste"), [] { g_passos += 1; });
    RegistraPassoAposFechar(QStringLiteral("ACTREGISTROTESTE"), [] { g_passos += 10; });

    const FormularioRegistrado* f = FormularioDoComando(QStringLiteral("actregistroteste"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->fabrica);
    g_criados = 0;
    std::unique_ptr<QDialog> form(f->fabrica(nullptr));
    EXPECT_EQ(g_criados, 1);
    ASSERT_EQ(f->depois.size(), 2);
    for (const PassoAposFechar& p : f->depois)
        p();
    EXPECT_EQ(g_passos, 11) << "both steps, in the order they were registered";
}

TEST(Registro, AStepWithoutAFormLeavesTheCommandWithoutFactory)
{
    RegistraPassoAposFechar(QStringLiteral("actSoPasso"), [] {});
    const FormularioRegistrado* f = FormularioDoComando(QStringLiteral("actSoPasso"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->fabrica);
    EXPECT_EQ(f->depois.size(), 1);
}

TEST(Registro, SessionModulesAreMadeInOrderWithTheirOwner)
{
    RegistraModuloSessao([](QObject* dono) {
        g_ordem << QStringLiteral("a");
        g_dono = dono;
    });
    RegistraModuloSessao([](QObject*) { g_ordem << QStringLiteral("b"); });
    QObject dono;
    CriaModulosSessao(&dono);
    EXPECT_EQ(g_ordem, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(g_dono, &dono);
}
