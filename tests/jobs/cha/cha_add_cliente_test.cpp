// The person's wizard "Adicionar Conhecimentos e Habilidades " (the function's wizard with the
// person as owner): forward-only steps, "Selecionar Todos" / "Remover Todos" over the skills
// listed, all or nothing with a message when one fails, a specialist item of an item not
// held attaching both, and the employee record's page "C.H.A" (knowledge, skills, removals
// with their questions, the attitude keywords). Nothing of the twin company is written or shown.
#include "CatalogoCHA.h"

#include "employees/registro/paginas/ufraCHAColaborador.h"
#include "jobs/RegistroCargos.h"
#include "jobs/cha/ufrmCHAAddCliente.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/udmNexum.h"
#include "support/FalhaGravacao.h"
#include "support/Interacao.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using kvtest::coluna;
using platform::db::DataSet;
using platform::ui::MensagemScript;

namespace {

// Moves the cursor as a user's click on a row would. The ASSERT leaves just this helper, so after
// a failed locate the test continues with the cursor elsewhere; the key in the message tells which
// row was missing.
void escolhe(DataSet& ds, const QString& campo, qint64 chave)
{
    ASSERT_TRUE(ds.locate(campo, chave)) << chave;
}

} // namespace

// Adds two people to the base catalogue, Ana and one of the twin company, along with helpers that
// open the wizard for a person and walk it to a step. PaginaCHA builds on it in turn.
class CHACliente : public kvtest::CatalogoCHATest {
protected:
    void SetUp() override
    {
        // The base comes first: it prepares the database and the catalogue rows that the inserts
        // below rely on.
        CatalogoCHATest::SetUp();
        ana = pessoa(QStringLiteral("Ana"));
        // Inserted directly so that the row can carry the twin's EmpresaID.
        const qint64 gemeo = db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                                    {{"EmpresaID", gemea}, {"Nome", QStringLiteral("Ana Gêmea")}});
        anaGemea = gemeo;
    }
    // Takes the person who will own what is chosen in the wizard. It waits until the window is
    // exposed, since the cases click its buttons and ask whether they are visible.
    std::unique_ptr<TfrmCHAAddCliente> abre(qint64 quem)
    {
        auto f = std::make_unique<TfrmCHAAddCliente>(nullptr, quem);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }
    // Expects a wizard just opened, on step 1, because the group is chosen there and there is no
    // way back. Step 3 takes two clicks: i runs over 1 and 2.
    void vaiAEtapa(TfrmCHAAddCliente& f, qint64 grupo, int etapa)
    {
        escolhe(f.cdsGrupo, QStringLiteral("GrupoCHAID"), grupo);
        for (int i = 1; i < etapa; ++i)
            QTest::mouseClick(f.btnProximo, Qt::LeftButton);
        ASSERT_EQ(f.Etapa(), etapa);
    }
    // Reads the stored attachments, not the wizard's lists. Knowledge items and skills come
    // together in order of name, so a comparison also catches an item of the other type added or
    // removed by mistake.
    QStringList possui(qint64 quem)
    {
        QStringList out;
        for (const auto& r : db().records(QStringLiteral("select g.Descricao from ColaboradorCHAGenerico a inner join GenericoCHA g "
                                                         "on g.GenericoCHAID = a.GenericoCHAID where a.ColaboradorID = :p order by g.Descricao"),
                                          {{"p", quem}}))
            out << r.value(0).toString();
        return out;
    }
    qint64 ana = 0, anaGemea = 0;
};

// Follows the buttons through the three steps: next is shown on the first two, finish replaces it
// on the third, and the previous button is hidden wherever it is checked.
TEST_F(CHACliente, SoAvancaEFinalizaNaUltimaEtapa)
{
    auto f = abre(ana);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Adicionar Conhecimentos e Habilidades "));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(coluna(f->cdsGrupo, QStringLiteral("Nome")), (QStringList{"Comunicação", "Gestão", "Técnico"}));
    EXPECT_EQ(f->Etapa(), 1);
    EXPECT_FALSE(f->btnAnterior->isVisible());
    EXPECT_TRUE(f->btnProximo->isVisible());
    EXPECT_EQ(f->btnProximo->text(), QStringLiteral("&Próxima Etapa"));
    EXPECT_FALSE(f->btnFinalizar->isVisible());
    vaiAEtapa(*f, comunicacao, 2);
    EXPECT_TRUE(f->btnProximo->isVisible());
    EXPECT_FALSE(f->btnFinalizar->isVisible());
    EXPECT_FALSE(f->btnAnterior->isVisible());
    QTest::mouseClick(f->btnProximo, Qt::LeftButton);
    EXPECT_EQ(f->Etapa(), 3);
    EXPECT_FALSE(f->btnProximo->isVisible());
    EXPECT_TRUE(f->btnFinalizar->isVisible());
    EXPECT_TRUE(f->btnSelecionarTodos->isVisible());
    EXPECT_TRUE(f->btnRemoverTodos->isVisible());
}

// Goes through the two bulk commands on step 3 with and without a search text. The rows held at
// each point come from the step before, so the order of the blocks matters.
TEST_F(CHACliente, SelecionarTodosSoOsQueFaltamEOsDaBusca)
{
    // Empatia is held before the wizard opens, so selecting all has to pass over it and add
    // nothing but Escuta ativa.
    db().insertReturningId(QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorCHAGenericoID"),
                           {{"ColaboradorID", ana}, {"GenericoCHAID", empatia}});
    auto f = abre(ana);
    vaiAEtapa(*f, comunicacao, 3);
    MensagemScript script;
    // With a search text: only the skill listed.
    kvtest::digita(f->edtBuscarHabilidade, QStringLiteral("ESCUTA"));
    // Found although typed in capitals: the wizard's search ignores letter case, as the
    // catalogue's does.
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), (QStringList{"Escuta ativa"}));
    script.responde(false);
    QTest::mouseClick(f->btnSelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Confirma seleção de todas Habilidades?"));
    EXPECT_EQ(possui(ana), QStringList({"Empatia"}));
    script.responde(true);
    QTest::mouseClick(f->btnSelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(possui(ana), QStringList({"Empatia", "Escuta ativa"}));
    // Without it: what is missing only, never twice.
    f->edtBuscarHabilidade->clear();
    script.responde(true);
    QTest::mouseClick(f->btnSelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(linhas(QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorID = %1").arg(ana)), 2);
    EXPECT_EQ(script.mostradas().size(), 3); // the three questions, no error
    // The same count without the person, so a row written for somebody else would show up here.
    EXPECT_EQ(linhas(QStringLiteral("ColaboradorCHAGenerico")), 2);

    // "Remover Todos" with the search: only the listed one goes; knowledge items stay.
    db().insertReturningId(QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorCHAGenericoID"),
                           {{"ColaboradorID", ana}, {"GenericoCHAID", oratoria}});
    kvtest::digita(f->edtBuscarHabilidade, QStringLiteral("emp"));
    script.responde(true);
    QTest::mouseClick(f->btnRemoverTodos, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Confirma remoção de todas Habilidades?"));
    // Escuta ativa is held but was not listed under "emp", and Oratória is a knowledge item, so
    // both outlast the command.
    EXPECT_EQ(possui(ana), QStringList({"Escuta ativa", "Oratória"}));
    f->edtBuscarHabilidade->clear();
    script.responde(true);
    // With the search empty the listed skills are Empatia and Escuta ativa. Oratória stays because
    // this step handles skills, not because of a filter.
    QTest::mouseClick(f->btnRemoverTodos, Qt::LeftButton);
    EXPECT_EQ(possui(ana), QStringList({"Oratória"}));
    // Nothing held among the listed skills: nothing changes, nothing is said but the question.
    script.limpa();
    script.responde(true);
    QTest::mouseClick(f->btnRemoverTodos, Qt::LeftButton);
    EXPECT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(possui(ana), QStringList({"Oratória"}));
}

TEST_F(CHACliente, SelecionarTodosTudoOuNadaComAviso)
{
    // The database is made to reject the insert of Escuta ativa alone. Empatia could be written
    // without trouble, so it is absent at the end only if both inserts share one transaction.
    kvtest::FalhaAoGravar(db(), QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("INSERT"),
                          QStringLiteral("NEW.GenericoCHAID = %1").arg(escuta));
    auto f = abre(ana);
    vaiAEtapa(*f, comunicacao, 3);
    MensagemScript script;
    script.responde(true);
    QTest::mouseClick(f->btnSelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Ocorreu um erro ao adicionar."));
    EXPECT_TRUE(possui(ana).isEmpty()); // Empatia is not left behind
    // The rejection lives in the database and not in the form, so it is taken away here before
    // other inserts of that item are tried.
    kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("ColaboradorCHAGenerico"));
}

// A specialist attachment points to the person's attachment of the generic item, so choosing one
// whose item is not held has to create the item's row first.
TEST_F(CHACliente, EspecialistaDeItemNaoTidoTrazOsDois)
{
    auto f = abre(ana);
    vaiAEtapa(*f, comunicacao, 2);
    // The item is chosen before the specialist: cdsEspecialista lists the rows of the current
    // item, and tecnica is found only under Redação.
    escolhe(f->cdsGenerico, QStringLiteral("GenericoCHAID"), redacao);
    escolhe(f->cdsEspecialista, QStringLiteral("EspecialistaCHAID"), tecnica);
    QTest::mouseClick(f->btnSelecionarEspecialista, Qt::LeftButton);
    EXPECT_EQ(possui(ana), QStringList({"Redação"}));
    // The join goes through the attachment's own key, which shows that the specialist row hangs on
    // Ana's new row and not just on the same catalogue item.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorCHAEspecialista e inner join ColaboradorCHAGenerico g "
                                   "on g.ColaboradorCHAGenericoID = e.ColaboradorCHAGenericoID where g.ColaboradorID = :p "
                                   "and e.EspecialistaCHAID = :e"),
                    {{"p", ana}, {"e", tecnica}}),
              1);
    // Another company's person is never written.
    auto g = abre(anaGemea);
    // The steps work as usual for the twin's person, with this company's groups listed; the
    // refusal comes at the moment of writing.
    vaiAEtapa(*g, comunicacao, 2);
    escolhe(g->cdsGenerico, QStringLiteral("GenericoCHAID"), oratoria);
    MensagemScript script;
    QTest::mouseClick(g->btnSelecionarConhecimento, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Ocorreu um erro ao adicionar."));
    EXPECT_TRUE(possui(anaGemea).isEmpty());
}

// Needs no database or form: the function gets the table, the factor letter and the value, and
// returns one text.
TEST(PalavrasChave, SinalEFaixaEscolhemLinhaEMemo)
{
    QHash<QString, PalavrasChaveFator> t;
    for (const char* f : {"A+", "A-", "C+", "C-", "E+", "E-", "R+", "R-"}) {
        const QString n = QString::fromLatin1(f);
        // The key is the factor with its sign, and the four texts name their own ranges, so a
        // wrong row and a wrong column give different results.
        t.insert(n, {n + QStringLiteral(" 0-10"), n + QStringLiteral(" 11-20"), n + QStringLiteral(" 21-30"), n + QStringLiteral(" 31-40")});
    }
    // The sign picks the row and the size without its sign picks the column: -25 for A gives row
    // "A-" and 25, which falls in 21-30. Zero counts as positive. The limits 10, 20 and 30 belong
    // to the lower range, 11 opens the next, and 99 stays in the last.
    struct Caso {
        char fator;
        int valor;
        const char* texto;
    } casos[] = {{'A', -25, "A- 21-30"}, {'C', 0, "C+ 0-10"}, {'E', 11, "E+ 11-20"}, {'R', -31, "R- 31-40"},
                 {'A', 10, "A+ 0-10"},   {'A', -10, "A- 0-10"}, {'C', 20, "C+ 11-20"}, {'E', 30, "E+ 21-30"}, {'R', 99, "R+ 31-40"}};
    for (const Caso& c : casos)
        EXPECT_EQ(PalavrasChaveAtitude(t, QLatin1Char(c.fator), c.valor), QString::fromUtf8(c.texto)) << c.fator << c.valor;
    // A factor that is not in the table gives an empty string.
    EXPECT_EQ(PalavrasChaveAtitude({}, QLatin1Char('A'), 5), QString());
}

// Builds on the wizard's fixture: Ana already holds items of both types, the keyword table is
// filled, and the page is shown but not yet opened on a person. Each case calls Abre itself.
class PaginaCHA : public CHACliente {
protected:
    void SetUp() override
    {
        CHACliente::SetUp();
        // The page's insert commands open the wizard through the registry.
        RegistraCargos();
        nexum = std::make_unique<TdmNexum>();
        // The key of this attachment is kept because the two specialist rows below refer to it,
        // not to the catalogue item.
        const qint64 anexo = db().insertReturningId(QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorCHAGenericoID"),
                                                    {{"ColaboradorID", ana}, {"GenericoCHAID", redacao}});
        for (qint64 e : {tecnica, oficial})
            db().insertReturningId(QStringLiteral("ColaboradorCHAEspecialista"), QStringLiteral("ColaboradorCHAEspecialistaID"),
                                   {{"ColaboradorCHAGenericoID", anexo}, {"EspecialistaCHAID", e}});
        for (qint64 g : {oratoria, escuta})
            db().insertReturningId(QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorCHAGenericoID"),
                                   {{"ColaboradorID", ana}, {"GenericoCHAID", g}});
        // One row for each factor and sign, with texts that name both the row and the column, so a
        // memo shows at once which cell it was read from.
        for (const char* f : {"A+", "A-", "C+", "C-", "E+", "E-", "R+", "R-"}) {
            const QString n = QString::fromLatin1(f);
            db().insertReturningId(QStringLiteral("PalavraChavePerfil"), QStringLiteral("PalavraChavePerfilID"),
                                   {{"Fator", n}, {"F_0_10", n + QStringLiteral(" baixo")}, {"F_11_20", n + QStringLiteral(" médio")},
                                    {"F_21_30", n + QStringLiteral(" alto")}, {"F_31_40", n + QStringLiteral(" muito alto")}});
        }
        // The first callback reads the flag each time it is called, so a case can change ocultas
        // after the page is built. The second just records that it was called.
        pagina = std::make_unique<TfraCHAColaborador>([this] { return ocultas; }, [this] { voltou = true; });
        pagina->resize(900, 500);
        pagina->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pagina.get()));
    }
    // Undoes SetUp in reverse: the page goes before the data module created ahead of it, and the
    // base is taken down last.
    void TearDown() override
    {
        pagina.reset();
        nexum.reset();
        CHACliente::TearDown();
    }
    // The four values are stored as text. The date is passed in because the page has to pick the
    // latest analysis.
    void analise(int a, int c, int e, int r, const QDateTime& quando)
    {
        db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
                               {{"EmpresaID", empresa}, {"ColaboradorID", ana}, {"RealizadoEm", quando}, {"A", QString::number(a)},
                                {"C", QString::number(c)}, {"E", QString::number(e)}, {"R", QString::number(r)}});
    }
    // The order is fixed as A, C, E, R, and the expected lists must follow it.
    QStringList memos() const
    {
        return {pagina->memAcao->toPlainText(), pagina->memComunicacao->toPlainText(), pagina->memEstabilidade->toPlainText(),
                pagina->memResponsabilidade->toPlainText()};
    }
    std::unique_ptr<TdmNexum> nexum;
    std::unique_ptr<TfraCHAColaborador> pagina;
    bool ocultas = false, voltou = false;
};

// Runs the removals in sequence on one page, so each expected list depends on the removals before
// it. It ends with the wizard putting a skill back.
TEST_F(PaginaCHA, ConhecimentosHabilidadesERemocoes)
{
    pagina->Abre(ana);
    EXPECT_EQ(pagina->pgcCHA->currentWidget(), pagina->tabC);
    EXPECT_EQ(coluna(pagina->cdsCCHAGenerico, QStringLiteral("Descricao")), (QStringList{"Oratória", "Redação"}));
    // The cursor stays on Redação for the removals that follow; the generic removal further down
    // acts on this same row.
    escolhe(pagina->cdsCCHAGenerico, QStringLiteral("GenericoCHAID"), redacao);
    EXPECT_EQ(coluna(pagina->cdsCCHAEspecialista, QStringLiteral("Descricao")), (QStringList{"Redação oficial", "Redação técnica"}));
    EXPECT_TRUE(pagina->actRemoverGenerico->isEnabled());
    EXPECT_TRUE(pagina->actRemoverEspecialista->isEnabled());

    MensagemScript script;
    script.responde(true);
    escolhe(pagina->cdsCCHAEspecialista, QStringLiteral("EspecialistaCHAID"), oficial);
    pagina->actRemoverEspecialista->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o conhecimento especialista selecionado?"));
    EXPECT_EQ(coluna(pagina->cdsCCHAEspecialista, QStringLiteral("Descricao")), (QStringList{"Redação técnica"}));

    // No keeps everything; Yes takes the item with the specialist items under it.
    script.responde(false);
    pagina->actRemoverGenerico->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o conhecimento genérico selecionado?"));
    EXPECT_EQ(possui(ana), QStringList({"Escuta ativa", "Oratória", "Redação"}));
    script.responde(true);
    pagina->actRemoverGenerico->trigger();
    EXPECT_EQ(possui(ana), QStringList({"Escuta ativa", "Oratória"}));
    // Redação técnica was still attached when its item was removed, so an empty table shows that
    // it went along.
    EXPECT_EQ(linhas(QStringLiteral("ColaboradorCHAEspecialista")), 0);
    EXPECT_EQ(coluna(pagina->cdsCCHAGenerico, QStringLiteral("Descricao")), (QStringList{"Oratória"}));

    kvtest::clicaAba(pagina->pgcCHA, pagina->tabH);
    EXPECT_EQ(coluna(pagina->cdsCCHAGenerico, QStringLiteral("Descricao")), (QStringList{"Escuta ativa"}));
    // Skills show no specialist items on this page, so the dataset is closed, not just empty.
    EXPECT_FALSE(pagina->cdsCCHAEspecialista.isOpen());
    EXPECT_TRUE(pagina->actRemoverHabilidade->isEnabled());
    script.responde(true);
    pagina->actRemoverHabilidade->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir a habilidade selecionada?"));
    EXPECT_TRUE(pagina->cdsCCHAGenerico.isEmpty());
    // Once the last skill is gone the command has no row to act on and is disabled.
    EXPECT_FALSE(pagina->actRemoverHabilidade->isEnabled());

    // The insert commands open the person's wizard, and the lists are read again after it.
    bool abriu = false;
    // The hook is set before the command is triggered, because it acts on the wizard at the moment
    // it opens. It attaches Empatia by a direct call instead of walking the steps, since the
    // matter here is the page and not the wizard.
    kvtest::quandoAbrir<TfrmCHAAddCliente>(abriu, [this](TfrmCHAAddCliente* d) {
        EXPECT_EQ(d->DonoID(), ana);
        d->InserirConhecimentoGenericoColaborador(ana, empatia);
    });
    pagina->actNovaHabilidade->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(coluna(pagina->cdsCCHAGenerico, QStringLiteral("Descricao")), (QStringList{"Empatia"}));
}

TEST_F(PaginaCHA, AtitudesDaUltimaAnalise)
{
    pagina->Abre(ana);
    kvtest::clicaAba(pagina->pgcCHA, pagina->tabA);
    EXPECT_EQ(memos(), QStringList({"", "", "", ""})); // no analysis
    analise(5, 5, 5, 5, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
    // This later analysis must win over the one above, whose four values of 5 would give "baixo"
    // with a plus sign everywhere.
    analise(-25, 0, 11, -31, QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    // Leaves the attitudes page and returns to it, as the memos were filled before the analyses
    // existed.
    kvtest::clicaAba(pagina->pgcCHA, pagina->tabC);
    kvtest::clicaAba(pagina->pgcCHA, pagina->tabA);
    // -25 gives row "A-" and range 21-30, "alto"; 0 gives "C+" and "baixo"; 11 gives "E+" and
    // "médio"; -31 gives "R-" and "muito alto".
    EXPECT_EQ(memos(), QStringList({"A- alto", "C+ baixo", "E+ médio", "R- muito alto"}));

    // A director's attitudes, to a user who is not one: another page and the reason.
    ocultas = true;
    // Starts from the skills page, so that ending on knowledge shows a deliberate move and not a
    // return to the page the user came from.
    kvtest::clicaAba(pagina->pgcCHA, pagina->tabH);
    MensagemScript script;
    kvtest::clicaAba(pagina->pgcCHA, pagina->tabA);
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(pagina->pgcCHA->currentWidget(), pagina->tabC);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível visualizar \"Atitudes\" de um diretor."));
    // The refusal is settled within the page by changing tabs; the second callback is not called.
    EXPECT_FALSE(voltou);
}
