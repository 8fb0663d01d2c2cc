// The guarded deletions of the job structure: each guard with its message and nothing
// deleted, the relation dialog fed with rows, and what each deletion takes with it. The
// twin company keeps the same names and rows, which must stay untouched.
#include "jobs/carreira/FuncoesNivel.h"

#include "jobs/carreira/ufraOcupacaoFuncaoCHR.h"
#include "jobs/carreira/ufraOcupacaoPlanoCarreira.h"
#include "jobs/estrutura/uExclusaoEstrutura.h"
#include "jobs/estrutura/paginas/ufraOcupacaoCargos.h"
#include "jobs/estrutura/paginas/ufraOcupacaoFuncoes.h"
#include "jobs/estrutura/dialogos/ufrmExibeRelacao.h"
#include "platform/ui/Mensagem.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using kvtest::clicaAba;
using kvtest::coluna;
using platform::ui::MensagemScript;

namespace {

// A copy of what the dialog showed, taken while it is open, because the dialog no longer exists
// when the test compares. vista stays false if no dialog was found.
struct Relacao {
    bool vista = false;
    QString titulo;
    QString texto;
    QStringList cabecalhos;
    QList<QStringList> linhas;
};

// Runs a command and reads the relation dialog it shows, closing it with "&Fechar".
Relacao relacaoDe(const std::function<void()>& comando)
{
    Relacao r;
    // Queued before the command runs, because the command does not return until the dialog is
    // closed. The zero timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        TFrmExibeRelacao* d = FrmExibeRelacao;
        if (!d)
            return;
        r.vista = true;
        r.titulo = d->windowTitle();
        r.texto = d->lblTexto->text();
        // Headers come from the grid's model, what the user sees, while the cells below come
        // straight from the dataset.
        for (int c = 0; c < d->cdsRelacao.fieldCount(); ++c)
            r.cabecalhos << d->dbgRelacao->model()->headerData(c, Qt::Horizontal).toString();
        for (int l = 0; l < d->cdsRelacao.recordCount(); ++l) {
            QStringList linha;
            for (int c = 0; c < d->cdsRelacao.fieldCount(); ++c)
                linha << d->cdsRelacao.value(l, c).toString();
            r.linhas << linha;
        }
        // Must be the last step: the click closes the dialog and lets the command return, after
        // which there is nothing left to read.
        d->btnFechar->click();
    });
    comando();
    EXPECT_EQ(FrmExibeRelacao, nullptr) << "closing frees the dialog";
    return r;
}

} // namespace

// Adds to the inherited structure the rows that make a deletion be refused: people holding titles,
// levels, functions or responsibilities, and ideal profiles. The family, titles, levels and
// functions used by the tests come from the base fixture.
class ExclusaoEstrutura : public kvtest::FuncoesNivelTest {
protected:
    platform::db::Database& base() { return db(); }
    // With the defaults the person has neither title nor level, which suits tests where only a
    // function or a responsibility should tie the person to the structure.
    qint64 pessoa(int e, const QString& nome, const QVariant& titulo = {}, const QVariant& nivel = {})
    {
        return db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                      {{"EmpresaID", e}, {"Nome", nome}, {"TituloID", titulo},
                                       {"TituloPlanoCarreiraID", nivel}});
    }
    // The link is written under the fixture's own company, so it is meant for that company's
    // people only.
    void funcaoDaPessoa(qint64 p, qint64 f)
    {
        db().execute(QStringLiteral("insert into ColaboradorArea (ColaboradorID, EmpresaID, AreaAtividadeID) values (:p, :e, :f)"),
                     {{"p", p}, {"e", empresa}, {"f", f}});
    }
    void responsabilidadeDaPessoa(qint64 p, qint64 f, qint64 a)
    {
        db().execute(QStringLiteral("insert into ColaboradorAtividade (ColaboradorID, AreaAtividadeID, AtividadeID) "
                                    "values (:p, :f, :a)"),
                     {{"p", p}, {"f", f}, {"a", a}});
    }
    // The family is fixed to adm, so f must be one of that family's functions.
    void perfilIdeal(qint64 f)
    {
        db().execute(QStringLiteral("insert into AreaAtividadePerfilIdeal (EmpresaID, FamiliaID, AreaAtividadeID) "
                                    "values (:e, :fa, :f)"),
                     {{"e", empresa}, {"fa", adm}, {"f", f}});
    }
    // Counts both companies together. The table name is put into the text because SQL parameters
    // can stand for values only, not for names.
    int linhas(const char* tabela) { return conta(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))); }
    // Every row of the structure, both companies, to see that nothing went.
    QList<int> estrutura()
    {
        // Familia must stay first in this list: the guard test drops the first element with mid(1)
        // to leave families out of its comparison.
        QList<int> out;
        for (const char* t : {"Familia", "Titulo", "TituloPlanoCarreira", "AreaAtividade", "Atividade", "TituloAreaAtividade",
                              "TituloAreaAtividadeAtividade", "ColaboradorAtividade", "TAAAACHAGenerico"})
            out << linhas(t);
        return out;
    }
};

TEST_F(ExclusaoEstrutura, EachGuardRefusesWithItsMessageAndDeletesNothing)
{
    // This link serves two cases at once: it gives the junior level a function, and it leaves
    // analista a title whose career levels are in use.
    const qint64 lc = vincula(analista, compras, junior);
    escolheResponsabilidade(lc, responsabilidades[0]);
    // The trailing 77 here, like the 55 given to the function below, makes the row a catalogue
    // copy, which the "matriz" refusals depend on.
    const qint64 cargoMatriz = titulo(empresa, adm, QStringLiteral("9"), QStringLiteral("Cargo matriz"), 0, 77);
    const qint64 cargoOcupado = titulo(empresa, adm, QStringLiteral("8"), QStringLiteral("Cargo ocupado"));
    pessoa(empresa, QStringLiteral("Ana"), cargoOcupado);
    const qint64 funcaoMatriz = funcao(empresa, adm, QStringLiteral("Função matriz"), 55);
    const qint64 funcaoPerfil = funcao(empresa, adm, QStringLiteral("Função com perfil"));
    perfilIdeal(funcaoPerfil);
    const qint64 funcaoOcupada = funcao(empresa, adm, QStringLiteral("Função ocupada"));
    // Bia has no title, so the function link alone must be what blocks the deletion.
    funcaoDaPessoa(pessoa(empresa, QStringLiteral("Bia")), funcaoOcupada);

    // One deletion attempt with the answers it is given and the boxes it must show. Refusals that
    // come before the question have a message but no answer.
    struct Caso {
        const char* nome;
        std::function<bool(QWidget*)> exclui;
        // One entry for each question, not for each box: "title with levels" has the single answer
        // true but two messages, the question and then the refusal.
        QList<bool> respostas;
        QStringList mensagens; // in the order shown
    };
    const QString questao = QStringLiteral("Tem certeza que deseja excluir este registro?");
    // The cases also fix the order of the checks. For a title, people are checked before the
    // question, levels and catalogue origin after it. For a function, people and catalogue origin
    // come before the question and the ideal profile after it.
    const QList<Caso> casos{
        {"title held by a person", [&](QWidget* w) { return ExcluiTitulo(base(), empresa, cargoOcupado, w, {}); }, {},
         {QStringLiteral("É impossível Título/Ocupação, pois está sendo utlizada por alguns colaboradores utilizando.\r\rEm "
                         "caso de dúvidas entrar em contato com o GrupoVelmo.")}},
        {"title with levels", [&](QWidget* w) { return ExcluiTitulo(base(), empresa, analista, w, {}); }, {true},
         {QStringLiteral("Tem certeza que deseja excluir o Título/Cargo Selecionado?"),
          QStringLiteral("Remova o vínculo de Plano de Carreira antes de excluir.")}},
        {"title answered No", [&](QWidget* w) { return ExcluiTitulo(base(), empresa, cargoMatriz, w, {}); }, {false},
         {QStringLiteral("Tem certeza que deseja excluir o Título/Cargo Selecionado?")}},
        {"catalogue title", [&](QWidget* w) { return ExcluiTitulo(base(), empresa, cargoMatriz, w, {}); }, {true},
         {QStringLiteral("Tem certeza que deseja excluir o Título/Cargo Selecionado?"),
          QStringLiteral("Impossível excluir um cargo matriz.")}},
        {"level with functions", [&](QWidget* w) { return ExcluiNivelPlanoCarreira(base(), empresa, junior, w, {}); }, {},
         {QStringLiteral("Remova o vínculo de funções do Plano de Carreira antes de excluir.")}},
        {"level answered No", [&](QWidget* w) { return ExcluiNivelPlanoCarreira(base(), empresa, pleno, w, {}); }, {false},
         {QStringLiteral("Tem certeza que deseja excluir?")}},
        {"function held by a person", [&](QWidget* w) { return ExcluiFuncao(base(), empresa, funcaoOcupada, w); }, {},
         {QStringLiteral("É impossível excluir Área, pois está sendo utilizada por algum colaborador.\r\rEm caso de dúvidas "
                         "entrar em contato com o GrupoVelmo.")}},
        {"catalogue function, before the question", [&](QWidget* w) { return ExcluiFuncao(base(), empresa, funcaoMatriz, w); },
         {}, {QStringLiteral("Impossível excluir uma função matriz.")}},
        {"function with an ideal profile, after the question",
         [&](QWidget* w) { return ExcluiFuncao(base(), empresa, funcaoPerfil, w); }, {true},
         {questao, QStringLiteral("Impossível excluir função, poís a mesma se encontra vínculada a um Mapeamento da Função "
                                  "Ideal (MPIF).")}},
        {"responsibility answered No", [&](QWidget* w) { return ExcluiResponsabilidade(base(), empresa, responsabilidades[0], w); },
         {false}, {questao}},
        {"catalogue family answered No", [&](QWidget* w) {
             // The family is created inside the call, after the rows were first counted, so
             // Familia grows by one during this case.
             const qint64 f = familia(empresa, QStringLiteral("CAT"), QStringLiteral("Copiada"), 0, 404);
             return ExcluiFamilia(base(), empresa, f, w);
         },
         {false}, {QStringLiteral("Tem certeza que deseja excluir uma familia matriz?")}},
        {"another company's title", [&](QWidget* w) {
             // A title of company 2 is passed together with the fixture's own company. The
             // deletion must return false without showing a box.
             const qint64 t = valor(QStringLiteral("select min(TituloID) from Titulo where EmpresaID = 2")).toLongLong();
             return ExcluiTitulo(base(), empresa, t, w, {});
         },
         {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Counted anew for each case, so that the family added by one case does not disturb the
        // next.
        const QList<int> antes = estrutura();
        // Lives for one iteration only, so each case starts with no boxes recorded and no answers
        // left over.
        MensagemScript script;
        for (bool r : c.respostas)
            script.responde(r);
        EXPECT_FALSE(c.exclui(nullptr));
        QStringList vistas;
        for (const auto& m : script.mostradas())
            vistas << m.texto;
        // The whole list is compared, so a missing box, an extra one or a changed order fails as
        // well as a wrong text.
        EXPECT_EQ(vistas, c.mensagens);
        const QList<int> depois = estrutura();
        // mid(1) skips Familia, whose count rises in the case that inserts its own family. The
        // other eight tables must be equal.
        EXPECT_EQ(depois.mid(1), antes.mid(1));
    }
    gemeaIntacta();
}

TEST_F(ExclusaoEstrutura, AFamilyHeldByPeopleListsThemWithTheirTitles)
{
    const qint64 lc = vincula(analista, compras, junior);
    escolheResponsabilidade(lc, responsabilidades[0]);
    // Zélia is tied to the family by her title alone, Álvaro by both a title and a function.
    pessoa(empresa, QStringLiteral("Zélia"), analista);
    funcaoDaPessoa(pessoa(empresa, QStringLiteral("Álvaro"), auxiliar), vendas);
    // This person holds a title of the family but belongs to the twin company, so the list must
    // leave the name out.
    pessoa(gemea, QStringLiteral("Pessoa da Gêmea"), analista);
    const QList<int> antes = estrutura();
    // No answers are queued: the refusal must come through the relation dialog, and the script is
    // expected to stay empty.
    MensagemScript script;
    const Relacao r = relacaoDe([&] { EXPECT_FALSE(ExcluiFamilia(base(), empresa, adm, nullptr)); });
    ASSERT_TRUE(r.vista);
    EXPECT_EQ(r.titulo, QStringLiteral("Relações com o cadastro"));
    EXPECT_EQ(r.texto,
              QStringLiteral("Essa família está relacionada com um ou mais colaboradores. Remova o vínculo para poder excluir."));
    // Álvaro was inserted second yet comes first, so the list is ordered by name with the accent
    // handled. He appears once although two rows tie him to the family.
    EXPECT_EQ(r.linhas, (QList<QStringList>{{"Álvaro", "Auxiliar"}, {"Zélia", "Analista"}}));
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(estrutura(), antes);

    // Without people, an ideal profile of a function stops it the same way.
    db().execute(QStringLiteral("delete from ColaboradorArea"));
    // The function links were removed first because they name these people. The twin's person
    // stays and still holds the title analista, so the next refusal also shows that another
    // company's people do not block the family.
    db().execute(QStringLiteral("delete from Colaborador where EmpresaID = :e"), {{"e", empresa}});
    perfilIdeal(estoque);
    const Relacao p = relacaoDe([&] { EXPECT_FALSE(ExcluiFamilia(base(), empresa, adm, nullptr)); });
    EXPECT_EQ(p.texto, QStringLiteral("Essa família está relacionada com Perfil Ideal. É necessário remover o vínculo para "
                                      "poder excluir."));
    // The profile relation has a single column, the function's name, where the people's relation
    // had name and title.
    EXPECT_EQ(p.linhas, QList<QStringList>{{"Estoque"}});
    EXPECT_EQ(estrutura(), antes);
}

TEST_F(ExclusaoEstrutura, AFamilyGoesWithEverythingUnderIt)
{
    // Builds a row at each depth below the family: the level's function link, then a
    // responsibility, a generic item and a specialist item chosen on it.
    const qint64 lc = vincula(analista, compras, junior);
    escolheResponsabilidade(lc, responsabilidades[0]);
    escolheGenerico(lc, negociacao);
    escolheEspecialista(lc, contratos);
    // This row names two titles of the family, one as the subordinate and one as the superior, so
    // it must be gone before either title can be.
    db().execute(QStringLiteral("insert into TituloReporte (TituloID, TituloIDReporte) values (:a, :b)"),
                 {{"a", auxiliar}, {"b", analista}});
    MensagemScript script;
    script.responde(true);
    EXPECT_TRUE(ExcluiFamilia(base(), empresa, adm, nullptr));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir este registro?"));
    // These three tables carry the company themselves, so they can be counted directly. The tables
    // further down are searched by remembered ids.
    for (const char* t : {"Familia", "Titulo", "AreaAtividade"})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where EmpresaID = :e").arg(QLatin1String(t)), {{"e", empresa}}),
                  0)
            << t;
    // Every row that named the family's titles, levels, functions and their items went too.
    const QString niveis = QStringLiteral("(%1, %2, %3, %4)").arg(junior).arg(pleno).arg(senior).arg(aux1);
    // The ids are written out because the parent rows are gone by now: a join through them would
    // find nothing even if child rows had been left behind.
    const QString funcoes = QStringLiteral("(%1, %2, %3)").arg(compras).arg(vendas).arg(estoque);
    // In this fixture these are ids of AreaAtividadeCHAGenerico, the rows that tie an item to a
    // function. That is why the same set can also find specialist rows, which hang from those
    // links.
    const QString anexos = QStringLiteral("(%1, %2, %3)").arg(negociacao).arg(logistica).arg(planilhas);
    const QStringList restos{
        QStringLiteral("select count(*) from TituloPlanoCarreira where TituloPlanoCarreiraID in ") + niveis,
        QStringLiteral("select count(*) from Atividade where AreaAtividadeID in ") + funcoes,
        QStringLiteral("select count(*) from TituloAreaAtividade where TituloAreaAtividadeID = %1").arg(lc),
        QStringLiteral("select count(*) from TituloAreaAtividadeAtividade where TituloAreaAtividadeID = %1").arg(lc),
        QStringLiteral("select count(*) from TAAAACHAGenerico where TituloAreaAtividadeID = %1").arg(lc),
        QStringLiteral("select count(*) from TAAAACHAEspecialista where TituloAreaAtividadeID = %1").arg(lc),
        QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where AreaAtividadeCHAGenericoID in ") + anexos,
        QStringLiteral("select count(*) from AreaAtividadeCHAEspecialista where AreaAtividadeCHAGenericoID in ") + anexos,
        QStringLiteral("select count(*) from TituloReporte where TituloID = %1").arg(auxiliar)};
    // The query is printed on failure, since it is the only thing that tells which table kept
    // rows.
    for (const QString& sql : restos)
        EXPECT_EQ(conta(sql), 0) << sql.toStdString();
    gemeaIntacta();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Familia where EmpresaID = 2")), 1);
}

TEST_F(ExclusaoEstrutura, ALevelHeldByAPersonIsListedAndAFreeOneGoesWithItsRows)
{
    // Carla holds both the title and the level pleno, and the list must show the title beside her
    // name.
    pessoa(empresa, QStringLiteral("Carla"), analista, pleno);
    const Relacao r = relacaoDe([&] { EXPECT_FALSE(ExcluiNivelPlanoCarreira(base(), empresa, pleno, nullptr, {})); });
    EXPECT_EQ(r.linhas, (QList<QStringList>{{"Carla", "Analista"}}));
    EXPECT_EQ(r.cabecalhos, (QStringList{"Nome", "Cargo"}));

    // The level senior is used because no person and no function is tied to it, so the guards let
    // it through to the question.
    db().execute(QStringLiteral("insert into TituloPlanoCarreiraBE (TituloPlanoCarreiraID, BaseExperienciaID) values (:n, 1)"),
                 {{"n", senior}});
    db().execute(QStringLiteral("insert into TituloPlanoCarreiraInstrucao (TituloPlanoCarreiraID, CategoriaID) values (:n, 1)"),
                 {{"n", senior}});
    MensagemScript script;
    script.responde(true);
    EXPECT_TRUE(ExcluiNivelPlanoCarreira(base(), empresa, senior, nullptr, {}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloPlanoCarreira where TituloPlanoCarreiraID = :n"), {{"n", senior}}),
              0);
    // Counts are never negative, so a sum of 0 means both tables are empty. The rows inserted
    // above were the ones at stake.
    EXPECT_EQ(linhas("TituloPlanoCarreiraBE") + linhas("TituloPlanoCarreiraInstrucao"), 0);
}

TEST_F(ExclusaoEstrutura, AResponsibilityHeldByThreePeopleGoesFromThemAndFromEveryLevel)
{
    const qint64 a = responsabilidades[0];
    // Three different people hold the responsibility through the same function, which gives the 3
    // expected in the warning.
    for (const char* nome : {"Ana", "Bia", "Caio"})
        responsabilidadeDaPessoa(pessoa(empresa, QString::fromUtf8(nome)), compras, a);
    // Davi holds another responsibility of the same function. He must not be counted in the
    // warning, and his row must be the one left at the end.
    responsabilidadeDaPessoa(pessoa(empresa, QStringLiteral("Davi")), compras, responsabilidades[1]);
    escolheResponsabilidade(vincula(analista, compras, junior), a);
    // The responsibility is chosen at two levels, so removing it from a single level link would
    // not be enough.
    escolheResponsabilidade(vincula(analista, compras, pleno), a);
    MensagemScript script;
    // Two answers for two questions, the first of which is the warning about the people who hold
    // the responsibility.
    script.responde(true);
    script.responde(true);
    EXPECT_TRUE(ExcluiResponsabilidade(base(), empresa, a, nullptr));
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas()[0].texto,
              QStringLiteral("Foi encontrado 3 colaborador(es) utilizando está atividade.\r\rCaso a exclusão seja efetuada, "
                             "será removido também do(s) colaborador(es).\r\rDeseja continuar?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorAtividade where AtividadeID = :a"), {{"a", a}}), 0);
    // The one row left is Davi's, so the deletion went by responsibility and not by function.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorAtividade")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividadeAtividade where AtividadeID = :a"), {{"a", a}}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Atividade where AtividadeID = :a"), {{"a", a}}), 0);
    gemeaIntacta();
}

TEST_F(ExclusaoEstrutura, AFunctionGoesWithItsLinksAndAFailedDeletionIsReported)
{
    const qint64 l = vincula(analista, compras, junior);
    escolheResponsabilidade(l, responsabilidades[0]);
    escolheGenerico(l, negociacao);
    // A person's responsibility row still names Compras: the database refuses.
    responsabilidadeDaPessoa(pessoa(empresa, QStringLiteral("Eva")), compras, responsabilidades[1]);
    // Taken after all the links exist, so the comparison after the failure covers them too.
    const QList<int> antes = estrutura();
    {
        // The question is reached and answered Yes, so the guards let the function pass and the
        // error comes from the deletion itself. The unchanged counts show that no link was left
        // half removed. The block ends this script before the next one starts.
        MensagemScript script;
        script.responde(true);
        EXPECT_FALSE(ExcluiFuncao(base(), empresa, compras, nullptr));
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Familia sendo utilizada"));
        EXPECT_EQ(script.ultima().icone, platform::ui::Icone::Erro);
        EXPECT_EQ(estrutura(), antes);
    }
    // Eva's row was the only obstacle, so the very same call must now succeed.
    db().execute(QStringLiteral("delete from ColaboradorAtividade"));
    MensagemScript script;
    script.responde(true);
    EXPECT_TRUE(ExcluiFuncao(base(), empresa, compras, nullptr));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividade where AreaAtividadeID = :f"), {{"f", compras}}), 0);
    // Counted by title instead of by function: the title's only link was to Compras, so nothing
    // may remain.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividade where TituloID = :t"), {{"t", analista}}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TAAAACHAGenerico where TituloAreaAtividadeID = :l"), {{"l", l}}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where AreaAtividadeID = :f"), {{"f", compras}}),
              0);
    // Specialist rows have no function column. They are reached through the link id of the generic
    // item, which is what negociacao holds here.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividadeCHAEspecialista where AreaAtividadeCHAGenericoID = :g"),
                    {{"g", negociacao}}),
              0);
    gemeaIntacta();
}

TEST_F(ExclusaoEstrutura, TheEditorsDeleteCommandsRunTheGuards)
{
    // The editor opens on another title, so the locate below must move the cursor before the
    // command, which acts on the current row.
    auto f = abreEditor(adm, auxiliar);
    // A title with levels: after the question the levels page shows.
    ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), analista));
    {
        MensagemScript script;
        script.responde(true);
        f->PaginaCargos()->actExcluirCargo->trigger();
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Remova o vínculo de Plano de Carreira antes de excluir."));
        // After the refusal the editor shows the page where the levels can be removed, so the user
        // lands where the obstacle is.
        EXPECT_EQ(f->pgcCargos->currentWidget(), f->tabPlanoCarreira);
    }
    // A level with functions: the sub-page "Função e C.H.R" shows.
    vincula(analista, compras, junior);
    auto* plano = f->findChild<TfraOcupacaoPlanoCarreira*>();
    // The link was inserted directly in the database while the editor was open, so the sub-page is
    // read again to pick it up.
    plano->fraFuncaoCHR->Rele();
    ASSERT_TRUE(plano->cdsPlanoCarreira.locate(QStringLiteral("TituloPlanoCarreiraID"), junior));
    ASSERT_TRUE(plano->actExcluirPlano->isEnabled());
    {
        // No answer is queued because this guard refuses before any question.
        MensagemScript script;
        plano->actExcluirPlano->trigger();
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Remova o vínculo de funções do Plano de Carreira antes de excluir."));
        EXPECT_EQ(plano->pgcPlanoCarreira->currentWidget(), plano->tabFuncaoCHR);
        EXPECT_EQ(coluna(plano->fraFuncaoCHR->cdsTituloAreaAtividade, QStringLiteral("Area")), QStringList{"Compras"});
    }
    // A free level goes and the list is read again.
    ASSERT_TRUE(plano->cdsPlanoCarreira.locate(QStringLiteral("TituloPlanoCarreiraID"), senior));
    {
        // The level senior has no function and no person, so one Yes is enough, and the list shown
        // must already lack it.
        MensagemScript script;
        script.responde(true);
        plano->actExcluirPlano->trigger();
        EXPECT_EQ(coluna(plano->cdsPlanoCarreira, QStringLiteral("Titulo")), (QStringList{"Júnior", "Pleno"}));
    }
    // The family: the question, then the list page.
    ASSERT_TRUE(f->actExcluir->isEnabled());
    {
        // Analista still has its levels and junior its function, which stopped the two deletions
        // above. They do not stop the family, which takes them along.
        MensagemScript script;
        script.responde(true);
        f->actExcluir->trigger();
        EXPECT_EQ(f->pgcOcupacao->currentWidget(), f->tabLista);
        EXPECT_FALSE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), adm));
    }
    gemeaIntacta();
}

TEST_F(ExclusaoEstrutura, TheFunctionPagesDeleteCommandsRunTheGuards)
{
    // The functions page is reached by a click on its tab, as a user would, before the frame is
    // looked up.
    auto f = abreEditor(adm, analista);
    clicaAba(f->pgcDetalhe, f->tabFuncoes);
    auto* funcoes = f->findChild<TfraOcupacaoFuncoes*>();
    ASSERT_TRUE(funcoes);
    ASSERT_TRUE(funcoes->cdsFuncao.locate(QStringLiteral("AreaAtividadeID"), compras));
    clicaAba(funcoes->pgcFuncoes, funcoes->tabResponsabilidade);
    // The command deletes the current row, so the locate chooses what goes. The test asserts it,
    // or another responsibility could be deleted unnoticed.
    ASSERT_TRUE(funcoes->cdsAtividade.locate(QStringLiteral("Atividade"), QStringLiteral("Cotar preços")));
    ASSERT_TRUE(funcoes->actExcluirAtividade->isEnabled());
    {
        MensagemScript script;
        script.responde(true);
        funcoes->actExcluirAtividade->trigger();
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir este registro?"));
        EXPECT_FALSE(funcoes->cdsAtividade.locate(QStringLiteral("Atividade"), QStringLiteral("Cotar preços")));
        // Only the chosen responsibility goes; the other four of Compras stay in the list.
        EXPECT_EQ(funcoes->cdsAtividade.recordCount(), 4);
    }
    clicaAba(funcoes->pgcFuncoes, funcoes->tabFuncao);
    // Estoque is used because nothing here ties a person or an ideal profile to it, so the single
    // question is all that stands before the deletion.
    ASSERT_TRUE(funcoes->cdsFuncao.locate(QStringLiteral("AreaAtividadeID"), estoque));
    ASSERT_TRUE(funcoes->actExcluirFuncao->isEnabled());
    {
        MensagemScript script;
        script.responde(true);
        funcoes->actExcluirFuncao->trigger();
        EXPECT_EQ(coluna(funcoes->cdsFuncao, QStringLiteral("Area")), (QStringList{"Compras", "Vendas"}));
    }
    gemeaIntacta();
}
