/*
 * Compares a person's latest analysis with the ideal profiles of a function and prints the result
 * option by option. Carrega gathers everything from the database into one Dados value, LeAnalise
 * and LeOpcao turn its numbers into words, and Relatorio lays these out without any further query.
 * A missing analysis is a normal case: the report is still built, with the person's readings left
 * blank. Scores come from a separate calculation and are matched to the options by position, so
 * both sides must sort the options alike. Printing goes through a form that is created, asked for
 * its preview and destroyed again.
 */
#include "RelatorioCompatibilidadePerfilFuncao.h"

#include "core/Utils.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"
#include "profiles/LeiturasPerfil.h"
#include "ufrmRelatorioCompatibilidadePerfilFuncao.h"
#include "profiles/udmNexum.h"

#include <QSqlRecord>

#include <memory>

using platform::db::Database;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Overflow;
using platform::report::RowList;
using platform::report::RowSource;
using platform::report::TextStyle;

namespace compatibilidade {

namespace {

const QString kTituloRelatorioCompatibilidadePerfilFuncao = QStringLiteral("Compatibilidade Perfil vs Função");

// Keeps "no value" apart from 0: a null or a text that is no number gives nullopt, while a stored
// 0 gives 0. The null test is needed besides ok, because a null variant of integer type can
// convert to 0 and report success.
std::optional<int> inteiroRelatorioCompatibilidadePerfilFuncao(const QVariant& v)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return v.isNull() || !ok ? std::nullopt : std::optional<int>(i);
}

// Returns a plain int, so unlike the optional readings a factor has no way to be absent later on.
// The column name is passed along with the value.
int fator(const QSqlRecord& r, const char* campo)
{
    return LeFatorPerfilObrigatorio(r.value(QLatin1String(campo)), QLatin1String(campo));
}

// Gives a reading when both numbers are present, otherwise an empty text. The test is on presence,
// so 0 counts as a value. The reading is a plain function pointer, which means callers can pass
// lambdas only if they capture nothing.
QString texto(const std::optional<int>& a, const std::optional<int>& b, QString (*leitura)(int, int))
{
    return a && b ? leitura(*a, *b) : QString();
}

LeituraFator leFator(QChar letra, int pessoa, int ideal, double indice, const QString& tipoNeg, const QString& tipoPos,
                     QString (*palavra)(int))
{
    // Fills LeituraFator by position: situation, intensity, the person's word with its index text
    // appended, and the fundamental mark. The word depends on the person's value alone; the ideal
    // enters through the other calls. The mark depends on the ideal profile's two types and not on
    // the person.
    return {SituacaoFator(pessoa, ideal), IntensidadeFator(letra, pessoa, ideal),
            palavra(pessoa) + IndiceFator(letra, pessoa, ideal, indice), FatorFundamental(tipoNeg, tipoPos)};
}

} // namespace

// Turns an analysis into printable texts. Energy, moral, use and decision are left empty when
// their numbers are missing, whereas the readings based on the four factors are produced each
// time, because those are plain integers. The three ideal words are what the person's orientation,
// style and follow-up are compared with.
LeiturasAnalise LeAnalise(const Analise& a, const QString& OrientacaoIdeal, const QString& EstiloIdeal,
                          const QString& FollowUpIdeal)
{
    LeiturasAnalise l;
    l.Data = a.RealizadoEm.isValid() ? DataParaTexto(a.RealizadoEm.date()) : QString();
    l.Decisao = a.ED ? LeituraDecisao(*a.ED) : QString();
    l.Energia = texto(a.ECP, a.ENS, [](int x, int y) { return LeituraEnergia(x, y); });
    l.Moral = texto(a.ECP, a.ENS, [](int x, int y) { return LeituraMoral(x, y); });
    l.Aproveitamento = texto(a.EDMAX, a.EDMIN, [](int x, int y) { return LeituraAproveitamento(x, y); });
    const FatoresPerfil& f = a.Fatores;
    l.Travamento = LeituraTravamento(f.A, f.R);
    l.Orientacao = ComparaPalavraIdeal(PalavraOrientacao(f.A, f.C), OrientacaoIdeal);
    l.Estilo = ComparaPalavraIdeal(PalavraEstilo(f.A, f.R), EstiloIdeal);
    l.FollowUp = ComparaPalavraIdeal(PalavraFollowUp(f.E, f.R), FollowUpIdeal);
    return l;
}

LeiturasOpcao LeOpcao(const Analise& a, const PerfilIdeal& perfil, const Opcao& opcao)
{
    LeiturasOpcao l;
    l.Opcao = QString::number(opcao.Numero);
    // A missing or negative score prints as "-". Zero is a real score and prints as a percentage.
    l.Compatibilidade = opcao.Pontuacao && *opcao.Pontuacao >= 0 ? FormataPontuacao(*opcao.Pontuacao) + QStringLiteral(" %")
                                                                 : QStringLiteral("-");
    const FatoresPerfil& p = a.Fatores;
    const FatoresPerfil& i = opcao.Ideal;
    // The negative type goes before the positive one in these calls, the reverse of the order in
    // which Carrega reads them. Both are strings, so the compiler would not notice a swap.
    l.A = leFator(u'A', p.A, i.A, a.IF_A, perfil.ATipoNeg, perfil.ATipoPos, DescreveCooperativoProAtivo);
    l.C = leFator(u'C', p.C, i.C, a.IF_C, perfil.CTipoNeg, perfil.CTipoPos, DescrevePersuasivoAnalitico);
    l.E = leFator(u'E', p.E, i.E, a.IF_E, perfil.ETipoNeg, perfil.ETipoPos, DescrevePacienteAgil);
    l.R = leFator(u'R', p.R, i.R, a.IF_R, perfil.RTipoNeg, perfil.RTipoPos, DescrevePlanejamentoInovador);
    return l;
}

// Returns nullopt when the company, the person or the function is not found under the given
// EmpresaID, so ids belonging to another company give no report. A person without analysis, or a
// function without ideal profile, still yields a result with those parts empty.
std::optional<Dados> Carrega(Database& banco, TdmNexum* nexum, int EmpresaID, int ColaboradorID, int AreaAtividadeID)
{
    // One set of keys serves all the queries here, although several of them use just one or two of
    // the names.
    const platform::db::Params chaves{{QStringLiteral("EmpresaID"), EmpresaID},
                                      {QStringLiteral("ColaboradorID"), ColaboradorID},
                                      {QStringLiteral("AreaAtividadeID"), AreaAtividadeID}};
    Dados d;
    const QList<QSqlRecord> empresa = banco.records(
        QStringLiteral("select RazaoSocial, Logotipo from Empresa where EmpresaID = :EmpresaID"), chaves);
    if (empresa.isEmpty())
        return std::nullopt;
    d.RazaoSocial = empresa.first().value(0).toString();
    const QByteArray logotipo = empresa.first().value(1).toByteArray();
    // Bytes that cannot be decoded leave a null image, the same state as having no logo.
    if (!logotipo.isEmpty())
        d.Logo = QImage::fromData(logotipo);

    // The left join keeps a person who has no job title, with Cargo empty; an inner join would
    // lose the person and with it the whole report.
    const QList<QSqlRecord> pessoa = banco.records(
        QStringLiteral("select C.Nome, C.Foto, T.Titulo from Colaborador C left join Titulo T on T.TituloID = C.TituloID "
                       "where C.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID"),
        chaves);
    const QList<QSqlRecord> funcao = banco.records(
        QStringLiteral("select Area from AreaAtividade where AreaAtividadeID = :AreaAtividadeID and EmpresaID = :EmpresaID"),
        chaves);
    if (pessoa.isEmpty() || funcao.isEmpty())
        return std::nullopt;
    d.Nome = pessoa.first().value(0).toString();
    // The photo straight from its bytes: nothing of it is written anywhere.
    const QByteArray foto = pessoa.first().value(1).toByteArray();
    if (!foto.isEmpty())
        d.Foto = QImage::fromData(foto);
    d.Cargo = pessoa.first().value(2).toString();
    d.Area = funcao.first().value(0).toString();

    // The latest analysis, in the order dmNexum scores with.
    const QList<QSqlRecord> analise = banco.records(
        QStringLiteral("select RealizadoEm, A, C, E, R, IF_A, IF_C, IF_E, IF_R, ECP, ENS, ED, EDMAX, EDMIN from HistoricoAPR "
                       "where EmpresaID = :EmpresaID and ColaboradorID = :ColaboradorID "
                       "order by case when RealizadoEm is null then 1 else 0 end, RealizadoEm desc, HistoricoAPRID desc "
                       "limit 1"),
        chaves);
    // The query puts undated analyses last, then the newest first, and settles equal dates by the
    // higher HistoricoAPRID. An undated analysis is therefore used just when the person has no
    // dated one.
    if (!analise.isEmpty()) {
        const QSqlRecord& r = analise.first();
        Analise a;
        a.RealizadoEm = Database::toDateTime(r.value(QStringLiteral("RealizadoEm")));
        a.Fatores = {fator(r, "A"), fator(r, "C"), fator(r, "E"), fator(r, "R")};
        // The flexibility indices are read without a presence test, so a null becomes 0.0 here,
        // unlike ECP to EDMIN, which stay absent.
        a.IF_A = r.value(QStringLiteral("IF_A")).toDouble();
        a.IF_C = r.value(QStringLiteral("IF_C")).toDouble();
        a.IF_E = r.value(QStringLiteral("IF_E")).toDouble();
        a.IF_R = r.value(QStringLiteral("IF_R")).toDouble();
        a.ECP = inteiroRelatorioCompatibilidadePerfilFuncao(r.value(QStringLiteral("ECP")));
        a.ENS = inteiroRelatorioCompatibilidadePerfilFuncao(r.value(QStringLiteral("ENS")));
        a.ED = inteiroRelatorioCompatibilidadePerfilFuncao(r.value(QStringLiteral("ED")));
        a.EDMAX = inteiroRelatorioCompatibilidadePerfilFuncao(r.value(QStringLiteral("EDMAX")));
        a.EDMIN = inteiroRelatorioCompatibilidadePerfilFuncao(r.value(QStringLiteral("EDMIN")));
        d.analise = a;
    }

    // Links a profile's id to its index in d.Perfis, since the options arrive from another query
    // in another order. An index stays valid while the list grows, which a pointer into it might
    // not.
    QHash<qint64, int> perfilDoID;
    for (const QSqlRecord& r : banco.records(
             QStringLiteral("select AreaAtividadePerfilIdealID, Orientacao, Estilo, FollowUp, ATipoPos, ATipoNeg, CTipoPos, "
                            "CTipoNeg, ETipoPos, ETipoNeg, RTipoPos, RTipoNeg from AreaAtividadePerfilIdeal "
                            "where EmpresaID = :EmpresaID and AreaAtividadeID = :AreaAtividadeID "
                            "order by AreaAtividadePerfilIdealID"),
             chaves)) {
        // The ideal words come from the profile with the lowest id. Further profiles of the same
        // function add their types and options but do not change these three texts.
        if (d.Perfis.isEmpty()) {
            d.Orientacao = r.value(1).toString();
            d.Estilo = r.value(2).toString();
            d.FollowUp = r.value(3).toString();
        }
        // Must run before the append: the current size is the index the profile is about to
        // receive, 0 for the first one.
        perfilDoID.insert(r.value(0).toLongLong(), int(d.Perfis.size()));
        // Filled by position from the select list, with the positive type before the negative one:
        // columns 4 and 5 belong to A, 10 and 11 to R. The empty list at the end receives the
        // options further down.
        d.Perfis.append({r.value(4).toString(), r.value(5).toString(), r.value(6).toString(), r.value(7).toString(),
                         r.value(8).toString(), r.value(9).toString(), r.value(10).toString(), r.value(11).toString(), {}});
    }
    // The options in dmNexum's order, so that its scores fall on them one by one.
    const QList<QSqlRecord> opcoes = banco.records(
        QStringLiteral("select pc.AreaAtividadePerfilIdealID, pc.Opcao, pc.A, pc.C, pc.E, pc.R "
                       "from AreaAtividadePerfilIdeal ai "
                       "inner join PerfilIdealCargo pc on pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID "
                       "where ai.AreaAtividadeID = :AreaAtividadeID and ai.EmpresaID = :EmpresaID "
                       "order by pc.Opcao, ai.AreaAtividadePerfilIdealID, pc.PerfilIdealCargoID"),
        chaves);
    // Without an analysis there is nothing to score, so the list stays empty and the options keep
    // no score.
    const QList<double> notas =
        nexum && d.analise ? nexum->PontuacoesCompatibilidade(AreaAtividadeID, ColaboradorID, EmpresaID) : QList<double>();
    for (int k = 0; k < opcoes.size(); ++k) {
        const QSqlRecord& r = opcoes[k];
        const auto valor = [&r](int c) { return r.value(c).isNull() ? 0 : r.value(c).toInt(); };
        Opcao o{valor(1), {valor(2), valor(3), valor(4), valor(5)}, std::nullopt};
        // Scores are used only if there is exactly one per option. With 4 options and 3 scores it
        // would be unclear which one is missing, so none is assigned and they all print "-". Equal
        // counts do not prove equal order; that rests on the "order by" of the options query
        // staying in step with the scoring.
        if (notas.size() == opcoes.size())
            o.Pontuacao = notas[k];
        // An option whose profile was not read above is left out. The score has been picked by k
        // already, so skipping one does not shift the scores of those that follow.
        const auto perfil = perfilDoID.constFind(r.value(0).toLongLong());
        if (perfil != perfilDoID.constEnd())
            d.Perfis[*perfil].Opcoes.append(o);
    }
    return d;
}

namespace {


// A band report that owns the rows it prints.
struct RelatorioCompatibilidade : BandReport {
    // The report body refers to this list by raw pointer, so it has to live inside the report.
    std::unique_ptr<RowList> opcoes;
    std::shared_ptr<QList<QList<QVariantList>>> fatores;   // per option, its four rows
};

// "Rótulo: valor" on one line of a band.
void campo(Band& b, double x, double y, double rotulo, double largura, const QString& titulo, const QString& valor)
{
    // The label takes rotulo and the value the rest of largura: at x = 0 with 2.4 and 15 the value
    // starts at 2.4 and is 12.6 wide.
    b.text({x, y, rotulo, 0.5}, titulo, TextStyle(arialBold(9)));
    b.text({x + rotulo, y, largura - rotulo, 0.5}, valor, TextStyle(arial(9)));
}

} // namespace

// Lays out the report from d alone: person and readings in the title band, one body row per option
// with its four factors nested below, and the legend with room for notes in the summary.
std::unique_ptr<platform::report::Report> Relatorio(const Dados& d)
{
    auto r = std::make_unique<RelatorioCompatibilidade>();
    r->title = kTituloRelatorioCompatibilidadePerfilFuncao;
    const double w = r->bodyWidth();
    r->pageHeader = BandReport::logoHeader(d.Logo, kTituloRelatorioCompatibilidadePerfilFuncao, w);
    r->pageFooter = BandReport::standardFooter(w);

    const LeiturasAnalise l = d.analise ? LeAnalise(*d.analise, d.Orientacao, d.Estilo, d.FollowUp) : LeiturasAnalise{};
    Band& t = r->reportTitle;
    const double foto = 2.6;
    // With a photo the texts give up its width plus a gap: for w = 18 they end at 15.1 and the
    // photo starts at 15.4. Without one they use the full width.
    const double larguraDados = w - (d.Foto.isNull() ? 0 : foto + 0.3);
    campo(t, 0, 0.2, 2.4, larguraDados, QStringLiteral("Empresa:"), d.RazaoSocial);
    campo(t, 0, 0.8, 2.4, larguraDados, QStringLiteral("Nome:"), d.Nome);
    campo(t, 0, 1.4, 2.4, larguraDados, QStringLiteral("Cargo Atual:"), d.Cargo);
    if (!d.Foto.isNull())
        t.image({w - foto, 0.2, foto, foto}, d.Foto);
    // The photo reaches down to 0.2 + 2.6 = 2.8, so starting at 3.0 lets everything below use the
    // full width.
    double y = 3.0;
    t.text({0, y, w, 0.6}, QStringLiteral("Perfil Atual"), TextStyle(arialBold(11)));
    y += 0.7;
    // One reading a line: the longest ("Sub-Aproveitado ( Insatisfação/Desmotivação )") whole.
    const double rot = 3.4;
    const std::pair<QString, QString> leituras[] = {{QStringLiteral("Data do Perfil:"), l.Data},
                                                    {QStringLiteral("Estilo Descisão:"), l.Decisao},
                                                    {QStringLiteral("Energia:"), l.Energia},
                                                    {QStringLiteral("Moral:"), l.Moral},
                                                    {QStringLiteral("Aproveitamento:"), l.Aproveitamento}};
    for (const auto& [rotulo, valor] : leituras) {
        campo(t, 0, y, rot, w, rotulo, valor);
        y += 0.5;
    }
    // The line keeps its space even when the text is empty, so the parts below do not move.
    t.text({0, y, w, 0.5}, d.analise ? l.Travamento : QString(), TextStyle(arialBold(9)));
    y += 0.8;
    t.text({0, y, w, 0.6}, QStringLiteral("Situação do Perfil"), TextStyle(arialBold(11)));
    y += 0.7;
    const double terco = w / 3;
    campo(t, 0, y, 2.2, terco - 0.2, QStringLiteral("Orientação:"), d.analise ? l.Orientacao : QString());
    campo(t, terco, y, 1.4, terco - 0.2, QStringLiteral("Estilo:"), d.analise ? l.Estilo : QString());
    campo(t, 2 * terco, y, 2.0, terco, QStringLiteral("Follow Up:"), d.analise ? l.FollowUp : QString());
    y += 0.8;
    campo(t, 0, y, 6.6, w, QStringLiteral("Área da Análise de Compatibilidade:"), d.Area);
    // The height follows the running y, so a line added above enlarges the band by itself. As it
    // stands y ends at 8.5 and the band is 9.3 high.
    t.height = y + 0.8;

    // One row per option; its four factor rows in a nested section.
    QList<QVariantList> linhas;
    r->fatores = std::make_shared<QList<QList<QVariantList>>>();
    // Stands in for a missing analysis so that LeOpcao can still be called. The readings it yields
    // say nothing about the person, and linhaFator drops them; just the fundamental mark, which
    // depends on the ideal profile, is kept.
    const Analise semAnalise;
    for (const PerfilIdeal& perfil : d.Perfis) {
        for (const Opcao& o : perfil.Opcoes) {
            const LeiturasOpcao lo = LeOpcao(d.analise ? *d.analise : semAnalise, perfil, o);
            // The size before the append below is the index its factor rows will get. It travels
            // in the hidden column Indice and ties the option to them, so the two appends must
            // stay paired.
            linhas << QVariantList{lo.Opcao, lo.Compatibilidade, int(r->fatores->size())};
            const auto linhaFator = [&](const QString& rotulo, const LeituraFator& f) -> QVariantList {
                if (!d.analise)
                    return {rotulo, QString(), QString(), QString(), f.Fundamental ? QStringLiteral("Fundamental") : QString()};
                return {rotulo, f.Situacao, f.Intensidade, f.Perfil, f.Fundamental ? QStringLiteral("Fundamental") : QString()};
            };
            r->fatores->append({linhaFator(QStringLiteral("Ação:"), lo.A), linhaFator(QStringLiteral("Comunicação:"), lo.C),
                                linhaFator(QStringLiteral("Estabilidade:"), lo.E),
                                linhaFator(QStringLiteral("Referênciais:"), lo.R)});
        }
    }
    r->opcoes = std::make_unique<RowList>(
        QStringList{QStringLiteral("calcOpcao1ou2"), QStringLiteral("calcCompatibilidade"), QStringLiteral("Indice")}, linhas);
    r->body.source = r->opcoes.get();
    r->body.keepRowTogether = true;

    // Six edges for five columns, shared by the headings here and the factor rows below so that
    // they line up. With w = 18 the fourth column runs from 8.4 to 15.7 and the last from there to
    // 18.
    const double xs[] = {0, 2.6, 5.4, 8.4, w - 2.3, w};
    Band& det = r->body.detail;
    det.height = 1.5;
    det.text({0, 0.3, 3.2, 0.5}, QStringLiteral("Referente a opção:"), TextStyle(arialBold(9)));
    det.field({3.2, 0.3, 1.5, 0.5}, QStringLiteral("calcOpcao1ou2"), TextStyle(arial(9)));
    det.text({5.2, 0.3, 4.4, 0.5}, QStringLiteral("Nível de Compatibilidade:"), TextStyle(arialBold(9)));
    det.field({9.6, 0.3, 3.0, 0.5}, QStringLiteral("calcCompatibilidade"), TextStyle(arial(9)));
    const QString titulos[] = {QString(), QStringLiteral("Situação"), QStringLiteral("Intensidade"),
                               QStringLiteral("Perfil do Candidato"), QString()};
    for (int c = 0; c < 5; ++c)
        if (!titulos[c].isEmpty())
            det.text({xs[c], 0.95, xs[c + 1] - xs[c] - 0.1, 0.5}, titulos[c], TextStyle(arialBold(9)));
    det.line({0, 1.47}, {w, 1.47});

    platform::report::Section& fatores = r->body.addChild();
    // The lambda holds its own share of the table, so the rows exist as long as the section can
    // ask for them.
    auto tabela = r->fatores;
    // Runs for each option row and looks up its four factor rows by index. QList::value returns an
    // empty list for an index out of range instead of failing.
    fatores.rows = [tabela](const Context& mestre) -> std::unique_ptr<RowSource> {
        const int indice = mestre.value(QStringLiteral("Indice")).toInt();
        return std::make_unique<RowList>(QStringList{QStringLiteral("Rotulo"), QStringLiteral("Situacao"),
                                                     QStringLiteral("Intensidade"), QStringLiteral("Perfil"),
                                                     QStringLiteral("Fundamental")},
                                         tabela->value(indice));
    };
    Band& linha = fatores.detail;
    linha.height = 0.5;
    const char* const campos[] = {"Rotulo", "Situacao", "Intensidade", "Perfil", "Fundamental"};
    for (int c = 0; c < 5; ++c) {
        // The person's word and its index text may run long: it wraps rather than lose its index.
        const Overflow corte = c == 3 ? Overflow::Wrap : Overflow::Elide;
        // The wrapping column gives up 0.3 rather than 0.1, keeping its longer text clear of the
        // last column; with w = 18 it is 7.0 wide.
        linha.field({xs[c], 0.02, xs[c + 1] - xs[c] - (c == 3 ? 0.3 : 0.1), 0.45}, QString::fromLatin1(campos[c]),
                    TextStyle(c == 0 || c == 4 ? arialBold(9) : arial(9), Qt::AlignLeft | Qt::AlignVCenter, corte));
    }
    // An empty footer that merely separates one option's factors from the next option.
    fatores.footer.height = 0.3;

    Band& s = r->summary;
    // Has to reach past the last of the ruled lines, which lies at 3.3.
    s.height = 3.4;
    s.text({0, 0.3, 2.0, 0.5}, QStringLiteral("Legenda: "), TextStyle(arialBold(9)));
    s.text({2.0, 0.3, 6.0, 0.5}, QStringLiteral("II = Índice de Intensidade"), TextStyle(arial(9)));
    s.text({8.2, 0.3, 6.0, 0.5}, QStringLiteral("IF = Índice de Flexibilidade"), TextStyle(arial(9)));
    s.text({0, 1.0, w, 0.5}, QStringLiteral("Observações Gerais"), TextStyle(arialBold(11)));
    for (double ly : {2.1, 2.7, 3.3})
        s.line({0, ly}, {w, ly}, 0.3, Qt::gray);
    return r;
}

} // namespace compatibilidade

// Creating the form does the printing, and the form is destroyed on return. The result is read
// before that and is null without dm, without a form or without a preview. The returned window
// must not be owned by the form, or it would go with it.
platform::report::PreviewWindow* ImprimeCompatibilidadePerfilFuncao(QWidget* dono, int ColaboradorID, int AreaAtividadeID)
{
    if (!dm)
        return nullptr;
    std::unique_ptr<TfrmRelatorioCompatibilidadePerfilFuncao> impressor(
        CriaFormulario<TfrmRelatorioCompatibilidadePerfilFuncao>(dono, ColaboradorID, dm->EmpresaID, AreaAtividadeID));
    return impressor ? impressor->previa() : nullptr;
}

// Yields one row per ideal profile validated by the client, not per function: a function with two
// such profiles appears twice. No order is set, so a caller that needs one has to sort.
QString SqlFuncoesValidadas()
{
    return QStringLiteral(
        "select A.Area, P.AreaAtividadeID from AreaAtividadePerfilIdeal P "
        "inner join AreaAtividade A on A.AreaAtividadeID = P.AreaAtividadeID and A.EmpresaID = P.EmpresaID "
        "where P.EmpresaID = :EmpresaID and P.ValidadoCliente = 1");
}

// Counts every analysis of the person in the company, undated ones included. The count query
// returns a row even when nothing matches, so a person without analyses gives 0.
int QtdAnalisesColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    return db
        .scalar(QStringLiteral("select count(*) from HistoricoAPR where ColaboradorID = :ColaboradorID "
                               "and EmpresaID = :EmpresaID"),
                {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}
