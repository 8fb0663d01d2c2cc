// "Ocupações" from the main window: the job structure editor opens modally and is released,
// and "Padrão" is how a company offers a family's titles to the job-title lists of the
// program (dm->cdsTitulo, read again after the editor closes).
#include "support/EmpresaGemea.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "shell/ufrmPrincipal.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using platform::db::Database;
using platform::ui::MensagemScript;

namespace {

// Clicks through the main window's "Ocupações" command on a database with two companies, ticks and
// then unticks one family in the modal editor, and compares the program's job-title list before
// and after each round. The window class accepts the session already held by dm, so SetUp has to
// fill m_dm and open dm->cdsTitulo before a window runs its show sequence. The clicks are queued
// before the command is triggered, because the trigger returns once the modal editor has closed.
class PrincipalComSessaoOcupacaoPrincipal : public TfrmPrincipal {
protected:
    bool ExecutaLogin() override { return dm && dm->UsuarioID > 0; }
};

class OcupacaoPrincipal : public kvtest::EmpresaGemeaTest {
protected:
    void SetUp() override
    {
        EmpresaGemeaTest::SetUp();
        // Group keys are the company number times ten, so company 1 gets group 10, the one the
        // session uses below.
        for (int e : {1, 2}) {
            db().execute(QStringLiteral("insert into GrupoAcesso (GrupoAcessoID, EmpresaID, Grupo) values (:g, :e, 'Geral')"),
                         {{"g", e * 10}, {"e", e}});
        }
        db().execute(QStringLiteral("insert into Colaborador (ColaboradorID, EmpresaID, Nome) values (1, 1, 'Ana Souza')"));
        db().execute(QStringLiteral("insert into Usuario (UsuarioID, EmpresaID, ColaboradorID, GrupoAcessoID, Nome, Email, "
                                    "Senha, Ativo) values (1, 1, 1, 10, 'Ana Souza', 'ana@exemplo.com.br', 'x', 1)"));
        // The family starts with flag_Exibir 0, so none of its titles is offered at first. The
        // three titles cover Ocultar as 0, null and 1: once the family is ticked, the 0 and the
        // null are listed and the 1 stays out.
        adm = familia(1, QStringLiteral("Administração"), 0);
        for (const auto& [nome, ocultar] : {std::pair{"Analista", QVariant(0)}, {"Auxiliar", QVariant()}, {"Arquivista", QVariant(1)}})
            titulo(1, adm, QString::fromUtf8(nome), ocultar);
        // The twin's family is offered to the twin only.
        titulo(2, familia(2, QStringLiteral("Administração"), 1), QStringLiteral("Analista da Gêmea"), 0);

        m_dm->UsuarioID = 1;
        m_dm->GrupoAcessoID = 10;
        m_dm->NomeFantasia = QStringLiteral("E");
        AbreDataSetEmpresa(dm->cdsTitulo, 1);
    }

    // Both companies are named "E".
    platform::db::Params colunasEmpresa(bool) const override
    {
        return {{QStringLiteral("RazaoSocial"), QStringLiteral("E")}, {QStringLiteral("NomeFantasia"), QStringLiteral("E")}};
    }

    qint64 familia(int e, const QString& nome, int padrao)
    {
        return db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                      {{"EmpresaID", e}, {"Codigo", "ADM"}, {"Familia", nome}, {"flag_Exibir", padrao}});
    }

    // ocultar is a QVariant so that a null can be stored, which is a different case from 0.
    void titulo(int e, qint64 f, const QString& nome, const QVariant& ocultar)
    {
        db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                               {{"EmpresaID", e}, {"FamiliaID", f}, {"Codigo", "1"}, {"Titulo", nome}, {"Ocultar", ocultar}});
    }

    // Reads by row number instead of stepping through the records, so the dataset's current record
    // is not moved by looking at it.
    static QStringList titulosOferecidos()
    {
        QStringList out;
        for (int r = 0; r < dm->cdsTitulo.recordCount(); ++r)
            out << dm->cdsTitulo.value(r, dm->cdsTitulo.fieldIndex(QStringLiteral("Titulo"))).toString();
        return out;
    }

    // "Ocupações" clicked; in the editor "Padrão" clicked on the family, saved, closed.
    void clicaPadrao(PrincipalComSessaoOcupacaoPrincipal& w)
    {
        QAction* acao = w.Acao(QStringLiteral("actOcupacoes"));
        ASSERT_TRUE(acao && acao->isEnabled());
        bool aberto = false;
        // Queued before the trigger: the zero timer fires inside the editor's own modal loop, the
        // one moment at which the editor can be clicked.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<TfrmOcupacao*>(QApplication::activeModalWidget());
            ASSERT_TRUE(f);
            aberto = true;
            EXPECT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), adm));
            QTest::mouseClick(f->chkPadrao, Qt::LeftButton);
            QTest::mouseClick(f->spdSalvar, Qt::LeftButton);
            // Closing may delete the editor, so it is watched through a QPointer that turns null
            // instead of dangling.
            QPointer<TfrmOcupacao> editor = f;
            QTest::mouseClick(f->spdFechar, Qt::LeftButton);
            // An editor that refused to close would hold the modal loop, and the test with it, for
            // good. The pending edit is dropped and the dialog ended so that the trigger below can
            // return.
            if (editor && editor->isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                editor->cdsFamilia.cancel();
                editor->done(0);
            }
        });
        acao->trigger();
        // An ASSERT inside the lambda leaves the lambda alone, so this flag is what tells the test
        // that the editor really appeared.
        EXPECT_TRUE(aberto);
    }

    qint64 adm = 0;};

} // namespace

TEST_F(OcupacaoPrincipal, PadraoOffersTheFamilysTitlesThatAreNotHidden)
{
    PrincipalComSessaoOcupacaoPrincipal w;
    ASSERT_TRUE(w.FormShow());
    EXPECT_TRUE(titulosOferecidos().isEmpty());
    MensagemScript script;

    clicaPadrao(w);
    EXPECT_TRUE(script.vazio());
    EXPECT_FALSE(frmOcupacao) << "released after closing";
    EXPECT_EQ(titulosOferecidos(), (QStringList{"Analista", "Auxiliar"}));

    clicaPadrao(w); // unticked again: the family's titles are withdrawn
    EXPECT_TRUE(titulosOferecidos().isEmpty());
    // The list could be empty for other reasons, so the stored flag is read as well: 0 at the
    // start, ticked once, unticked once, 0 again.
    EXPECT_EQ(db().scalar(QStringLiteral("select flag_Exibir from Familia where FamiliaID = :f"), {{"f", adm}}).toInt(), 0);
}
