// The employee record's page "C.H.A" opens the jobs' wizard of the person's knowledge and
// skills through the registry (RegistraCargos): its insert commands pass the wizard's
// access gate (at level 0 "Nível de acesso insuficiente." and nothing opens) and otherwise
// open it for the person shown.
#include "support/Colaboradores.h"
#include "support/Interacao.h"
#include "support/AcessoLogin.h"

#include "employees/registro/paginas/ufraCHAColaborador.h"
#include "jobs/RegistroCargos.h"
#include "jobs/cha/ufrmCHAAddCliente.h"
#include "platform/ui/Mensagem.h"
#include "profiles/udmNexum.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <memory>

using platform::ui::MensagemScript;

namespace {

class CHAColaboradorTest : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        RegistraCargos();
        nexum = std::make_unique<TdmNexum>();
        pagina = std::make_unique<TfraCHAColaborador>([] { return false; }, [] {});
        pagina->resize(900, 500);
        pagina->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pagina.get()));
        pagina->Abre(pessoas.ana);
    }
    void TearDown() override
    {
        pagina.reset();
        nexum.reset();
        ColaboradoresTest::TearDown();
    }

    std::unique_ptr<TdmNexum> nexum;
    std::unique_ptr<TfraCHAColaborador> pagina;
};

TEST_F(CHAColaboradorTest, InserirAbreOAssistenteDaPessoaSoComAcesso)
{
    for (QAction* acao : {pagina->actNovoGenerico, pagina->actNovoEspecialista, pagina->actNovaHabilidade}) {
        for (const bool permitido : {true, false}) {
            SCOPED_TRACE(acao->objectName().toStdString() + (permitido ? " com acesso" : " nível 0"));
            dm->GrupoAcessoID = permitido ? 0 : kvtest::GrupoSemAcessoAo(db(), empresa, QStringLiteral("frmCHAAddCliente"));
            ASSERT_TRUE(acao->isEnabled());
            bool abriu = false;
            qint64 dono = 0;
            kvtest::quandoAbrir<TfrmCHAAddCliente>(abriu, [&dono](TfrmCHAAddCliente* d) { dono = d->DonoID(); });
            MensagemScript mensagens;
            acao->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(abriu, permitido);
            EXPECT_EQ(frmCHAAddCliente, nullptr);   // released after it closed
            if (permitido) {
                EXPECT_EQ(dono, pessoas.ana);
                EXPECT_TRUE(mensagens.vazio());
            } else {
                ASSERT_EQ(mensagens.mostradas().size(), 1);
                EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
            }
        }
    }
}

} // namespace
