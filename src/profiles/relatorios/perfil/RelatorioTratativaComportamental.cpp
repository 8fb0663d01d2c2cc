/*
 * Reads one person with one profile analysis and prints them either as the full "Tratativa" or as
 * the short "Resumo do Perfil". LeAnaliseDaEmpresa turns an analysis key into the person and the
 * TCReferencia that Carrega takes; Carrega gathers the data and texts into a Dados, and Relatorio
 * copies that into a drawing callback. The callback picks relatorioCompleto or resumo, and both
 * start with instala, which sets up the page before anything is drawn. A Dados without an analysis
 * still prints, with its labels and headings but blank readings.
 */
#include "RelatorioTratativaComportamental.h"

#include "core/Utils.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/sys/Paths.h"
#include "profiles/LeiturasPerfil.h"
#include "profiles/udmNexum.h"

#include <QDir>
#include <QSqlRecord>

#include <cstdlib>

using platform::db::Database;
using platform::report::Canvas;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Overflow;

namespace tratativa {

// A distance of exactly 2 still counts as locked. In the full report a locked profile replaces the
// style word with "Travado" and receives both variants of the task and follow-up texts.
bool calcTravado(int A, int R)
{
    return DistanciaFatores(A, R) <= 2;
}

// Gives a tip for strong factors, with 17 and -17 included; anything from -16 to 16 gives an empty
// text. The key is the sign and the factor letter, so A = 18 looks up "+A" and C = -17 looks up
// "-C". A key absent from Riscos also gives an empty text.
QString DicaFlexibilidade(QChar Fator, int Valor, const QHash<QString, QString>& Riscos)
{
    if (Valor >= 17)
        return Riscos.value(QStringLiteral("+") + Fator);
    if (Valor <= -17)
        return Riscos.value(QStringLiteral("-") + Fator);
    return {};
}

// Fills the result in stages and returns what it has when a stage finds nothing: person first,
// then analysis, then texts and tips. An EmpresaID of 0 drops the company condition from both
// queries. A caller must test analise, because a missing person or analysis raises no error here.
Dados Carrega(Database& banco, int ColaboradorID, int HistoricoAPRID, const QString& TCReferencia, int EmpresaID)
{
    const bool comEmpresa = EmpresaID != 0;
    // One parameter set serves both queries, although neither statement names all four keys.
    const platform::db::Params chaves{{QStringLiteral("EmpresaID"), EmpresaID},
                                      {QStringLiteral("ColaboradorID"), ColaboradorID},
                                      {QStringLiteral("HistoricoAPRID"), HistoricoAPRID},
                                      {QStringLiteral("TCReferencia"), TCReferencia}};
    Dados d;
    // This is the label, not the company's name. With a company the header reads "Empresa: " and
    // the name; without one RazaoSocial stays empty and the label stands alone.
    d.Empresa = comEmpresa ? QStringLiteral("Empresa") : QStringLiteral("Análise do Perfil Real");
    const QList<QSqlRecord> pessoa = banco.records(
        comEmpresa ? QStringLiteral("select C.Nome, C.Email, C.Telefone, C.Foto, E.RazaoSocial from Colaborador C "
                                    "inner join Empresa E on E.EmpresaID = C.EmpresaID "
                                    "where C.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID")
                   : QStringLiteral("select C.Nome, C.Email, C.Telefone, C.Foto from Colaborador C "
                                    "where C.ColaboradorID = :ColaboradorID"),
        chaves);
    if (!pessoa.isEmpty()) {
        const QSqlRecord& p = pessoa.first();
        d.Nome = p.value(0).toString();
        d.Email = p.value(1).toString();
        d.Telefone = p.value(2).toString();
        const QByteArray foto = p.value(3).toByteArray();
        if (!foto.isEmpty())
            d.Foto = QImage::fromData(foto);
        // Column 4 exists in the company variant of the select and not in the other, hence the
        // same condition here.
        if (comEmpresa)
            d.RazaoSocial = p.value(4).toString();
    }
    // Without a reference there is no EquipeNexica row to join, so the person's data is returned
    // alone.
    if (TCReferencia.trimmed().isEmpty())
        return d;
    const QString analise = QStringLiteral(
        "select H.A, H.C, H.E, H.R, H.RealizadoEm, H.ECP, H.ENS, H.ED, EN.ResumoGeralResumido, EN.AspectoRiscoResumido, "
        "EN.EstiloLideranca, EN.Motivadores, EN.Desmotivadores, EN.FormasMotivar from HistoricoAPR H "
        "inner join EquipeNexica EN on EN.TCReferencia = :TCReferencia "
        "where H.ColaboradorID = :ColaboradorID and H.HistoricoAPRID = :HistoricoAPRID");
    // The inner join means that a reference with no EquipeNexica row also loses the analysis
    // itself. If several rows share the reference, the lowest EquipeNexicaID supplies the texts.
    const QList<QSqlRecord> linhas = banco.records(
        analise + (comEmpresa ? QStringLiteral(" and H.EmpresaID = :EmpresaID") : QString())
            + QStringLiteral(" order by EN.EquipeNexicaID limit 1"),
        chaves);
    if (linhas.isEmpty())
        return d;
    const QSqlRecord& r = linhas.first();
    Analise a;
    // The four factors are required and end up as plain numbers, while ECP, ENS and ED below may
    // stay empty, which leaves the readings built on them blank.
    const auto fator = [&r](const char* f) { return LeFatorPerfilObrigatorio(r.value(QLatin1String(f)), QLatin1String(f)); };
    a.Fatores = {fator("A"), fator("C"), fator("E"), fator("R")};
    a.RealizadoEm = Database::toDateTime(r.value(QStringLiteral("RealizadoEm")));
    a.ECP = LeFatorPerfil(r.value(QStringLiteral("ECP")));
    a.ENS = LeFatorPerfil(r.value(QStringLiteral("ENS")));
    a.ED = LeFatorPerfil(r.value(QStringLiteral("ED")));
    a.ResumoGeralResumido = r.value(QStringLiteral("ResumoGeralResumido")).toString();
    a.AspectoRiscoResumido = r.value(QStringLiteral("AspectoRiscoResumido")).toString();
    a.EstiloLideranca = r.value(QStringLiteral("EstiloLideranca")).toString();
    a.Motivadores = r.value(QStringLiteral("Motivadores")).toString();
    a.Desmotivadores = r.value(QStringLiteral("Desmotivadores")).toString();
    a.FormasMotivar = r.value(QStringLiteral("FormasMotivar")).toString();
    // The standard texts: one row of reference data, the first by key.
    const QList<QSqlRecord> textos = banco.records(QStringLiteral(
        "select InovacaoAltoR, InovacaoBaixoR, PassarTarefaGeneralista, PassarTarefaEspecialista, ReferenciaPlanejador, "
        "ReferenciaInovador, FollowUpLivre, FollowUpPreocupado from TratativaComportamental "
        "order by TratativaComportamentalID limit 1"));
    if (!textos.isEmpty()) {
        const QSqlRecord& t = textos.first();
        // Filled by position: the column order of the select must match the field order of
        // TextosPadrao, or texts would appear under the wrong headings. With no row they all stay
        // empty.
        a.Textos = {t.value(0).toString(), t.value(1).toString(), t.value(2).toString(), t.value(3).toString(),
                    t.value(4).toString(), t.value(5).toString(), t.value(6).toString(), t.value(7).toString()};
    }
    QHash<QString, QString> riscos;
    // insert replaces an earlier value, so reading the keys downwards lets the lowest FatorPIFID
    // win. If rows 7 and 3 both hold "+A", 7 goes in first and 3 then overwrites it. The trim
    // makes a padded Fator match the two-character keys of DicaFlexibilidade.
    for (const QSqlRecord& f : banco.records(QStringLiteral("select Fator, Risco from FatorPIF order by FatorPIFID desc")))
        riscos.insert(f.value(0).toString().trimmed(), f.value(1).toString());
    d.FlexA = DicaFlexibilidade(u'A', a.Fatores.A, riscos);
    d.FlexC = DicaFlexibilidade(u'C', a.Fatores.C, riscos);
    d.FlexE = DicaFlexibilidade(u'E', a.Fatores.E, riscos);
    d.FlexR = DicaFlexibilidade(u'R', a.Fatores.R, riscos);
    d.analise = a;
    return d;
}

// Finds whose analysis this is, within one company: both the analysis and the person must belong
// to EmpresaID. Unlike Carrega it throws when nothing matches.
AnaliseDaEmpresa LeAnaliseDaEmpresa(Database& banco, TdmNexum* nexum, int EmpresaID, int HistoricoAPRID)
{
    const QList<QSqlRecord> r = banco.records(
        QStringLiteral("select H.ColaboradorID, C.Nome, H.A, H.C, H.E, H.R from HistoricoAPR H "
                       "inner join Colaborador C on C.ColaboradorID = H.ColaboradorID and C.EmpresaID = H.EmpresaID "
                       "where H.HistoricoAPRID = :h and H.EmpresaID = :e"),
        {{QStringLiteral("h"), HistoricoAPRID}, {QStringLiteral("e"), EmpresaID}});
    if (r.isEmpty())
        throw platform::Error(QStringLiteral("Análise do perfil não encontrada nesta empresa."));
    AnaliseDaEmpresa a{r.first().value(0).toInt(), r.first().value(1).toString(), {}};
    const auto f = [&r](int c) { return LeFatorPerfil(r.first().value(c)); };
    // Columns 2 to 5 are A, C, E and R. The test is for presence, so a factor of 0 passes. If
    // nexum is null or a factor is missing, TCReferencia stays empty, and Carrega given that value
    // returns the person without an analysis.
    if (nexum && f(2) && f(3) && f(4) && f(5))
        a.TCReferencia = nexum->RetornaTCReferencia(*f(2), *f(3), *f(4), *f(5));
    return a;
}

// The path depends on the kind of report and the name alone, so the same pair gives the same path
// each time.
QString NomeArquivoPdf(bool Resumo, const QString& Nome)
{
    // safeFileName drops accents (after RemoveAcentos' plain letters), blanks and anything
    // that could leave the folder ("/", "..").
    return QDir(platform::sys::Paths::tempDir())
        .filePath((Resumo ? QStringLiteral("RP-") : QStringLiteral("TR-"))
                  + platform::sys::Paths::safeFileName(RemoveAcentos(Nome)) + QStringLiteral(".pdf"));
}

namespace {

// The margin on both sides: a page 21 wide leaves 18 for the text.
constexpr double kX = 1.5;

double largura(const Canvas& c)
{
    return c.pageWidth() - 2 * kX;
}

// "Rótulo: valor" on one line from x, the value cut at the width.
void campo(Canvas& c, double x, double rotulo, double w, const QString& titulo, const QString& valor)
{
    // Measured with the font in force on entry, before the label's font is set; the callers come
    // in with a 10-point font. The position does not move down, which lets two fields share a row,
    // and the caller ends the row with newLine.
    const double h = c.lineHeight();
    c.setFont(arialBold(10));
    c.textBox(QRectF(x, c.y(), rotulo, h), titulo);
    c.setFont(arial(10));
    c.textBox(QRectF(x + rotulo, c.y(), w - rotulo, h), valor);
}

// A heading and its text wrapped under it (an empty text prints the heading alone).
void secao(Canvas& c, const QString& titulo, const QStringList& textos)
{
    c.setFont(arialBold(11));
    // Three lines hold the blank line, the heading and a first line of text, so a heading is not
    // left alone at the foot of a page.
    if (c.linesLeft() < 3)
        c.newPage();
    c.newLine();
    c.textBox(QRectF(kX, c.y(), largura(c), c.lineHeight()), titulo);
    c.newLine();
    c.setFont(arial(10));
    // Each text that is not blank becomes its own paragraph.
    for (const QString& t : textos)
        if (!t.trimmed().isEmpty())
            c.paragraph(kX, largura(c), t.trimmed(), Qt::AlignJustify);
}

// The lens: the word of the factor that weighs most (the first of A, C, E, R on a tie).
QString palavraLente(const FatoresPerfil& f)
{
    const std::pair<int, QString (*)(int)> fatores[] = {
        {f.A, DescreveCooperativoProAtivo}, {f.C, DescrevePersuasivoAnalitico}, {f.E, DescrevePacienteAgil}, {f.R, DescrevePlanejamentoInovador}};
    const auto* maior = &fatores[0];
    // Sizes are compared without their sign, but the word function gets the signed value. With A =
    // 5, C = -12, E = 12 and R = 3, C wins over the equal E because the comparison is strict, and
    // the word is DescrevePersuasivoAnalitico(-12).
    for (const auto& x : fatores)
        if (std::abs(x.first) > std::abs(maior->first))
            maior = &x;
    return maior->second(maior->first);
}

// The page header: the person's photo on the left, the title and the company.
void cabecalho(Canvas& c, const Dados& d, const QString& titulo, bool foto)
{
    // The photo spans 0.85 to 1.85 across, just clear of the title box that starts at 2.0.
    if (foto && !d.Foto.isNull())
        c.image(QRectF(0.35 + kX - 1.0, 1.0, 1.0, 1.0), d.Foto, true);
    // Beside the photo and within the margins, whatever the length of the company's name.
    const double x = kX + 0.5;
    // Takes the same space off the right as off the left, so the text stays centred on the page
    // with or without a photo.
    const double w = c.pageWidth() - 2 * x;
    c.setFont(QStringLiteral("Arial"), 14, true);
    c.textBox(QRectF(x, 1.0, w, c.lineHeight()), titulo, Qt::AlignHCenter | Qt::AlignTop);
    c.setFont(arial(10));
    c.textBox(QRectF(x, 1.7, w, c.lineHeight()),
              d.RazaoSocial.isEmpty() ? d.Empresa : d.Empresa + QStringLiteral(": ") + d.RazaoSocial,
              Qt::AlignHCenter | Qt::AlignTop);
    c.rule(4, c.sectionLeft() + 1, c.pageWidth() - 1, 2.3);
    // Leaves the position under the rule, where the body of the page starts.
    c.moveTo(kX, 2.6);
}

// Shared page setup of both reports. The header, footer and body limit must be in place before
// begin, which opens the first page. The header keeps a reference to d, so d must live as long as
// the canvas draws; the title and the photo flag are copied.
void instala(Canvas& c, const Dados& d, const QString& titulo, bool foto)
{
    c.onHeader = [&d, titulo, foto](Canvas& p) { cabecalho(p, d, titulo, foto); };
    c.onFooter = [](Canvas& p) { platform::report::drawStandardFooter(p); };
    c.setBodyBottom(c.pageHeight() - 2.9);
    c.begin();
}

void relatorioCompleto(Canvas& c, const Dados& d)
{
    instala(c, d, QStringLiteral("Tratativa"), true);
    const double w = largura(c);
    c.setFont(arial(10));
    const std::pair<QString, QString> pessoa[] = {{QStringLiteral("Colaborador:"), d.Nome},
                                                   {QStringLiteral("E-mail:"), d.Email},
                                                   {QStringLiteral("Telefone:"), d.Telefone},
                                                   {d.Empresa + QLatin1Char(':'), d.RazaoSocial}};
    for (const auto& [rotulo, valor] : pessoa) {
        campo(c, kX, 4.5, w, rotulo, valor);
        c.newLine();
    }
    // Null without an analysis. Each reading below tests it, so the layout stays the same and the
    // values are left blank.
    const Analise* a = d.analise ? &*d.analise : nullptr;
    campo(c, kX, 4.5, w, QStringLiteral("Realizado em:"),
          a && a->RealizadoEm.isValid() ? DataParaTexto(a->RealizadoEm.date()) : QString());
    c.newLine(2);

    // The profile grid: each factor with its value and the pole it leans to.
    const FatoresPerfil f = a ? a->Fatores : FatoresPerfil{};
    // The rows follow the order A, C, E, R, each with the word for its positive and its negative
    // side.
    const struct {
        const char16_t* rotulo;
        const char16_t* positivo;
        const char16_t* negativo;
        int valor;
    } fatores[] = {{u"Ação", u"Pró-Ativo", u"Cooperativo", f.A},
                   {u"Comunicação", u"Persuasivo", u"Analítico", f.C},
                   {u"Estabilidade", u"Paciente", u"Agil", f.E},
                   {u"Referênciais", u"Planejamento", u"Inovador", f.R}};
    // Four columns need five edges: 1.5, 4.9, 6.5, 10.5 and the right margin. Each box takes its
    // width from the next edge.
    const double col[] = {kX, kX + 3.4, kX + 5.0, kX + 9.0, kX + w};
    c.setFont(arialBold(10));
    c.textBox(QRectF(col[1], c.y(), col[2] - col[1], c.lineHeight()), QStringLiteral("Valor"));
    c.textBox(QRectF(col[2], c.y(), col[3] - col[2], c.lineHeight()), QStringLiteral("(+)"));
    c.textBox(QRectF(col[3], c.y(), col[4] - col[3], c.lineHeight()), QStringLiteral("(-)"));
    c.newLine();
    for (const auto& linha : fatores) {
        c.setFont(arialBold(10));
        c.textBox(QRectF(col[0], c.y(), col[1] - col[0], c.lineHeight()), QString::fromUtf16(linha.rotulo));
        c.setFont(arial(10));
        // Without an analysis f holds stand-by factors, so the cell is left empty instead of
        // showing them as a result.
        c.textBox(QRectF(col[1], c.y(), col[2] - col[1], c.lineHeight()), a ? QString::number(linha.valor) : QString());
        // The pole the person leans to is marked.
        const bool pos = a && linha.valor >= 0;
        // A value of 0 marks both poles, -3 marks the negative one, and a person without an
        // analysis gets no mark.
        const bool neg = a && linha.valor <= 0;
        c.setFont(pos ? arialBold(10) : arial(10));
        c.textBox(QRectF(col[2], c.y(), col[3] - col[2], c.lineHeight()),
                  QString::fromUtf16(linha.positivo) + (pos ? QStringLiteral(" \u25CF") : QString()));
        c.setFont(neg ? arialBold(10) : arial(10));
        c.textBox(QRectF(col[3], c.y(), col[4] - col[3], c.lineHeight()),
                  QString::fromUtf16(linha.negativo) + (neg ? QStringLiteral(" \u25CF") : QString()));
        c.newLine();
    }
    c.newLine();
    const bool travado = a && calcTravado(f.A, f.R);
    const double metade = w / 2;
    // The order here is the layout: entries are printed in pairs, the first on the left and the
    // second on the right. Manutenção and Responsivo each need both ECP and ENS, and Decisão needs
    // ED.
    const std::pair<QString, QString> leituras[] = {
        {QStringLiteral("Orientação:"), a ? DescreveResultadosPessoas(f.A, f.C) : QString()},
        {QStringLiteral("Estilo:"), a ? (travado ? QStringLiteral("Travado") : DescreveGeneralistaEspecialista(f.A, f.R)) : QString()},
        {QStringLiteral("Follow UP:"), a ? DescreveLivrePreocupado(f.E, f.R) : QString()},
        {QStringLiteral("Decisão:"), a && a->ED ? LeituraDecisao(*a->ED) : QString()},
        {QStringLiteral("Lente:"), a ? palavraLente(f) : QString()},
        {QStringLiteral("Risco:"), a ? LeituraTravamento(f.A, f.R) : QString()},
        {QStringLiteral("Manutenção:"), a && a->ECP && a->ENS ? LeituraEnergia(*a->ECP, *a->ENS) : QString()},
        {QStringLiteral("Responsivo:"), a && a->ECP && a->ENS ? LeituraMoral(*a->ECP, *a->ENS) : QString()},
    };
    // Two readings a row, so i = 2 prints "Follow UP:" beside "Decisão:". The bound must stay
    // equal to the number of entries, and that number even, because i + 1 is read as well.
    for (int i = 0; i < 8; i += 2) {
        campo(c, kX, 2.6, metade - 0.2, leituras[i].first, leituras[i].second);
        campo(c, kX + metade, 2.6, metade, leituras[i + 1].first, leituras[i + 1].second);
        c.newLine();
    }

    const TextosPadrao t = a ? a->Textos : TextosPadrao{};
    // Tasks: a locked profile (A and R close) takes both ways; otherwise its style's.
    QStringList tarefa;
    if (a && (travado || f.A > f.R))
        tarefa << t.PassarTarefaGeneralista;
    if (a && (travado || f.A < f.R))
        tarefa << t.PassarTarefaEspecialista;
    // Innovation by the sign of R: planners (R above 0) and innovators (below); 0 both.
    QStringList inovacao;
    // Each side brings two texts, the innovation text and its reference, which secao prints as
    // separate paragraphs. R = 0 meets both conditions and prints four.
    if (a && f.R >= 0)
        inovacao << t.InovacaoAltoR << t.ReferenciaPlanejador;
    if (a && f.R <= 0)
        inovacao << t.InovacaoBaixoR << t.ReferenciaInovador;
    // Follow-up by E against R; equal (or locked) both.
    QStringList acompanhamento;
    if (a && (travado || f.E >= f.R))
        acompanhamento << t.FollowUpLivre;
    if (a && (travado || f.E <= f.R))
        acompanhamento << t.FollowUpPreocupado;
    // All nine headings print even without an analysis: the single texts are then empty, and the
    // lists above were left empty by their own tests.
    secao(c, QStringLiteral("Geral Resumido"), {a ? a->ResumoGeralResumido : QString()});
    secao(c, QStringLiteral("Aspecto de Risco"), {a ? a->AspectoRiscoResumido : QString()});
    secao(c, QStringLiteral("Estilo de liderança"), {a ? a->EstiloLideranca : QString()});
    secao(c, QStringLiteral("Como passar tarefa para o colaborador?"), tarefa);
    secao(c, QStringLiteral("Inovação"), inovacao);
    secao(c, QStringLiteral("Motivadores"), {a ? a->Motivadores : QString()});
    secao(c, QStringLiteral("Acompanhamento"), acompanhamento);
    secao(c, QStringLiteral("Desmotivadores"), {a ? a->Desmotivadores : QString()});
    secao(c, QStringLiteral("Forma de Motivar"), {a ? a->FormasMotivar : QString()});
}

// The short version shows the photo large in the body, so it turns off the one in the header. It
// uses the flexibility tips, which the full report does not print.
void resumo(Canvas& c, const Dados& d)
{
    instala(c, d, QStringLiteral("Resumo do Perfil"), false);
    const double w = largura(c);
    const double foto = 2.6;
    // The starting height is kept because the photo, the fields beside it and the sections below
    // are all placed from it.
    const double topo = c.y();
    if (!d.Foto.isNull())
        c.image(QRectF(kX, topo, foto, foto), d.Foto, true);
    const double x = kX + foto + 0.4;
    c.setFont(arial(10));
    const std::pair<QString, QString> pessoa[] = {{QStringLiteral("Nome:"), d.Nome},
                                                   {QStringLiteral("Telefone:"), d.Telefone},
                                                   {QStringLiteral("E-mail:"), d.Email}};
    c.setY(topo + 0.3);
    for (const auto& [rotulo, valor] : pessoa) {
        // The width runs from x to the right margin: on a page 21 wide, 1.5 + 18 - 4.5 = 15.
        campo(c, x, 2.2, kX + w - x, rotulo, valor);
        c.newLine();
    }
    // Continues below the photo's space, which is kept even when there is no photo.
    c.setY(topo + foto + 0.2);
    secao(c, QStringLiteral("Resumo Geral Resumido"), {d.analise ? d.analise->ResumoGeralResumido : QString()});
    // An empty list prints the heading alone; the tips follow with their labels at the side.
    secao(c, QStringLiteral("-Dicas para maior flexibilidade (Resiliência):"), {});
    const std::pair<QString, QString> dicas[] = {{QStringLiteral("Ação:"), d.FlexA},
                                                  {QStringLiteral("Comunicação:"), d.FlexC},
                                                  {QStringLiteral("Estabilidade:"), d.FlexE},
                                                  {QStringLiteral("Refererênciais:"), d.FlexR}};
    for (const auto& [rotulo, dica] : dicas) {
        // Keeps a label from starting on the last line of a page.
        if (c.linesLeft() < 2)
            c.newPage();
        c.setFont(arialBold(10));
        c.textBox(QRectF(kX, c.y(), 3.2, c.lineHeight()), rotulo);
        c.setFont(arial(10));
        // The label did not move the position, so the tip starts on the same line. A paragraph
        // moves down by itself, but an empty tip needs the newLine or the next label would print
        // over this one.
        if (dica.trimmed().isEmpty())
            c.newLine();
        else
            c.paragraph(kX + 3.2, w - 3.2, dica.trimmed(), Qt::AlignJustify);
    }
}

} // namespace

// The callback owns a copy of dados, and the reference kept by instala points to that copy, so the
// caller may discard its own once this returns.
std::unique_ptr<platform::report::Report> Relatorio(const Dados& dados, bool Resumo)
{
    auto r = std::make_unique<platform::report::DrawnReport>(platform::report::Orientation::Portrait,
                                                              [dados, Resumo](Canvas& c) {
                                                                  if (Resumo)
                                                                      resumo(c, dados);
                                                                  else
                                                                      relatorioCompleto(c, dados);
                                                              });
    r->title = Resumo ? QStringLiteral("Resumo do Perfil") : QStringLiteral("Tratativa");
    return r;
}

} // namespace tratativa
