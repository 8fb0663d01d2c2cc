// The wizard "Adicionar Conhecimentos e Habilidades " as a user meets it (groups, items,
// specialist items, ticks, buttons, the steps) and the attachment rules under it: a
// specialist item brings its generic item in the same transaction, a generic one takes its
// specialists (and the levels' choices of both) with it, nothing is attached twice, and
// nothing of another company is written or shown. The same wizard is driven for a second
// kind of owner (people, through their own tables) to show that it is written once.
#include "CatalogoCHA.h"

#include "jobs/cha/uAnexosCHA.h"
#include "jobs/cha/ufrmCHAAdd.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

using kvtest::clicaAba;
using kvtest::coluna;
using platform::db::DataSet;
using platform::ui::MensagemScript;

namespace {

void clicaLinha(platform::ui::Grid* grade, int linha, bool duplo = false)
{
    const QPoint ponto = grade->visualRect(grade->model()->index(linha, grade->model()->columnCount() - 1)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    if (duplo)
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
}

// Moves a list to the row of a key, clicking it as the user does.
void escolhe(platform::ui::Grid* grade, const QString& campo, qint64 chave)
{
    DataSet* ds = grade->dataSet();
    for (int r = 0; r < ds->recordCount(); ++r)
        if (ds->value(r, ds->fieldIndex(campo)).toLongLong() == chave) {
            clicaLinha(grade, r);
            ASSERT_EQ(ds->value(campo).toLongLong(), chave);
            return;
        }
    FAIL() << "no row " << chave;
}

QStringList marcados(const DataSet& ds)
{
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        if (ds.value(r, ds.fieldIndex(QStringLiteral("calcExiste"))).toBool())
            out << ds.value(r, ds.fieldIndex(QStringLiteral("Descricao"))).toString();
    return out;
}

} // namespace

class AdicionaCHA : public kvtest::CatalogoCHATest {
protected:
    void SetUp() override
    {
        CatalogoCHATest::SetUp();
        funcao = novaFuncao(empresa, adm, QStringLiteral("Redator"));
        // The twin's function, with the twin's family.
        const qint64 familiaGemea = valor(QStringLiteral("select FamiliaID from Familia where EmpresaID = 2")).toLongLong();
        funcaoGemea = novaFuncao(gemea, familiaGemea, QStringLiteral("Redator da Gêmea"));
    }

    qint64 novaFuncao(int e, qint64 familia, const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                      {{"EmpresaID", e}, {"FamiliaID", familia}, {"Area", nome}});
    }

    std::unique_ptr<TfrmCHAAdd> abreAssistente(qint64 dono, const cha::DonoCHA& tipo = cha::DonoFuncao())
    {
        auto f = std::make_unique<TfrmCHAAdd>(nullptr, tipo, dono, false);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }

    // Step 2 (or 3) of a group, reached with "&Próximo >>".
    void abreGrupo(TfrmCHAAdd& f, qint64 grupo, int etapa = 2)
    {
        escolhe(f.dbgGrupo, QStringLiteral("GrupoCHAID"), grupo);
        for (int i = 1; i < etapa; ++i)
            QTest::mouseClick(f.btnProximo, Qt::LeftButton);
        ASSERT_EQ(f.Etapa(), etapa);
    }

    QStringList genericosDe(qint64 f, const QString& tabela = QStringLiteral("AreaAtividadeCHAGenerico"),
                            const QString& dono = QStringLiteral("AreaAtividadeID"))
    {
        QStringList out;
        for (const auto& r : db().records(QStringLiteral("select g.Descricao from %1 a inner join GenericoCHA g "
                                                         "on g.GenericoCHAID = a.GenericoCHAID where a.%2 = :f "
                                                         "order by g.Descricao")
                                              .arg(tabela, dono),
                                          {{"f", f}}))
            out << r.value(0).toString();
        return out;
    }

    int especialistasDe(qint64 f)
    {
        return conta(QStringLiteral("select count(*) from AreaAtividadeCHAEspecialista e inner join AreaAtividadeCHAGenerico g "
                                    "on g.AreaAtividadeCHAGenericoID = e.AreaAtividadeCHAGenericoID where g.AreaAtividadeID = :f"),
                     {{"f", f}});
    }

    // The attachment rows of the test's functions (the reference data has its own).
    int ligacoes(const char* tabela = "AreaAtividadeCHAGenerico")
    {
        const QString daFuncao = QStringLiteral("AreaAtividadeID in (:f, :g)");
        if (QLatin1String(tabela) == QLatin1String("AreaAtividadeCHAGenerico"))
            return conta(QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where ") + daFuncao,
                         {{"f", funcao}, {"g", funcaoGemea}});
        return conta(QStringLiteral("select count(*) from AreaAtividadeCHAEspecialista e inner join AreaAtividadeCHAGenerico g "
                                    "on g.AreaAtividadeCHAGenericoID = e.AreaAtividadeCHAGenericoID where g.")
                         + daFuncao,
                     {{"f", funcao}, {"g", funcaoGemea}});
    }

    qint64 funcao = 0, funcaoGemea = 0;
};

TEST_F(AdicionaCHA, AFunctionWithNothingAttachedShowsEveryRowUntickedAndOnlySelecionar)
{
    MensagemScript script;
    auto f = abreAssistente(funcao);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Adicionar Conhecimentos e Habilidades "));
    EXPECT_EQ(f->Etapa(), 1);
    // The company's own groups only: neither the shared catalogue's nor the twin's.
    EXPECT_EQ(coluna(f->cdsGrupo, QStringLiteral("Nome")), (QStringList{"Comunicação", "Gestão", "Técnico"}));

    abreGrupo(*f, comunicacao);
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), (QStringList{"Oratória", "Redação"}));
    EXPECT_TRUE(marcados(f->cdsGenerico).isEmpty());
    EXPECT_TRUE(f->btnSelecionarConhecimento->isVisible());
    EXPECT_FALSE(f->btnRemoverConhecimento->isVisible());
    escolhe(f->dbgConhecimento, QStringLiteral("GenericoCHAID"), redacao);
    EXPECT_EQ(f->gbEspecialista->title(), QStringLiteral("Conhecimento especialista de Redação:"));
    EXPECT_EQ(coluna(f->cdsEspecialista, QStringLiteral("Descricao")), (QStringList{"Redação oficial", "Redação técnica"}));
    EXPECT_TRUE(marcados(f->cdsEspecialista).isEmpty());
    EXPECT_TRUE(f->btnSelecionarEspecialista->isVisible());
    EXPECT_FALSE(f->btnRemoverEspecialista->isVisible());

    QTest::mouseClick(f->btnProximo, Qt::LeftButton);
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), (QStringList{"Empatia", "Escuta ativa"}));
    EXPECT_TRUE(marcados(f->cdsGenerico).isEmpty());
    EXPECT_TRUE(f->btnSelecionarHabilidade->isVisible());
    EXPECT_FALSE(f->btnRemoverHabilidade->isVisible());
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where AreaAtividadeID = :f"), {{"f", funcao}}),
              0)
        << "looking writes nothing";
}

TEST_F(AdicionaCHA, ASpecialistItemOfAnUnattachedItemAttachesBothTheGenericOneFirst)
{
    MensagemScript script;
    auto f = abreAssistente(funcao);
    abreGrupo(*f, comunicacao);
    escolhe(f->dbgConhecimento, QStringLiteral("GenericoCHAID"), redacao);
    escolhe(f->dbgEspecialista, QStringLiteral("EspecialistaCHAID"), tecnica);
    QTest::mouseClick(f->btnSelecionarEspecialista, Qt::LeftButton);
    EXPECT_TRUE(script.vazio());

    const auto linhas = db().records(QStringLiteral(
        "select g.AreaAtividadeCHAGenericoID, g.GenericoCHAID, e.AreaAtividadeCHAEspecialistaID, e.EspecialistaCHAID "
        "from AreaAtividadeCHAGenerico g inner join AreaAtividadeCHAEspecialista e "
        "on e.AreaAtividadeCHAGenericoID = g.AreaAtividadeCHAGenericoID where g.AreaAtividadeID = :f"),
                                     {{"f", funcao}});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(1).toLongLong(), redacao);
    EXPECT_EQ(linhas[0].value(3).toLongLong(), tecnica);
    EXPECT_EQ(genericosDe(funcao), QStringList{"Redação"});

    // Both rows show their tick, and the buttons turn to "Remover Seleção".
    EXPECT_EQ(f->cdsGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong(), redacao);
    EXPECT_EQ(marcados(f->cdsGenerico), QStringList{"Redação"});
    EXPECT_EQ(marcados(f->cdsEspecialista), QStringList{"Redação técnica"});
    EXPECT_TRUE(f->btnRemoverConhecimento->isVisible());
    EXPECT_FALSE(f->btnSelecionarConhecimento->isVisible());
    EXPECT_TRUE(f->btnRemoverEspecialista->isVisible());

    // The second specialist item goes under the same attachment; ticking again adds nothing.
    escolhe(f->dbgEspecialista, QStringLiteral("EspecialistaCHAID"), oficial);
    QTest::mouseClick(f->btnSelecionarEspecialista, Qt::LeftButton);
    f->SelecionarGenerico();
    f->SelecionarEspecialista();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where AreaAtividadeID = :f"), {{"f", funcao}}),
              1);
    EXPECT_EQ(especialistasDe(funcao), 2);
}

TEST_F(AdicionaCHA, UntickingAnItemTakesItsSpecialistItemsAndTheLevelsChoicesOfThem)
{
    MensagemScript script;
    auto f = abreAssistente(funcao);
    abreGrupo(*f, comunicacao);
    escolhe(f->dbgConhecimento, QStringLiteral("GenericoCHAID"), redacao);
    for (qint64 e : {tecnica, oficial}) {
        escolhe(f->dbgEspecialista, QStringLiteral("EspecialistaCHAID"), e);
        QTest::mouseClick(f->btnSelecionarEspecialista, Qt::LeftButton);
    }
    escolhe(f->dbgConhecimento, QStringLiteral("GenericoCHAID"), oratoria);
    QTest::mouseClick(f->btnSelecionarConhecimento, Qt::LeftButton);
    ASSERT_EQ(genericosDe(funcao), (QStringList{"Oratória", "Redação"}));
    // A career-plan level chose the item and one of its specialist items.
    const qint64 ligacao = valor(QStringLiteral("select AreaAtividadeCHAGenericoID from AreaAtividadeCHAGenerico "
                                                "where AreaAtividadeID = :f and GenericoCHAID = :g"),
                                 {{"f", funcao}, {"g", redacao}})
                               .toLongLong();
    db().execute(QStringLiteral("insert into TAAAACHAGenerico (AreaAtividadeCHAGenericoID, TituloAreaAtividadeID) values (:l, 7)"),
                 {{"l", ligacao}});
    db().execute(QStringLiteral("insert into TAAAACHAEspecialista (AreaAtividadeCHAEspecialistaID, TituloAreaAtividadeID) "
                                "select AreaAtividadeCHAEspecialistaID, 7 from AreaAtividadeCHAEspecialista "
                                "where AreaAtividadeCHAGenericoID = :l"),
                 {{"l", ligacao}});

    escolhe(f->dbgConhecimento, QStringLiteral("GenericoCHAID"), redacao);
    // A double click on a ticked row removes it.
    clicaLinha(f->dbgConhecimento, f->cdsGenerico.currentRow(), true);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(genericosDe(funcao), QStringList{"Oratória"});
    EXPECT_EQ(especialistasDe(funcao), 0) << "no specialist row is left pointing at nothing";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TAAAACHAGenerico where TituloAreaAtividadeID = 7")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TAAAACHAEspecialista where TituloAreaAtividadeID = 7")), 0);
    EXPECT_TRUE(marcados(f->cdsEspecialista).isEmpty());
    EXPECT_EQ(marcados(f->cdsGenerico), QStringList{"Oratória"});

    // A specialist item alone: its generic attachment stays.
    escolhe(f->dbgConhecimento, QStringLiteral("GenericoCHAID"), redacao);
    escolhe(f->dbgEspecialista, QStringLiteral("EspecialistaCHAID"), tecnica);
    clicaLinha(f->dbgEspecialista, f->cdsEspecialista.currentRow(), true);
    ASSERT_EQ(especialistasDe(funcao), 1);
    clicaLinha(f->dbgEspecialista, f->cdsEspecialista.currentRow(), true);
    EXPECT_EQ(especialistasDe(funcao), 0);
    EXPECT_EQ(genericosDe(funcao), (QStringList{"Oratória", "Redação"}));
}

TEST_F(AdicionaCHA, AnEmptyGroupShowsNoButtonsOnStepsTwoAndThree)
{
    auto f = abreAssistente(funcao);
    abreGrupo(*f, tecnico);
    EXPECT_TRUE(f->cdsGenerico.isEmpty());
    for (QPushButton* b : {f->btnSelecionarConhecimento, f->btnRemoverConhecimento, f->btnSelecionarEspecialista,
                           f->btnRemoverEspecialista})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    QTest::mouseClick(f->btnProximo, Qt::LeftButton);
    EXPECT_EQ(f->Etapa(), 3);
    EXPECT_FALSE(f->btnSelecionarHabilidade->isVisible());
    EXPECT_FALSE(f->btnRemoverHabilidade->isVisible());
    // A double click on nothing writes nothing.
    QTest::mouseDClick(f->dbgHabilidade->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(ligacoes(), 0);
}

TEST_F(AdicionaCHA, TheStepButtonsFollowTheStepShownHoweverItWasReached)
{
    auto f = abreAssistente(funcao);
    const auto botoes = [&] {
        return std::tuple{f->btnAnterior->isEnabled(), f->btnProximo->isEnabled(), f->btnFinalizar->isEnabled()};
    };
    EXPECT_EQ(botoes(), std::tuple(false, true, false));
    QTest::mouseClick(f->btnProximo, Qt::LeftButton);
    EXPECT_EQ(f->Etapa(), 2);
    EXPECT_EQ(botoes(), std::tuple(true, true, false));
    // Back from step 2 to step 1 disables "<< &Anterior".
    QTest::mouseClick(f->btnAnterior, Qt::LeftButton);
    EXPECT_EQ(f->Etapa(), 1);
    EXPECT_EQ(botoes(), std::tuple(false, true, false));
    // The tab of step 3 from step 1.
    clicaAba(f->pgcEtapas, f->tabHabilidades);
    EXPECT_EQ(f->Etapa(), 3);
    EXPECT_EQ(botoes(), std::tuple(true, false, true));
    // Every change of step empties both searches.
    f->edtBuscarHabilidade->setText(QStringLiteral("esc"));
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), QStringList{"Escuta ativa"});
    clicaAba(f->pgcEtapas, f->tabConhecimentos);
    EXPECT_TRUE(f->edtBuscarHabilidade->text().isEmpty());
    EXPECT_EQ(botoes(), std::tuple(true, true, false));
    // A double click on a group opens step 2 with its items.
    clicaAba(f->pgcEtapas, f->tabGrupos);
    ASSERT_TRUE(f->cdsGrupo.locate(QStringLiteral("GrupoCHAID"), gestao));
    clicaLinha(f->dbgGrupo, f->cdsGrupo.currentRow(), true);
    EXPECT_EQ(f->Etapa(), 2);
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), QStringList{"Planejamento"});
    QTest::mouseClick(f->btnProximo, Qt::LeftButton);
    QTest::mouseClick(f->btnFinalizar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(AdicionaCHA, WithoutGroupsTheStepsDoNotChange)
{
    db().execute(QStringLiteral("delete from GrupoCHA where EmpresaID = 1"));
    auto f = abreAssistente(funcao);
    EXPECT_TRUE(f->cdsGrupo.isEmpty());
    clicaAba(f->pgcEtapas, f->tabHabilidades);
    QTest::mouseClick(f->btnProximo, Qt::LeftButton);
    EXPECT_EQ(f->Etapa(), 1);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible()) << "Esc closes it";
}

TEST_F(AdicionaCHA, TheSearchIsAPlainPieceOfTextAndItsClearButtonKeepsTheFocus)
{
    auto f = abreAssistente(funcao);
    abreGrupo(*f, comunicacao);
    const struct {
        const char* texto;
        QStringList itens;
    } buscas[] = {{"REDA", {"Redação"}}, {"  ó  ", {"Oratória"}}, {"%", {}}, {"R_d", {}}, {"'", {}}, {"", {"Oratória", "Redação"}}};
    for (const auto& b : buscas) {
        SCOPED_TRACE(b.texto);
        f->edtBuscarConhecimento->setText(QString::fromUtf8(b.texto));
        EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), b.itens);
    }
    f->edtBuscarConhecimento->setText(QStringLiteral("ora"));
    QTest::mouseClick(f->btnLimparConhecimento, Qt::LeftButton);
    EXPECT_TRUE(f->edtBuscarConhecimento->text().isEmpty());
    EXPECT_TRUE(f->edtBuscarConhecimento->hasFocus());
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), (QStringList{"Oratória", "Redação"}));
}

TEST_F(AdicionaCHA, NothingIsWrittenForAnotherCompanysFunctionOrItem)
{
    MensagemScript script;
    // The twin's function in the company's wizard: each tick is refused and said so.
    auto f = abreAssistente(funcaoGemea);
    abreGrupo(*f, comunicacao);
    QTest::mouseClick(f->btnSelecionarConhecimento, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Ocorreu um erro ao adicionar."));
    escolhe(f->dbgConhecimento, QStringLiteral("GenericoCHAID"), redacao);
    QTest::mouseClick(f->btnSelecionarEspecialista, Qt::LeftButton);
    EXPECT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(ligacoes(), 0);
    EXPECT_EQ(ligacoes("AreaAtividadeCHAEspecialista"), 0);

    // The twin's items, a specialist item under another item, and removals of the twin's rows.
    const qint64 itemGemeo = valor(QStringLiteral("select GenericoCHAID from GenericoCHA where EmpresaID = 2")).toLongLong();
    const qint64 especialistaGemeo = valor(QStringLiteral("select EspecialistaCHAID from EspecialistaCHA where EmpresaID = 2")).toLongLong();
    EXPECT_FALSE(f->InserirConhecimentoGenerico(funcao, itemGemeo));
    ASSERT_TRUE(f->InserirConhecimentoGenerico(funcao, oratoria));
    const qint64 ligacao = valor(QStringLiteral("select AreaAtividadeCHAGenericoID from AreaAtividadeCHAGenerico "
                                                "where AreaAtividadeID = :f"),
                                 {{"f", funcao}})
                               .toLongLong();
    EXPECT_FALSE(f->InserirConhecimentoEspecialista(ligacao, tecnica)) << "a specialist item of Redação under Oratória";
    EXPECT_FALSE(f->InserirConhecimentoEspecialista(ligacao, especialistaGemeo));
    const qint64 ligacaoGemea = db().insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"),
                                                       QStringLiteral("AreaAtividadeCHAGenericoID"),
                                                       {{"AreaAtividadeID", funcaoGemea}, {"GenericoCHAID", itemGemeo}});
    db().execute(QStringLiteral("insert into AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID, EspecialistaCHAID) "
                                "values (:l, :e)"),
                 {{"l", ligacaoGemea}, {"e", especialistaGemeo}});
    EXPECT_FALSE(f->ExcluirConhecimentoGenerico(funcaoGemea, itemGemeo));
    EXPECT_FALSE(f->ExcluirConhecimentoEspecialista(ligacaoGemea, especialistaGemeo));
    EXPECT_FALSE(f->ExcluirTodosConhecimentoEspecialista(ligacaoGemea));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where AreaAtividadeID = :f"),
                    {{"f", funcaoGemea}}),
              1);
    EXPECT_EQ(ligacoes("AreaAtividadeCHAEspecialista"), 1);
    EXPECT_EQ(genericosDe(funcao), QStringList{"Oratória"});
}

TEST_F(AdicionaCHA, AnItemIsNeverAttachedTwice)
{
    cha::AnexosCHA anexos(db(), cha::DonoFuncao(), empresa, cha::CatalogoCHA{empresa});
    EXPECT_TRUE(anexos.InsereGenerico(funcao, redacao));
    EXPECT_TRUE(anexos.InsereGenerico(funcao, redacao)) << "already so";
    EXPECT_TRUE(anexos.InsereEspecialistaDoItem(funcao, tecnica));
    EXPECT_TRUE(anexos.InsereEspecialistaDoItem(funcao, tecnica));
    EXPECT_EQ(ligacoes(), 1);
    EXPECT_EQ(especialistasDe(funcao), 1);
    // The schema refuses a second row however it comes.
    EXPECT_THROW(db().execute(QStringLiteral("insert into AreaAtividadeCHAGenerico (AreaAtividadeID, GenericoCHAID) "
                                             "values (:f, :g)"),
                              {{"f", funcao}, {"g", redacao}}),
                 platform::db::DbError);
    // The in-memory answers.
    anexos.Le(funcao);
    const qint64 ligacao = anexos.GenericoID(redacao);
    EXPECT_GT(ligacao, 0);
    EXPECT_EQ(anexos.GenericoID(oratoria), 0);
    EXPECT_EQ(anexos.ContaGenerico(funcao, redacao), 1);
    EXPECT_EQ(anexos.ContaGenerico(funcaoGemea, redacao), 0);
    EXPECT_EQ(anexos.ContaEspecialista(ligacao, tecnica), 1);
    EXPECT_EQ(anexos.ContaEspecialista(ligacao, oficial), 0);
    EXPECT_EQ(anexos.ContaEspecialista(0, tecnica), 0);
    EXPECT_TRUE(anexos.ExcluiTodosEspecialistas(ligacao));
    EXPECT_EQ(especialistasDe(funcao), 0);
    EXPECT_EQ(genericosDe(funcao), QStringList{"Redação"});
}

// A second kind of owner: people, in their own attachment tables. The same wizard and the
// same rules, with nothing of the functions' tables touched.
TEST_F(AdicionaCHA, TheSameWizardServesASecondKindOfOwner)
{
    const cha::DonoCHA pessoas{QStringLiteral("ColaboradorCHAGenerico"),
                               QStringLiteral("ColaboradorCHAGenericoID"),
                               QStringLiteral("ColaboradorID"),
                               QStringLiteral("ColaboradorCHAEspecialista"),
                               QStringLiteral("ColaboradorCHAEspecialistaID"),
                               QStringLiteral("select ColaboradorID from Colaborador where EmpresaID = :EmpresaID"),
                               {},
                               {}};
    const qint64 ana = pessoa(QStringLiteral("Ana"));
    MensagemScript script;
    auto f = abreAssistente(ana, pessoas);
    abreGrupo(*f, comunicacao);
    escolhe(f->dbgConhecimento, QStringLiteral("GenericoCHAID"), redacao);
    escolhe(f->dbgEspecialista, QStringLiteral("EspecialistaCHAID"), oficial);
    QTest::mouseClick(f->btnSelecionarEspecialista, Qt::LeftButton);
    QTest::mouseClick(f->btnProximo, Qt::LeftButton);
    escolhe(f->dbgHabilidade, QStringLiteral("GenericoCHAID"), empatia);
    QTest::mouseClick(f->btnSelecionarHabilidade, Qt::LeftButton);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(genericosDe(ana, QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorID")),
              (QStringList{"Empatia", "Redação"}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorCHAEspecialista")), 1);
    EXPECT_EQ(marcados(f->cdsGenerico), QStringList{"Empatia"});
    EXPECT_EQ(ligacoes(), 0);

    QTest::mouseClick(f->btnAnterior, Qt::LeftButton);
    escolhe(f->dbgConhecimento, QStringLiteral("GenericoCHAID"), redacao);
    EXPECT_EQ(marcados(f->cdsEspecialista), QStringList{"Redação oficial"});
    QTest::mouseClick(f->btnRemoverConhecimento, Qt::LeftButton);
    EXPECT_EQ(genericosDe(ana, QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorID")),
              QStringList{"Empatia"});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorCHAEspecialista")), 0);
}
