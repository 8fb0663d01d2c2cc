/*
 * Reads a company's career plans into tables keyed by parent id and lays them out as a nested
 * report. CarregaDetalhePlanoCarreira fills the DetalhePlanoCarreira, and
 * RelatorioDetalhePlanoCarreira copies it and gives each nested section a function that looks up
 * its rows by an id in an enclosing row. The two halves meet by position: the values appended by
 * the loader must keep the order of the field names listed in the report. The last two functions
 * serve the choice of titles and families that have a plan.
 */
#include "RelatorioPlanoCarreira.h"

#include "platform/Money.h"
#include "profiles/uOrdemNomes.h"
#include "platform/report/BandReport.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>

using platform::Money;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Overflow;
using platform::report::RowList;
using platform::report::RowSource;
using platform::report::Section;
using platform::report::TextStyle;

namespace carreira {

namespace {

// Rows sorted by one text column in Portuguese order (stable).
void ordenaRelatorioPlanoCarreira(QList<QVariantList>& linhas, int coluna)
{
    // Locale order puts "Água" before "Banco"; comparing character codes would put it after
    // "Zelador". Rows that compare equal keep the order in which they were read.
    const QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantList& a, const QVariantList& b) {
        return portugues.compare(a[coluna].toString(), b[coluna].toString()) < 0;
    });
}

// Sorts each group in place. The coluna passed must be the text column of that table: 1 where an
// id comes first, 0 where the text stands alone.
template <class Chave>
void ordenaTodas(QHash<Chave, QList<QVariantList>>& grupos, int coluna)
{
    for (auto it = grupos.begin(); it != grupos.end(); ++it)
        ordenaRelatorioPlanoCarreira(it.value(), coluna);
}

// A value that gives no Money falls back to a default Money, so the pay columns always print an
// amount after "R$ ".
QString moeda(const QVariant& v)
{
    return QStringLiteral("R$ ") + Money::fromDatabase(v).value_or(Money()).format();
}

} // namespace

DetalhePlanoCarreira CarregaDetalhePlanoCarreira(platform::db::Database& db, qint64 EmpresaID, const QList<qint64>& Titulos,
                                                 const OpcoesDetalhePlano& Opcoes)
{
    DetalhePlanoCarreira d;
    const platform::db::Params empresa{{QStringLiteral("EmpresaID"), EmpresaID}};
    // A set makes the test per row quick, and an id given twice in Titulos still yields one title.
    const QSet<qint64> escolhidos(Titulos.cbegin(), Titulos.cend());

    QList<QVariantList> titulos;
    QHash<qint64, QString> familias;
    // Each statement's rows are read whole before the next runs: on PostgreSQL a query object
    // released after another statement ran would take that statement's pending rows.
    for (const QSqlRecord& q : db.records(QStringLiteral("select t.TituloID, t.Titulo, f.Familia from Titulo t "
                                          "left join Familia f on f.FamiliaID = t.FamiliaID where t.EmpresaID = :EmpresaID"),
                           empresa)) {
        const qint64 id = q.value(0).toLongLong();
        // The statement reads all the company's titles and the choice is made here. A chosen id
        // that belongs to another company never appears in the result, so it is dropped.
        if (!escolhidos.contains(id))
            continue;
        titulos.append({id, q.value(1).toString()});
        familias.insert(id, q.value(2).toString());
    }
    ordenaRelatorioPlanoCarreira(titulos, 1);
    d.Titulos = titulos;
    // The report heading holds one family, that of the first title in alphabetical order. It is
    // empty when that title has none, because of the left join, or when no title was found.
    if (!titulos.isEmpty())
        d.Familia = familias.value(titulos.first().first().toLongLong());

    // Levels: the lowest (largest Ordem) first.
    const QString doTitulo = QStringLiteral(" inner join Titulo t on t.TituloID = tpc.TituloID and t.EmpresaID = :EmpresaID ");
    // doTitulo limits the statement to the company and needs the alias tpc before it; its outer
    // spaces keep the joined text valid. Levels of titles that were not chosen are loaded too, but
    // the report starts from d.Titulos and does not reach them. These rows keep the statement's
    // order and must not go through ordenaTodas, which would lose Ordem.
    for (const QSqlRecord& q : db.records(QStringLiteral("select tpc.TituloID, tpc.TituloPlanoCarreiraID, tpc.Titulo, tpc.SalarioInicio, tpc.Mes, "
                                "tpc.SalarioFim, tpc.MesFim from TituloPlanoCarreira tpc")
                     + doTitulo + QStringLiteral("order by tpc.Ordem desc, tpc.TituloPlanoCarreiraID"),
                 empresa))
        d.Niveis[q.value(0).toLongLong()].append(
            {q.value(1), q.value(2).toString(), moeda(q.value(3)), q.value(4), moeda(q.value(5)), q.value(6)});

    // Links of the levels with their counts; the counts print whatever the options.
    const QString doNivel = QStringLiteral(" inner join TituloAreaAtividade taa on taa.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
                                           "inner join TituloPlanoCarreira tpc on tpc.TituloPlanoCarreiraID = taa.TituloPlanoCarreiraID")
                            + doTitulo;
    // The counts are subqueries because joining the lists would multiply them: 3 knowledge items
    // and 4 responsibilities would give 12 rows. A link with no items still comes back, with
    // zeros. The statement starts from taa itself, so it adds only doTitulo and not doNivel, which
    // expects a table named x.
    for (const QSqlRecord& q : db.records(QStringLiteral("select taa.TituloPlanoCarreiraID, taa.TituloAreaAtividadeID, aa.Area, "
                                "(select count(*) from TAAAACHAGenerico g inner join AreaAtividadeCHAGenerico ag "
                                "on ag.AreaAtividadeCHAGenericoID = g.AreaAtividadeCHAGenericoID inner join GenericoCHA gc "
                                "on gc.GenericoCHAID = ag.GenericoCHAID where g.TituloAreaAtividadeID = taa.TituloAreaAtividadeID "
                                "and gc.Tipo = 'C'), "
                                "(select count(*) from TAAAACHAGenerico g inner join AreaAtividadeCHAGenerico ag "
                                "on ag.AreaAtividadeCHAGenericoID = g.AreaAtividadeCHAGenericoID inner join GenericoCHA gc "
                                "on gc.GenericoCHAID = ag.GenericoCHAID where g.TituloAreaAtividadeID = taa.TituloAreaAtividadeID "
                                "and gc.Tipo = 'H'), "
                                "(select count(*) from TituloAreaAtividadeAtividade r where r.TituloAreaAtividadeID = taa.TituloAreaAtividadeID) "
                                "from TituloAreaAtividade taa inner join AreaAtividade aa on aa.AreaAtividadeID = taa.AreaAtividadeID "
                                "inner join TituloPlanoCarreira tpc on tpc.TituloPlanoCarreiraID = taa.TituloPlanoCarreiraID")
                     + doTitulo,
                 empresa))
        d.Funcoes[q.value(0).toLongLong()].append(
            {q.value(1), q.value(2).toString(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()});
    // Column 1 is the function's name; column 0 is the link id that the lists below it use as
    // their key.
    ordenaTodas(d.Funcoes, 1);

    // When an option is off its table stays empty, and the report's section then finds no rows.
    // The report builder therefore needs no options of its own.
    if (Opcoes.MostrarResponsabilidades) {
        for (const QSqlRecord& q : db.records(QStringLiteral("select x.TituloAreaAtividadeID, a.Atividade from TituloAreaAtividadeAtividade x "
                                    "inner join Atividade a on a.AtividadeID = x.AtividadeID")
                         + doNivel,
                     empresa))
            d.Responsabilidades[q.value(0).toLongLong()].append({q.value(1).toString()});
        ordenaTodas(d.Responsabilidades, 0);
    }
    // One statement serves both lists, since they differ only in Tipo. With one option on, the
    // rows of the other kind are read and skipped.
    if (Opcoes.MostrarConhecimentos || Opcoes.MostrarHabilidades) {
        for (const QSqlRecord& q : db.records(QStringLiteral("select x.TituloAreaAtividadeID, x.AreaAtividadeCHAGenericoID, gc.Descricao, gc.Tipo "
                                    "from TAAAACHAGenerico x inner join AreaAtividadeCHAGenerico ag "
                                    "on ag.AreaAtividadeCHAGenericoID = x.AreaAtividadeCHAGenericoID "
                                    "inner join GenericoCHA gc on gc.GenericoCHAID = ag.GenericoCHAID")
                         + doNivel,
                     empresa)) {
            const qint64 ligacao = q.value(0).toLongLong();
            // The option is tested inside this branch on purpose. If it were part of the
            // condition, a "C" row with knowledge switched off would fall into the else and be
            // listed as a skill.
            if (q.value(3).toString() == QLatin1String("C")) {
                if (Opcoes.MostrarConhecimentos)
                    d.Conhecimentos[ligacao].append({q.value(1), q.value(2).toString()});
            } else if (Opcoes.MostrarHabilidades) {
                // Skills keep only their text. Knowledge rows also carry
                // AreaAtividadeCHAGenericoID, because the specialist list below them is looked up
                // by it.
                d.Habilidades[ligacao].append({q.value(2).toString()});
            }
        }
        ordenaTodas(d.Conhecimentos, 1);
        ordenaTodas(d.Habilidades, 0);
    }
    if (Opcoes.MostrarConhecimentos) {
        // The specialist items chosen for a level, through any of its links, once each.
        QSet<QPair<qint64, qint64>> vistos;
        // A level reaches the same specialist item once per link that holds it, so the rows can
        // repeat. If links 20 and 21 of level 7 both hold item 5, the pair {7, 5} is kept the
        // first time and skipped the second; {8, 5} is a different pair and is kept.
        for (const QSqlRecord& q : db.records(QStringLiteral("select taa.TituloPlanoCarreiraID, ae.AreaAtividadeCHAGenericoID, "
                                    "ae.AreaAtividadeCHAEspecialistaID, ec.Descricao from TAAAACHAEspecialista x "
                                    "inner join AreaAtividadeCHAEspecialista ae "
                                    "on ae.AreaAtividadeCHAEspecialistaID = x.AreaAtividadeCHAEspecialistaID "
                                    "inner join EspecialistaCHA ec on ec.EspecialistaCHAID = ae.EspecialistaCHAID")
                         + doNivel,
                     empresa)) {
            const qint64 nivel = q.value(0).toLongLong();
            if (vistos.contains({nivel, q.value(2).toLongLong()}))
                continue;
            vistos.insert({nivel, q.value(2).toLongLong()});
            // The key joins level and knowledge item, not link and item. A knowledge item that
            // stands under two functions of one level thus shows the same specialist list under
            // both.
            d.Especialistas[{nivel, q.value(1).toLongLong()}].append({q.value(3).toString()});
        }
        ordenaTodas(d.Especialistas, 0);
    }
    return d;
}

namespace {

// Keeps the data and the title rows alive with the report, because body.source is only a raw
// pointer to titulos.
struct RelatorioDetalhe : BandReport {
    std::shared_ptr<const DetalhePlanoCarreira> dados;
    std::shared_ptr<RowList> titulos;
};

// Makes the row function of a nested section: chave reads the key from the enclosing rows and
// lista says which table to search. A key that is not in the table gives an empty list, so a
// parent without children has no rows. Callers must name Chave explicitly, since it cannot be
// deduced from a lambda passed as a std::function.
template <class Chave>
std::function<std::unique_ptr<RowSource>(const Context&)> filhos(std::shared_ptr<const DetalhePlanoCarreira> dados,
                                                                 QHash<Chave, QList<QVariantList>> DetalhePlanoCarreira::*lista,
                                                                 QStringList campos, std::function<Chave(const Context&)> chave)
{
    // Captures the shared pointer by value, so the data stays alive for as long as the function
    // itself does.
    return [dados, lista, campos, chave](const Context& c) {
        return std::make_unique<RowList>(campos, ((*dados).*lista).value(chave(c)));
    };
}

// Text that is no number becomes 0, which then serves as the key.
qint64 id(const Context& c, const char* campo)
{
    return c.value(QString::fromLatin1(campo)).toLongLong();
}

// A list under a function: its heading (only over rows) and one wrapped line per item.
Section& lista(Section& pai, const QString& titulo, double x, double largura, const Font& normal)
{
    // The caller must still set rows on the returned section, with a column named Descricao. For x
    // = 1.5 the heading starts at 1.5, the bullet at 1.7 and the text at 2.0; the text is 0.5
    // narrower than largura, so it ends at the same right edge.
    Section& s = pai.addChild();
    s.title.height = 0.55;
    s.title.text({x, 0.05, largura, 0.45}, titulo, TextStyle(normal.withBold()));
    s.detail.height = 0.45;
    s.detail.text({x + 0.2, 0, 0.3, 0.45}, QStringLiteral("•"), TextStyle(normal));
    s.detail.field({x + 0.5, 0, largura - 0.5, 0.45}, QStringLiteral("Descricao"),
                   TextStyle(normal, Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap));
    return s;
}

} // namespace

std::unique_ptr<platform::report::Report> RelatorioDetalhePlanoCarreira(const DetalhePlanoCarreira& Dados, const QImage& Logo,
                                                                        bool PorPagina)
{
    auto r = std::make_unique<RelatorioDetalhe>();
    r->title = QStringLiteral("Relatório Plano de Carreira");
    // The report takes its own copy, so the caller may release or change Dados afterwards. The row
    // functions share this one copy.
    r->dados = std::make_shared<const DetalhePlanoCarreira>(Dados);
    const auto dados = r->dados;
    const double w = r->bodyWidth();
    const Font normal = arial(9);
    const Font negrito = normal.withBold();
    const Font cabecalho = arialBold(8);

    r->pageHeader = BandReport::logoHeader(Logo, QStringLiteral("Relatório Plano de Carreira"), w,
                                           QStringLiteral("Família: ") + Dados.Familia);
    r->pageFooter = BandReport::standardFooter(w);

    r->titulos = std::make_shared<RowList>(QStringList{QStringLiteral("TituloID"), QStringLiteral("Titulo")}, Dados.Titulos);
    Section& cargos = r->body;
    cargos.source = r->titulos.get();
    // With PorPagina each title starts a new page; otherwise the titles follow one another.
    cargos.newPagePerRow = PorPagina;
    cargos.detail.height = 0.9;
    cargos.detail.text({0, 0.2, 1.5, 0.55}, QStringLiteral("Cargo:"), TextStyle(negrito.withSize(11)));
    cargos.detail.field({1.6, 0.2, w - 1.6, 0.55}, QStringLiteral("Titulo"), TextStyle(normal.withSize(11)));
    cargos.detail.line({0, 0.82}, {w, 0.82}, 0.8);

    // Levels: name, start pay, months, end pay, months.
    const double xs[] = {0.2, 5.0, 8.3, 11.9, 15.2, w};
    Section& niveis = cargos.addChild();
    // The six names match, in order, the six values appended to Niveis. TituloPlanoCarreiraID is
    // not printed, but the functions and specialist lists below need it as a key.
    niveis.rows = filhos<qint64>(dados, &DetalhePlanoCarreira::Niveis,
                                 {QStringLiteral("TituloPlanoCarreiraID"), QStringLiteral("Nivel"), QStringLiteral("SalarioInicio"),
                                  QStringLiteral("Mes"), QStringLiteral("SalarioFim"), QStringLiteral("MesFim")},
                                 [](const Context& c) { return id(c, "TituloID"); });
    niveis.columnHeader.height = 0.6;
    const QString titulosNivel[] = {QStringLiteral("Plano de Carreira"), QStringLiteral("Salário Min."),
                                    QStringLiteral("Experiência Min. (mês)"), QStringLiteral("Salário Máx."),
                                    QStringLiteral("Experiência Max. (mês)")};
    // Five columns need six edges, the last being w. Each is 0.1 narrower than the distance
    // between its edges, so the first is 5.0 - 0.2 - 0.1 = 4.7 wide and right-aligned figures do
    // not touch the next column.
    for (int i = 0; i < 5; ++i)
        niveis.columnHeader.text({xs[i], 0.05, xs[i + 1] - xs[i] - 0.1, 0.45}, titulosNivel[i],
                                 TextStyle(cabecalho, i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter));
    niveis.columnHeader.line({xs[0], 0.55}, {w, 0.55}, 0.5);
    niveis.detail.height = 0.55;
    const QString camposNivel[] = {QStringLiteral("Nivel"), QStringLiteral("SalarioInicio"), QStringLiteral("Mes"),
                                   QStringLiteral("SalarioFim"), QStringLiteral("MesFim")};
    // Uses the same edges and alignment as the headings, so both loops must change together.
    for (int i = 0; i < 5; ++i)
        niveis.detail.field({xs[i], 0.05, xs[i + 1] - xs[i] - 0.1, 0.45}, camposNivel[i],
                            TextStyle(i == 0 ? negrito : normal, i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter));

    // Functions of the level with their counts.
    const double xf[] = {1.0, 13.6, 15.4, 17.2, w};
    Section& funcoes = niveis.addChild();
    // Nested under a level: its TituloPlanoCarreiraID selects the functions.
    funcoes.rows = filhos<qint64>(dados, &DetalhePlanoCarreira::Funcoes,
                                  {QStringLiteral("TituloAreaAtividadeID"), QStringLiteral("Funcao"), QStringLiteral("TotalConhecimento"),
                                   QStringLiteral("TotalHabilidade"), QStringLiteral("TotalResponsabilidade")},
                                  [](const Context& c) { return id(c, "TituloPlanoCarreiraID"); });
    funcoes.columnHeader.height = 0.55;
    const QString titulosFuncao[] = {QStringLiteral("Função"), QStringLiteral("Qtd. C"), QStringLiteral("Qtd. H"), QStringLiteral("Qtd. R")};
    // The same edge rule with four columns: the name gets 13.6 - 1.0 - 0.1 = 12.5 and the three
    // counts share the rest.
    for (int i = 0; i < 4; ++i)
        funcoes.columnHeader.text({xf[i], 0.05, xf[i + 1] - xf[i] - 0.1, 0.45}, titulosFuncao[i],
                                  TextStyle(cabecalho, i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter));
    funcoes.columnHeader.line({xf[0], 0.52}, {w, 0.52}, 0.3, QColor(0x99, 0x99, 0x99));
    funcoes.detail.height = 0.5;
    const QString camposFuncao[] = {QStringLiteral("Funcao"), QStringLiteral("TotalConhecimento"), QStringLiteral("TotalHabilidade"),
                                    QStringLiteral("TotalResponsabilidade")};
    for (int i = 0; i < 4; ++i)
        funcoes.detail.field({xf[i], 0.02, xf[i + 1] - xf[i] - 0.1, 0.45}, camposFuncao[i],
                             TextStyle(normal, i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter));

    const QStringList descricao{QStringLiteral("Descricao")};
    // The three lists under a function are keyed by the link, so the same function in two levels
    // can show different items.
    const auto daLigacao = [](const Context& c) { return id(c, "TituloAreaAtividadeID"); };
    const double xl = 1.5;
    const double ll = w - xl;
    lista(funcoes, QStringLiteral("Responsabilidades"), xl, ll, normal).rows =
        filhos<qint64>(dados, &DetalhePlanoCarreira::Responsabilidades, descricao, daLigacao);
    lista(funcoes, QStringLiteral("Habilidades"), xl, ll, normal).rows =
        filhos<qint64>(dados, &DetalhePlanoCarreira::Habilidades, descricao, daLigacao);
    // The reference is kept because this list, unlike the two before it, gets a nested list of its
    // own.
    Section& conhecimentos = lista(funcoes, QStringLiteral("Conhecimentos"), xl, ll, normal);
    conhecimentos.rows = filhos<qint64>(dados, &DetalhePlanoCarreira::Conhecimentos,
                                        {QStringLiteral("AreaAtividadeCHAGenericoID"), QStringLiteral("Descricao")}, daLigacao);
    // Moves the specialist list 1.0 to the right, to 2.5, and narrows it by the same amount so
    // that it keeps the right edge.
    const double xe = xl + 1.0;
    lista(conhecimentos, QStringLiteral("Conhecimento Especialista"), xe, w - xe, normal.withSize(8)).rows =
        filhos<QPair<qint64, qint64>>(dados, &DetalhePlanoCarreira::Especialistas, descricao, [](const Context& c) {
            // The two ids come from different depths: the item's from the knowledge row just
            // above, and the level's from two sections further out, since neither the function row
            // nor the knowledge row carries it.
            return QPair<qint64, qint64>(id(c, "TituloPlanoCarreiraID"), id(c, "AreaAtividadeCHAGenericoID"));
        });
    return r;
}

QString SqlCargosComPlano()
{
    // A null Ocultar counts as visible. With exists, a title with three levels comes back once,
    // where a join would return it three times. The text has no order, and whoever runs it must
    // bind EmpresaID.
    return QStringLiteral(
        "select t.TituloID, t.FamiliaID, t.Codigo, t.Titulo from Titulo t where t.EmpresaID = :EmpresaID "
        "and coalesce(t.Ocultar, 0) = 0 and exists (select 1 from TituloPlanoCarreira p where p.TituloID = t.TituloID)");
}

QList<FamiliaComPlano> FamiliasComPlano(platform::db::Database& db, qint64 EmpresaID)
{
    QList<FamiliaComPlano> familias;
    // A family is listed once however many of its titles have a plan. The company is tested on the
    // title as well as on the family.
    for (const QSqlRecord& r : db.records(
             QStringLiteral("select f.FamiliaID, f.Familia from Familia f where f.EmpresaID = :EmpresaID "
                            "and exists (select 1 from Titulo t inner join TituloPlanoCarreira p on p.TituloID = t.TituloID "
                            "where t.FamiliaID = f.FamiliaID and t.EmpresaID = :EmpresaID)"),
             {{QStringLiteral("EmpresaID"), EmpresaID}}))
        familias.append({r.value(0).toLongLong(), r.value(1).toString()});
    // The statement gives no order, so the names are sorted here and do not depend on the
    // database's collation.
    OrdenaPorNome(familias);
    return familias;
}

} // namespace carreira
