// The job subsystem's reports in the layout sweep.
#include "Varredura.h"

#include "jobs/carreira/RelatorioPromocao.h"
#include "jobs/carreira/RelatoriosPlanoCarreira.h"
#include "jobs/cha/ufrmRelatorioColetaCH.h"
#include "jobs/cha/ufrmRelatorioPreenchimentoCHR.h"
#include "jobs/relatorios/cargos/RelatorioPesquisaSalarial.h"
#include "jobs/relatorios/cargos/RelatorioCompatibilidadeCHR.h"
#include "jobs/relatorios/carreira/ufrmRelColaboradorSemPlanoCarreira.h"
#include "jobs/relatorios/cargos/uDescricaoCargo.h"
#include "jobs/relatorios/cargos/ufrmRelatorioFuncaoCHA.h"
#include "jobs/relatorios/carreira/ufrmRelatorioPlanoCarreiraAvanco.h"
#include "jobs/relatorios/carreira/ufrmRelatorioPlanoCarreiraSelecionados.h"
#include "jobs/relatorios/carreira/ufrmRelatorioVencimentoPlanoCarreira.h"
#include "jobs/relatorios/cargos/ufrmRelatorioResponsabilidadesColaborador.h"
#include "jobs/treinamento/ufrmRelVencimentoTreinamento.h"
#include "platform/report/Preview.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSqlRecord>

#include <memory>

namespace kvtest {

// Writes its rows first and then reads the names back by query, because ImprimeRelatorioPromocao
// takes plain strings and no ids. What reaches the pages is therefore what the database holds, not
// what texto answered.
platform::report::Document AvaliacaoDePromocao(Varredura& v)
{
    // A level of a long name of the session's job title requiring eight experiences of long
    // names; or a level and two experiences without names.
    auto& db = v.banco();
    // The level goes in before the experiences because its id is needed twice: for each link row
    // in the loop and for the queries that read the names back.
    const qint64 nivel = db.insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                              {{"TituloID", v.tituloSessao()},
                                               {"Titulo", v.texto(150, QStringLiteral("NÍVEL SÊNIOR "))},
                                               {"Ordem", 1}});
    // The Vazios pass still writes two experiences, so the criteria list handed to the report
    // holds two empty entries side by side and not just one.
    for (int i = 0; i < (v.vazios() ? 2 : 8); ++i) {
        // The number in the prefix tells the long names apart, from EXPERIÊNCIA 1 to EXPERIÊNCIA
        // 8. In the Vazios pass texto answers an empty string whatever the prefix, so the two rows
        // differ by id alone.
        const qint64 experiencia = db.insertReturningId(
            QStringLiteral("BaseExperiencia"), QStringLiteral("BaseExperienciaID"),
            {{"EmpresaID", v.empresaSessao()}, {"Experiencia", v.texto(150, QStringLiteral("EXPERIÊNCIA %1 ").arg(i + 1))}});
        db.insertReturningId(QStringLiteral("TituloPlanoCarreiraBE"), QStringLiteral("TituloPlanoCarreiraBEID"),
                             {{"TituloPlanoCarreiraID", nivel}, {"BaseExperienciaID", experiencia}});
    }
    // What the career-plan page passes: the title's and the level's names and the level's
    // experiences.
    const QString cargo = db.scalar(QStringLiteral("SELECT Titulo FROM Titulo WHERE TituloID = :t"), {{"t", v.tituloSessao()}}).toString();
    const QString plano =
        db.scalar(QStringLiteral("SELECT Titulo FROM TituloPlanoCarreira WHERE TituloPlanoCarreiraID = :n"), {{"n", nivel}}).toString();
    QStringList criterios;
    // Sorting by the id of the link row keeps the order of insertion as long as ids grow, so
    // experience 1 comes before experience 2. Without it the database could answer the rows in any
    // order.
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT b.Experiencia FROM TituloPlanoCarreiraBE be INNER JOIN BaseExperiencia b "
                                                         "ON b.BaseExperienciaID = be.BaseExperienciaID "
                                                         "WHERE be.TituloPlanoCarreiraID = :n ORDER BY be.TituloPlanoCarreiraBEID"),
                                          {{"n", nivel}}))
        criterios << r.value(0).toString();
    platform::ui::MensagemScript mensagens; // a box a report shows is recorded, never shown
    return paginas(ImprimeRelatorioPromocao(cargo, plano, criterios));
}

// The form gets the group id alone, so every item must hang from that group before the form is
// built. The long pass writes three knowledge items, nine specialist items and three skills; the
// empty pass writes one of each.
platform::report::Document ColetaDeCH(Varredura& v)
{
    // A group of the company with three knowledge items of long names, each with three
    // specialist items, and three skills; or one knowledge item and one skill without names.
    auto& db = v.banco();
    const qint64 grupo = db.insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                              {{"EmpresaID", v.empresaSessao()}, {"Nome", v.texto(50, QStringLiteral("GRUPO "))}});
    // One count drives both the outer and the inner loop, so specialist items grow with its
    // square: 3 x 3 = 9 in the long pass, labelled 1.1 to 3.3, and 1 x 1 = 1 in the empty one.
    // Raising it lengthens the report quickly.
    const int quantos = v.vazios() ? 1 : 3;
    for (int i = 0; i < quantos; ++i) {
        const qint64 conhecimento = db.insertReturningId(
            QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
            {{"EmpresaID", v.empresaSessao()}, {"GrupoCHAID", grupo}, {"Tipo", QStringLiteral("C")},
             {"Descricao", v.texto(150, QStringLiteral("CONHECIMENTO %1 ").arg(i + 1))}});
        for (int e = 0; e < quantos; ++e)
            db.insertReturningId(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                                 {{"EmpresaID", v.empresaSessao()}, {"GenericoCHAID", conhecimento},
                                  {"Descricao", v.texto(150, QStringLiteral("ESPECIALISTA %1.%2 ").arg(i + 1).arg(e + 1))}});
        // The skill shares the table and the group with the knowledge item and is told apart by
        // Tipo alone, H against C. No specialist items are written for it.
        db.insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                             {{"EmpresaID", v.empresaSessao()}, {"GrupoCHAID", grupo}, {"Tipo", QStringLiteral("H")},
                              {"Descricao", v.texto(150, QStringLiteral("HABILIDADE %1 ").arg(i + 1))}});
    }
    // Declared before the form so that it is already in place when the form is constructed, and is
    // destroyed after it, since locals go in reverse order.
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioColetaCH f(nullptr, grupo);
    // The pages are taken while the form is still alive: the returned document is built before the
    // locals are destroyed.
    return paginas(f.previa());
}

platform::report::Document PreenchimentoDeCHR(Varredura& v)
{
    // A blank form: only the company's logo and the footer lines change.
    (void)v;
    platform::ui::MensagemScript mensagens;
    // The form takes no id and nothing is written for it. The two passes still differ, because the
    // fixture has already filled the company and the footer settings for the pass when this
    // routine runs.
    TfrmRelatorioPreenchimentoCHR f;
    return paginas(f.previa());
}


platform::report::Document VencimentoDeTreinamentos(Varredura& v)
{
    // A training of a hundred years (the longest status) with a title as long as a course
    // record's, renewed long ago by one person and yesterday by another; or with a short
    // title, course records without one and one renewal date missing.
    auto& db = v.banco();
    // The title is chosen by hand because texto would answer an empty string in the Vazios pass.
    // The training keeps the name NR there, while the course records below really have no title.
    const qint64 treinamento = db.insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                                    {{"EmpresaID", v.empresaSessao()},
                                                     {"Titulo", v.vazios() ? QStringLiteral("NR") : v.texto(300, QStringLiteral("NR-10 "))},
                                                     {"Concluido", 0},
                                                     {"Validade", 100},
                                                     {"TipoValidade", QStringLiteral("A")}});
    // Only the first date goes through data(), so it turns null in the Vazios pass. The second is
    // a fixed date in both passes, which leaves one dated record beside the undated one.
    const std::pair<int, QDate> cursos[] = {{v.pessoaContratada(), v.data(QDate(1920, 1, 1))},
                                            {v.outraContratada(), QDate(2026, 3, 9)}};
    // A missing date is bound as a null variant that still carries the date type, so the column
    // receives SQL NULL. The validity test is what turns the null QDate from data() into that
    // variant.
    for (const auto& [pessoa, renovacao] : cursos)
        db.insertReturningId(QStringLiteral("ColaboradorCursos"), QStringLiteral("ColaboradorCursosID"),
                             {{"ColaboradorID", pessoa},
                              {"TreinamentoID", treinamento},
                              {"Titulo", v.texto(150, QStringLiteral("NR-10 "))},
                              {"Situacao", QStringLiteral("Concluído")},
                              {"DataRenovacao", renovacao.isValid() ? QVariant(renovacao) : QVariant(QMetaType(QMetaType::QDate))}});
    platform::ui::MensagemScript mensagens; // a box a report shows is recorded, never shown
    TfrmRelVencimentoTreinamento f;
    // The filters are set before the click handler is called, because that call is what runs the
    // report. Expired, expiring and not yet expired trainings are all asked for, so that neither
    // person is left out by a filter.
    f.ckVencidas->setChecked(true);
    f.ckVencendo->setChecked(true);
    f.rbTodasNaoVencidas->setChecked(true);
    f.btnGerarRelatorioClick();
    // A run that shows no preview answers an empty document, so the calls below never go through a
    // null pointer.
    if (!f.previa())
        return platform::report::Document();
    // The pointer takes ownership of the preview window and deletes it on return. The document is
    // copied into the return value before that happens, and the window goes before the form
    // because it was declared later.
    std::unique_ptr<platform::report::PreviewWindow> previa(f.previa());
    return previa->document();
}

namespace {

// A function with every list as long as its columns allow (several rows each, knowledge
// items with specialist items), or one with nothing but its name.
qint64 FuncaoCompleta(Varredura& v)
{
    auto& db = v.banco();
    // The family and the function take their names from nome, which is never empty, so both have a
    // name in either pass. The objective below uses texto and does become empty.
    const qint64 familia = db.insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                {{"EmpresaID", v.empresaSessao()}, {"Codigo", QStringLiteral("FAM")},
                                                 {"Familia", v.nome(120, QStringLiteral("Família "))}});
    const qint64 funcao = db.insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                               {{"EmpresaID", v.empresaSessao()}, {"FamiliaID", familia},
                                                {"Area", v.nome(500, QStringLiteral("Função "))},
                                                {"Objetivo", v.texto(500, QStringLiteral("OBJETIVO "))}});
    // The empty pass stops here, with the family and the function written and no list rows at all.
    // Callers that copy the lists of this function with insert-select then copy zero rows, without
    // a test of their own.
    if (v.vazios())
        return funcao;
    const qint64 grupo = db.insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                              {{"EmpresaID", v.empresaSessao()}, {"Nome", v.texto(50)}});
    // Four rounds of one knowledge item and one skill make eight generic items. With three
    // specialist items under each knowledge item, the function ends up with twelve of those.
    for (int i = 0; i < 4; ++i) {
        for (const char* tipo : {"C", "H"}) {
            const qint64 item = db.insertReturningId(
                QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                {{"EmpresaID", v.empresaSessao()}, {"GrupoCHAID", grupo}, {"Tipo", QString::fromLatin1(tipo)},
                 {"Descricao", v.texto(500, QStringLiteral("%1 %2 ").arg(QLatin1String(tipo)).arg(i))}});
            // The id of this link row is kept because the specialist choices below refer to the
            // link between function and item, not to the item itself.
            const qint64 ligacao = db.insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"),
                                                        QStringLiteral("AreaAtividadeCHAGenericoID"),
                                                        {{"AreaAtividadeID", funcao}, {"GenericoCHAID", item}});
            // Skills get no specialist items, so the round ends here for them. The first character
            // is compared because comparing the pointers would not compare the text.
            if (*tipo == 'H')
                continue;
            for (int e = 0; e < 3; ++e) {
                // Each specialist item needs two rows: this one places it under the knowledge
                // item, and the insert that follows attaches it to the function through the link
                // row. The second needs the id that the first answers.
                const qint64 especialista = db.insertReturningId(
                    QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                    {{"EmpresaID", v.empresaSessao()}, {"GenericoCHAID", item},
                     {"Descricao", v.texto(500, QStringLiteral("ESPECIALISTA %1.%2 ").arg(i).arg(e))}});
                db.execute(QStringLiteral("INSERT INTO AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID, "
                                          "EspecialistaCHAID) VALUES (:l, :e)"),
                           {{"l", ligacao}, {"e", especialista}});
            }
        }
    }
    // One row for each list of the function: table, key column, text column, text length and,
    // where the table has one, the Tipo. The key is spelled out because it does not always follow
    // the table name, as with AreaAtividadeResultadoE and AreaAtividadeResultadoID. Contacts
    // appear twice, once with E and once with I. A further list is added by adding a row.
    const struct {
        const char* tabela;
        const char* chave;
        const char* coluna;
        int tamanho;
        const char* tipo;
    } listas[] = {{"Atividade", "AtividadeID", "Atividade", 1000, nullptr},
                  {"AreaAtividadeResultadoE", "AreaAtividadeResultadoID", "ResultadoEsperado", 500, nullptr},
                  {"AreaAtividadeRecurso", "AreaAtividadeRecursoID", "RecursoNecessario", 350, nullptr},
                  {"AreaAtividadeDesafios", "AreaAtividadeDesafiosID", "PrincipaisDesafios", 500, nullptr},
                  {"AreaAtividadeContato", "AreaAtividadeContatoID", "ContatoExigido", 350, "E"},
                  {"AreaAtividadeContato", "AreaAtividadeContatoID", "ContatoExigido", 350, "I"}};
    // Six entries of four rows each give 24 inserts, eight of them in the contact table. The texts
    // start with the column name and the row number, such as "Atividade 0 ", which shows where a
    // text on a page came from.
    for (const auto& l : listas)
        for (int i = 0; i < 4; ++i) {
            platform::db::Params p{{QStringLiteral("AreaAtividadeID"), funcao},
                                   {QLatin1String(l.coluna), v.texto(l.tamanho, QStringLiteral("%1 %2 ").arg(QLatin1String(l.coluna)).arg(i))}};
            // Tipo is added only where the entry names one, so the statement for the other tables
            // never mentions that column.
            if (l.tipo)
                p.insert(QStringLiteral("Tipo"), QLatin1String(l.tipo));
            db.insertReturningId(QLatin1String(l.tabela), QLatin1String(l.chave), p);
        }
    return funcao;
}

// Shared by the two function reports: both get the same data and the same form, and tipo alone
// decides which one the form produces. The function is written first because the form receives its
// id on construction.
platform::report::Document RelatorioDaFuncao(Varredura& v, int tipo)
{
    const qint64 funcao = FuncaoCompleta(v);
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioFuncaoCHA relatorio(nullptr, funcao, tipo, v.empresaSessao());
    // The preview is owned here and deleted on return, after its document has been copied into the
    // result.
    std::unique_ptr<platform::report::PreviewWindow> previa(relatorio.previa());
    return previa->document();
}

} // namespace

platform::report::Document RelatorioDeFuncao(Varredura& v)
{
    // The same routine with tipo 2 gives RelatorioDeResponsabilidade, so a change in the data of
    // FuncaoCompleta reaches both reports.
    return RelatorioDaFuncao(v, 1);
}

platform::report::Document RelatorioDeResponsabilidade(Varredura& v)
{
    return RelatorioDaFuncao(v, 2);
}

// Nothing is written to the database: the report takes its data as a structure, filled here in
// memory. The logo is passed by hand for the same reason and is a null image in the Vazios pass.
platform::report::Document PesquisaSalarial(Varredura& v)
{
    // Six job titles of long names with four levels each at the largest amounts, and twelve
    // benefits of long names; or one title with one level of zero pay and one benefit.
    DadosPesquisaSalarial dados;
    const int cargos = v.vazios() ? 1 : 6;
    const int niveis = v.vazios() ? 1 : 4;
    for (int c = 0; c < cargos; ++c) {
        CargoPesquisaSalarial cargo{v.texto(120, QStringLiteral("CARGO %1 ").arg(c + 1)), {}};
        // Counts from 1 because n is also stored as the number of the level. The long pass gives 6
        // x 4 = 24 levels with four amounts each, 96 in all. The level name stays filled in both
        // passes.
        for (int n = 1; n <= niveis; ++n)
            cargo.Niveis.append({n, QStringLiteral("Nivel %1").arg(n), v.valor(), v.valor(), v.valor(), v.valor()});
        dados.Cargos.append(cargo);
    }
    for (int b = 0; b < (v.vazios() ? 1 : 12); ++b)
        dados.Beneficios.append({v.texto(150, QStringLiteral("BENEFÍCIO %1 ").arg(b + 1)), v.vazios() ? 0 : 100});
    return RelatorioPesquisaSalarial(v.logo(), dados)->generate();
}

platform::report::Document CompatibilidadeCHR(Varredura& v)
{
    // Built from values: long function and item names, scores with three figures, every
    // section and the course list, over more than one page.
    DadosCompatibilidadeCHR d;
    d.Nome = v.nome(300, QStringLiteral("Colaborador "));
    // Set in both passes, so the course section is asked for even when its texts are empty.
    d.ComCursos = true;
    // The counts do not depend on the pass: three functions, each with four knowledge items of two
    // specialist items, four skills and four responsibilities. The empty pass thus lays out the
    // same number of entries with empty texts.
    for (int f = 0; f < 3; ++f) {
        FuncaoCHR funcao;
        funcao.Area = v.texto(500, QStringLiteral("FUNÇÃO %1 ").arg(f));
        // The third score is absent for the first function and -1 for the other two, so both an
        // empty optional and a negative value reach the report. Each branch names
        // std::optional<double> because the two sides of the conditional must agree on a type.
        funcao.Opcoes = {100.0, 50.0, f == 0 ? std::optional<double>() : std::optional<double>(-1.0)};
        for (int i = 0; i < 4; ++i) {
            // The flags are mixed on purpose within one list: items 0 and 2 are true, 1 and 3
            // false, and of the two specialist items under each only the first is true. Skills are
            // true for item 1 alone and responsibilities for all but item 1, so each list shows
            // both states.
            ItemCHR item{v.texto(500, QStringLiteral("CONHECIMENTO %1 ").arg(i)), i % 2 == 0, {}};
            for (int e = 0; e < 2; ++e)
                item.Especialistas.append({v.texto(500, QStringLiteral("ESPECIALISTA %1.%2 ").arg(i).arg(e)), e == 0, {}});
            funcao.Conhecimentos << item;
            funcao.Habilidades.append({v.texto(500, QStringLiteral("HABILIDADE %1 ").arg(i)), i == 1, {}});
            funcao.Responsabilidades.append({v.texto(1000, QStringLiteral("RESPONSABILIDADE %1 ").arg(i)), i != 1, {}});
        }
        d.Funcoes << funcao;
    }
    // In the Vazios pass the status is an empty string and the figure an invalid variant rather
    // than zero, so the columns have no value to print. The long figure has a decimal part.
    for (int c = 0; c < 3; ++c)
        d.Cursos.append({v.texto(150, QStringLiteral("CURSO %1 ").arg(c)), v.vazios() ? QString() : QStringLiteral("Em Andamento"),
                         v.texto(150, QStringLiteral("CATEGORIA %1 ").arg(c)), v.vazios() ? QVariant() : QVariant(123456.5)});
    return RelatorioCompatibilidadeCHR(v.logo(), d)->generate();
}

namespace {

// Three levels of the session's title with long names, large pays and long month counts (or
// nameless levels without pays), the first two people of the session hired on the lowest
// and on no level, with a change of level each; answers the levels, lowest first.
QList<qint64> NiveisDoTitulo(Varredura& v)
{
    auto& db = v.banco();
    QList<qint64> niveis;
    // The loop counts down, so the first id in the list belongs to Ordem 3, the second to Ordem 2
    // and the last to Ordem 1. The callers and the updates below rely on that position when they
    // use first() or index 1, so changing the direction would move people to another level.
    for (int ordem = 3; ordem >= 1; --ordem)
        niveis << db.insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                       {{"TituloID", v.tituloSessao()},
                                        {"Titulo", v.texto(300, QStringLiteral("NÍVEL %1 ").arg(ordem))},
                                        {"Ordem", ordem},
                                        {"Mes", v.vazios() ? 0 : 9999},
                                        {"MesFim", v.vazios() ? 0 : 9999},
                                        {"SalarioInicio", v.valor().toDatabase()},
                                        {"SalarioFim", v.valor().toDatabase()}});
    db.execute(QStringLiteral("update Titulo set Titulo = :t where TituloID = :id"),
               {{"t", v.nome(120, QStringLiteral("Cargo "))}, {"id", v.tituloSessao()}});
    // The first person is placed on the first level of the list. The update of the second person
    // leaves the level column untouched, which is what gives the reports somebody without a level.
    db.execute(QStringLiteral("update Colaborador set TituloID = :t, Nome = :n, TituloPlanoCarreiraID = :p where ColaboradorID = :c"),
               {{"t", v.tituloSessao()}, {"n", v.nome(250, QStringLiteral("Ana "))}, {"p", niveis.first()}, {"c", v.pessoaContratada()}});
    db.execute(QStringLiteral("update Colaborador set TituloID = :t, Nome = :n where ColaboradorID = :c"),
               {{"t", v.tituloSessao()}, {"n", v.nome(250, QStringLiteral("Bruno "))}, {"c", v.outraContratada()}});
    // Changes every employment period of the two people, not just the latest, so whichever period
    // a report reads has the salary of the pass.
    db.execute(QStringLiteral("update ColaboradorAdmissaoRescisao set Salario = :s where ColaboradorID in (:a, :b)"),
               {{"s", v.valor().toDatabase()}, {"a", v.pessoaContratada()}, {"b", v.outraContratada()}});
    // The highest period id stands for the latest period of the person, and the change of level is
    // attached to it.
    for (int pessoa : {v.pessoaContratada(), v.outraContratada()}) {
        const QVariant periodo = db.scalar(QStringLiteral("select max(ColaboradorAdmissaoRescisaoID) from ColaboradorAdmissaoRescisao "
                                                          "where ColaboradorID = :c"),
                                           {{"c", pessoa}});
        // The title is the same on both sides, so only the level changes: from Ordem 2, at index
        // 1, to Ordem 3, at index 0. The second person gets this record too, although the level
        // column of that person is not set here.
        db.insertReturningId(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
                             {{"EmpresaID", v.empresaSessao()}, {"ColaboradorID", pessoa}, {"ColaboradorAdmissaoRescisaoID", periodo},
                              {"Motivo", QStringLiteral("O")}, {"DataReajuste", QDate(2026, 1, 10)},
                              {"TituloIDDe", v.tituloSessao()}, {"TituloIDPara", v.tituloSessao()},
                              {"TituloPlanoCarreiraIDDe", niveis[1]}, {"TituloPlanoCarreiraIDPara", niveis.first()}});
    }
    return niveis;
}

} // namespace

platform::report::Document DetalheDoPlanoDeCarreira(Varredura& v)
{
    // The title's levels, a function of long lists linked to the lowest level with every
    // item chosen; or nameless levels and a function chosen with nothing.
    auto& db = v.banco();
    const QList<qint64> niveis = NiveisDoTitulo(v);
    const qint64 funcao = FuncaoCompleta(v);
    // Needs the results of both helpers: the function is tied to the title and, within it, to the
    // first level in the list. The three inserts that follow hang the chosen items on this link.
    const qint64 ligacao = db.insertReturningId(QStringLiteral("TituloAreaAtividade"), QStringLiteral("TituloAreaAtividadeID"),
                                                {{"TituloID", v.tituloSessao()}, {"AreaAtividadeID", funcao},
                                                 {"TituloPlanoCarreiraID", niveis.first()}});
    // Chooses everything the function has by copying ids. With the rows of FuncaoCompleta that is
    // four activities here, then eight generic items and twelve specialist items below; in the
    // Vazios pass each select finds nothing and the link stays bare.
    db.execute(QStringLiteral("insert into TituloAreaAtividadeAtividade (TituloAreaAtividadeID, AtividadeID) "
                              "select :l, AtividadeID from Atividade where AreaAtividadeID = :f"),
               {{"l", ligacao}, {"f", funcao}});
    db.execute(QStringLiteral("insert into TAAAACHAGenerico (AreaAtividadeCHAGenericoID, TituloAreaAtividadeID) "
                              "select AreaAtividadeCHAGenericoID, :l from AreaAtividadeCHAGenerico where AreaAtividadeID = :f"),
               {{"l", ligacao}, {"f", funcao}});
    // The join is needed because a specialist link row carries only the id of its generic link,
    // and the function is known one table further up.
    db.execute(QStringLiteral("insert into TAAAACHAEspecialista (AreaAtividadeCHAEspecialistaID, TituloAreaAtividadeID) "
                              "select e.AreaAtividadeCHAEspecialistaID, :l from AreaAtividadeCHAEspecialista e "
                              "inner join AreaAtividadeCHAGenerico g on g.AreaAtividadeCHAGenericoID = e.AreaAtividadeCHAGenericoID "
                              "where g.AreaAtividadeID = :f"),
               {{"l", ligacao}, {"f", funcao}});
    // FuncaoCompleta creates a family of its own, so the title is moved to it. Otherwise the title
    // and its function would belong to different families.
    db.execute(QStringLiteral("update Titulo set FamiliaID = (select FamiliaID from AreaAtividade where AreaAtividadeID = :f) "
                              "where TituloID = :t"),
               {{"f", funcao}, {"t", v.tituloSessao()}});
    platform::ui::MensagemScript mensagens; // a box a report shows is recorded, never shown
    TfrmRelatorioPlanoCarreiraSelecionados impressao(nullptr, {v.tituloSessao()}, {}, true);
    return paginas(impressao.previa());
}

platform::report::Document SemPlanoDeCarreira(Varredura& v)
{
    auto& db = v.banco();
    NiveisDoTitulo(v);
    // The photo goes to the second person, the one NiveisDoTitulo leaves without a level, because
    // this report is about people without a career plan. The empty pass writes a typed null, which
    // clears the column.
    db.execute(QStringLiteral("update Colaborador set Foto = :f where ColaboradorID = :c"),
               {{"f", v.vazios() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(v.logoJpeg())}, {"c", v.outraContratada()}});
    // Read only after all the updates above, since the report is built from these loaded values.
    // The static Relatorio is called directly, so no form is created.
    const auto pessoas = carreira::PessoasSemPlanoCarreira(db, v.empresaSessao());
    return TfrmRelColaboradorSemPlanoCarreira::Relatorio(pessoas, carreira::CarregaNiveis(db, v.empresaSessao()),
                                                         v.texto(150, QStringLiteral("EQUIPE ")), v.logo())
        ->generate();
}

platform::report::Document VencimentoDoPlanoDeCarreira(Varredura& v)
{
    auto& db = v.banco();
    NiveisDoTitulo(v);
    // The same rows go both to the loading of the people and to the period filter, so the two work
    // on one reading of the data.
    const auto linhas = hosted::vw_VencimentoPlanoCarreira(db, v.empresaSessao());
    const auto pessoas = carreira::PessoasDoVencimento(db, v.empresaSessao(), linhas);
    // The period is as wide as possible so that the filter drops no dated row: even 9999 months
    // after 2026, some 833 years, falls in 2859. The reference moment is fixed, with a null time
    // that QDateTime takes as midnight, so the pages do not depend on the day of the run.
    return TfrmRelatorioVencimentoPlanoCarreira::Relatorio(
               carreira::VencimentosNoPeriodo(linhas, pessoas, QDate(1900, 1, 1), QDate(9999, 12, 31), QDateTime(QDate(2026, 3, 10), QTime())),
               v.logo())
        ->generate();
}

platform::report::Document AvancoDoPlanoDeCarreira(Varredura& v)
{
    auto& db = v.banco();
    NiveisDoTitulo(v);
    // Gives the second person a level too, so that both people in the list below have one. It must
    // come after NiveisDoTitulo, which creates the levels; the smallest id is the first one
    // inserted, the same level the first person has if the title had none before.
    db.execute(QStringLiteral("update Colaborador set TituloPlanoCarreiraID = (select min(TituloPlanoCarreiraID) from TituloPlanoCarreira "
                              "where TituloID = :t) where ColaboradorID = :c"),
               {{"t", v.tituloSessao()}, {"c", v.outraContratada()}});
    const auto pessoas = carreira::PessoasDoAvanco(db, v.empresaSessao(), 0, {v.pessoaContratada(), v.outraContratada()});
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30));
    // The label and the text are dropped together in the Vazios pass. Joining the label to an
    // empty texto would leave "Equipe: " with nothing after it.
    return TfrmRelatorioPlanoCarreiraAvanco::rpPlanoCarreiraAvanco(carreira::LinhasAvanco(db, v.empresaSessao(), pessoas, agora), v.logo(),
                                                                  v.vazios() ? QString() : QStringLiteral("Equipe: ") + v.texto(150))
        ->generate();
}

namespace {

// A function of the session's family with a long name and objective, for the pass.
qint64 funcaoDaVarredura(Varredura& v)
{
    auto& db = v.banco();
    // Uses the family the title already has instead of creating one, so the function and the title
    // agree without a later update. The title must therefore have its family when this is called.
    const qint64 familia = db.scalar(QStringLiteral("SELECT FamiliaID FROM Titulo WHERE TituloID = :t"), {{"t", v.tituloSessao()}}).toLongLong();
    return db.insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                {{"EmpresaID", v.empresaSessao()},
                                 {"FamiliaID", familia},
                                 {"Area", v.vazios() ? QStringLiteral("Função") : v.texto(500, QStringLiteral("FUNÇÃO "))},
                                 {"Objetivo", v.texto(500, QStringLiteral("OBJETIVO "))}});
}

// Answers a new generic item of the given tipo, under a new group made for each call, so four
// calls leave four groups of the same name. The description is never empty: "C item" is kept as it
// is in the Vazios pass and becomes "C ITEM " followed by long text in the other.
qint64 itemDaVarredura(Varredura& v, const char* tipo, const QString& inicio)
{
    auto& db = v.banco();
    const qint64 grupo = db.insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                              {{"EmpresaID", v.empresaSessao()}, {"Nome", QStringLiteral("Grupo")}});
    return db.insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                                {{"EmpresaID", v.empresaSessao()},
                                 {"GrupoCHAID", grupo},
                                 {"Descricao", v.vazios() ? inicio : v.texto(500, inicio.toUpper() + QLatin1Char(' '))},
                                 {"Tipo", QString::fromLatin1(tipo)}});
}

// The description is filled in both passes: E0 and E1 for n = 0 and 1 in the Vazios pass, up to
// 200 characters otherwise. The row belongs to generico, which must already exist; linking it to a
// person or a function is left to the caller.
qint64 especialistaDaVarredura(Varredura& v, qint64 generico, int n)
{
    return v.banco().insertReturningId(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                                       {{"EmpresaID", v.empresaSessao()},
                                        {"GenericoCHAID", generico},
                                        {"Descricao", v.vazios() ? QStringLiteral("E%1").arg(n) : v.texto(200, QStringLiteral("ESPECIALISTA %1 ").arg(n))}});
}

} // namespace

platform::report::Document ResponsabilidadesDoColaborador(Varredura& v)
{
    // The hired person with a photo, a function of a long name with long responsibilities,
    // knowledge items with specialist items and skills; or short texts and no photo.
    auto& db = v.banco();
    const int pessoa = v.pessoaContratada();
    // The report refuses a person without job title: the empty pass keeps the title.
    db.execute(QStringLiteral("UPDATE Colaborador SET Nome = :n, Foto = :f, DataNascimento = :d, TituloID = :t WHERE ColaboradorID = :c"),
               {{"n", v.nome(250, QStringLiteral("Pessoa"))}, {"f", v.logoJpeg()}, {"d", v.data(QDate(1980, 1, 2))},
                {"t", v.tituloSessao()}, {"c", pessoa}});
    // Comes after the update above, though it depends only on the family of the title and not on
    // the person. Its id is then used for the person's area and for each responsibility.
    const qint64 funcao = funcaoDaVarredura(v);
    db.execute(QStringLiteral("INSERT INTO ColaboradorArea (ColaboradorID, EmpresaID, AreaAtividadeID) VALUES (:c, :e, :f)"),
               {{"c", pessoa}, {"e", v.empresaSessao()}, {"f", funcao}});
    // Each responsibility is written twice: as an activity of the function and as one held by the
    // person. The three rows exist in the Vazios pass as well, with empty texts.
    for (int i = 0; i < 3; ++i) {
        const qint64 a = db.insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                                              {{"AreaAtividadeID", funcao}, {"Atividade", v.texto(1000, QStringLiteral("ATIVIDADE %1 ").arg(i))}});
        db.execute(QStringLiteral("INSERT INTO ColaboradorAtividade (ColaboradorID, AreaAtividadeID, AtividadeID) VALUES (:c, :f, :a)"),
                   {{"c", pessoa}, {"f", funcao}, {"a", a}});
    }
    // Two knowledge items and two skills. In the Vazios pass the two of a kind have the same
    // description, so the report meets equal names with different ids.
    for (const char* tipo : {"C", "C", "H", "H"}) {
        const qint64 g = itemDaVarredura(v, tipo, QString::fromLatin1(tipo) + QStringLiteral(" item"));
        const qint64 possui = db.insertReturningId(QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorCHAGenericoID"),
                                                   {{"ColaboradorID", pessoa}, {"GenericoCHAID", g}});
        // Only knowledge items receive specialist items, two each and in both passes. They hang on
        // the row that says the person has the item, so that row is inserted first.
        if (*tipo == 'C')
            for (int n = 0; n < 2; ++n)
                db.execute(QStringLiteral("INSERT INTO ColaboradorCHAEspecialista (ColaboradorCHAGenericoID, EspecialistaCHAID) VALUES (:g, :e)"),
                           {{"g", possui}, {"e", especialistaDaVarredura(v, g, n)}});
    }
    // The data is loaded with a fixed reference date, so anything worked out from it, with a birth
    // date of 1980 in the long pass, gives the same pages on every run.
    const responsabilidades::Dados dados = responsabilidades::Carrega(db, v.empresaSessao(), pessoa, {}, QDate(2026, 3, 10));
    return TfrmRelatorioResponsabilidadesColaborador::rvpResponsabilidadesColaborador(dados, v.logo())->generate();
}

platform::report::Document DescricaoDeCargo(Varredura& v)
{
    // A level of the session's title with a function of long texts, its responsibilities,
    // knowledge, specialist and skill choices, teams, reporting titles, education, experience
    // and trainings of long names; or the same rows with short texts and nothing optional.
    auto& db = v.banco();
    const int e = v.empresaSessao();
    const qint64 titulo = v.tituloSessao();
    // The name is given by hand because texto would leave the title without one in the Vazios
    // pass. Code, revision and revision date are optional and do become empty there.
    db.execute(QStringLiteral("UPDATE Titulo SET Titulo = :n, Codigo = :c, Revisao = :r, DataUltimaRevisao = :d WHERE TituloID = :t"),
               {{"n", v.vazios() ? QStringLiteral("Cargo") : v.texto(120, QStringLiteral("CARGO "))},
                {"c", v.texto(15)},
                {"r", v.texto(10)},
                {"d", v.data(QDate(2025, 12, 1))},
                {"t", titulo}});
    const qint64 nivel = db.insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                              {{"TituloID", titulo}, {"Titulo", QStringLiteral("Nível 1")}, {"Ordem", 1}});
    const qint64 funcao = funcaoDaVarredura(v);
    // Every choice of activity, knowledge and specialist item below refers to this link, which
    // ties the function to the title at the level just created.
    const qint64 link = db.insertReturningId(QStringLiteral("TituloAreaAtividade"), QStringLiteral("TituloAreaAtividadeID"),
                                             {{"TituloID", titulo}, {"AreaAtividadeID", funcao}, {"TituloPlanoCarreiraID", nivel}});
    for (int i = 0; i < 4; ++i) {
        const qint64 a = db.insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                                              {{"AreaAtividadeID", funcao}, {"Atividade", v.texto(1000, QStringLiteral("ATIVIDADE %1 ").arg(i))}});
        db.execute(QStringLiteral("INSERT INTO TituloAreaAtividadeAtividade (TituloAreaAtividadeID, AtividadeID) VALUES (:l, :a)"),
                   {{"l", link}, {"a", a}});
    }
    // Each item takes three steps: the item itself, its requirement by the function and its choice
    // for the title. The last refers to the requirement row, not to the item, so the order cannot
    // change.
    for (const char* tipo : {"C", "C", "H"}) {
        const qint64 g = itemDaVarredura(v, tipo, QString::fromLatin1(tipo) + QStringLiteral(" item"));
        const qint64 exige = db.insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"), QStringLiteral("AreaAtividadeCHAGenericoID"),
                                                  {{"AreaAtividadeID", funcao}, {"GenericoCHAID", g}});
        db.execute(QStringLiteral("INSERT INTO TAAAACHAGenerico (AreaAtividadeCHAGenericoID, TituloAreaAtividadeID) VALUES (:g, :l)"),
                   {{"g", exige}, {"l", link}});
        // Unlike the person's report above, the empty pass has no specialist items, which leaves
        // knowledge items with nothing under them. The long pass adds 2 x 3 = 6, each again
        // written as item, requirement and choice.
        if (*tipo == 'C' && !v.vazios())
            for (int n = 0; n < 3; ++n) {
                const qint64 ae = db.insertReturningId(QStringLiteral("AreaAtividadeCHAEspecialista"),
                                                       QStringLiteral("AreaAtividadeCHAEspecialistaID"),
                                                       {{"AreaAtividadeCHAGenericoID", exige}, {"EspecialistaCHAID", especialistaDaVarredura(v, g, n)}});
                db.execute(QStringLiteral("INSERT INTO TAAAACHAEspecialista (AreaAtividadeCHAEspecialistaID, TituloAreaAtividadeID) "
                                          "VALUES (:e, :l)"),
                           {{"e", ae}, {"l", link}});
            }
    }
    // Teams, reporting titles, education, experience and training are left out altogether in the
    // Vazios pass, so these parts of the report have no rows rather than rows with empty texts.
    if (!v.vazios()) {
        for (int i = 0; i < 3; ++i) {
            const qint64 eq = db.insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                                   {{"EmpresaID", e}, {"Nome", v.texto(150, QStringLiteral("EQUIPE %1 ").arg(i))}});
            db.execute(QStringLiteral("INSERT INTO EquipeTitulo (EquipeID, TituloID) VALUES (:e, :t)"), {{"e", eq}, {"t", titulo}});
            // The superior is a new title in the same family as the described one; the family id
            // is passed on as the query answers it. Each of the three rounds adds one team and one
            // superior.
            const qint64 outro = db.insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                                      {{"EmpresaID", e},
                                                       {"FamiliaID", db.scalar(QStringLiteral("SELECT FamiliaID FROM Titulo WHERE TituloID = :t"), {{"t", titulo}})},
                                                       {"Titulo", v.texto(120, QStringLiteral("CHEFE %1 ").arg(i))}});
            db.execute(QStringLiteral("INSERT INTO TituloReporte (TituloID, TituloIDReporte) VALUES (:t, :r)"), {{"t", titulo}, {"r", outro}});
        }
        const qint64 cat = db.insertReturningId(QStringLiteral("Categoria"), QStringLiteral("CategoriaID"),
                                                {{"EmpresaID", e}, {"Titulo", v.texto(150, QStringLiteral("GRADUAÇÃO "))}, {"Tipo", "C"}});
        db.execute(QStringLiteral("INSERT INTO TituloPlanoCarreiraInstrucao (TituloPlanoCarreiraID, CategoriaID, Status) VALUES (:n, :c, 'Incompleto')"),
                   {{"n", nivel}, {"c", cat}});
        const qint64 be = db.insertReturningId(QStringLiteral("BaseExperiencia"), QStringLiteral("BaseExperienciaID"),
                                               {{"EmpresaID", e}, {"Experiencia", v.texto(200, QStringLiteral("EXPERIÊNCIA "))}});
        db.execute(QStringLiteral("INSERT INTO TituloPlanoCarreiraBE (TituloPlanoCarreiraID, BaseExperienciaID) VALUES (:n, :b)"),
                   {{"n", nivel}, {"b", be}});
        const qint64 tr = db.insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                               {{"EmpresaID", e}, {"Titulo", v.texto(300, QStringLiteral("TREINAMENTO "))}});
        db.execute(QStringLiteral("INSERT INTO TituloPlanoCarreiraTreinamento (TituloPlanoCarreiraID, TreinamentoID) VALUES (:n, :t)"),
                   {{"n", nivel}, {"t", tr}});
    }
    // Loaded by the level and not by the title, and only after every insert, because the report
    // prints from this structure. The fixed date keeps the pages equal from one day to the next.
    const auto dados = CarregaDescricaoCargo(db, e, nivel, QDate(2026, 3, 10));
    return RelatorioDescricaoCargo(v.logo(), *dados)->generate();
}

} // namespace kvtest
