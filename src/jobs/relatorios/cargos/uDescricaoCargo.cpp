/*
 * Builds the printed job description of one career plan level. CarregaDescricaoCargo gathers the
 * job title, its teams and reporting lines, and the items linked to the level into plain values,
 * already sorted and with repeated knowledge and skill items removed. RelatorioDescricaoCargo
 * draws those values through Folha, which keeps the cursor moving down the page and draws the
 * frames. A framed block is opened with abre, filled with texto or paragrafo, and closed with
 * fecha; linha and linhaDupla draw complete rows outside such blocks.
 */
#include "uDescricaoCargo.h"

#include "core/Utils.h"
#include <QCollator>
#include "core/uValores.h"
#include "platform/db/Database.h"
#include "platform/report/Canvas.h"
#include "platform/report/Font.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>

using namespace platform::report;

namespace {

// Runs the query and collects the first column of each row, so the wanted text must be selected
// first. A null becomes an empty string, and nothing here filters out repeated texts.
QStringList textos(platform::db::Database& db, const QString& sql, const platform::db::Params& p)
{
    QStringList lista;
    for (const QSqlRecord& r : db.records(sql, p))
        lista << r.value(0).toString();
    OrdenaTextos(lista);
    return lista;
}

const QString kBala = QString::fromUtf8("●");

// How many characters of the text make the longest line not wider than largura: up to a
// blank when there is one, else the word cut where it runs out (at least one character).
int cabe(const Font& fonte, const QString& texto, double largura)
{
    // Also covers empty text, for which the answer is 0.
    if (textWidth(fonte, texto) <= largura)
        return int(texto.size());
    // Remembers the last blank whose preceding text still fits. With letters of equal width and
    // room for 8, "aaa bbb ccc" has blanks at 3 and 7; both prefixes fit, so the line is the first
    // 7 characters, "aaa bbb".
    int melhor = -1;
    for (int p = int(texto.indexOf(QLatin1Char(' '))); p >= 0; p = int(texto.indexOf(QLatin1Char(' '), p + 1))) {
        if (textWidth(fonte, texto.left(p)) > largura)
            break;
        melhor = p;
    }
    // A blank at position 0 does not count as a break, because the line before it would be empty.
    if (melhor > 0)
        return melhor;
    // Starts at 1 even if that character is wider than the space, so paragrafo always consumes
    // some text and its loop ends.
    int n = 1;
    while (n < texto.size() && textWidth(fonte, texto.left(n + 1)) <= largura)
        ++n;
    return n;
}

// The ruled form: blocks framed by rules at the left and right edges, rows of cells, and
// lists whose lines break to a new page when fewer than five lines remain.
class Folha {
public:
    // The side edges are read once, here, so the margins must be set before a Folha is created. It
    // holds a reference to the canvas, which must outlive it.
    Folha(Canvas& c) : m_c(c), m_l(c.sectionLeft()), m_r(c.sectionRight()) {}

    double esquerda() const { return m_l; }
    double direita() const { return m_r; }
    double largura() const { return m_r - m_l; }

    // A row of cells of a fixed height: each cell framed, its texts inside it.
    struct Celula {
        double largura;
        QString texto;
        Font fonte;
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };
    void linha(const QList<Celula>& celulas, double altura)
    {
        // A row is moved whole to the next page, never split. This does not update m_topo, so a
        // row must not be drawn between abre and fecha: the side rules of the open block would
        // start at a height taken from the previous page.
        if (m_c.y() + altura > m_c.bodyBottom())
            novaPagina();
        double x = m_l;
        for (const Celula& cel : celulas) {
            const QRectF r(x, m_c.y(), cel.largura, altura);
            m_c.rect(r, 0.5);
            // An empty cell still gets its frame; the blank signature boxes rely on this.
            if (!cel.texto.isEmpty()) {
                m_c.setFont(cel.fonte);
                m_c.textBox(r.adjusted(0.05, 0.02, -0.05, -0.02), cel.texto, cel.alinhamento);
            }
            x += cel.largura;
        }
        // The cursor moves only after the last cell, so all cells of the row share the same top.
        m_c.setY(m_c.y() + altura);
    }
    // Two stacked texts (a heading over its value) in cells of one row.
    void linhaDupla(const QList<std::pair<double, std::pair<QString, QString>>>& celulas, const Font& titulo, const Font& valor)
    {
        const double h1 = lineHeight(titulo), h2 = lineHeight(valor);
        // The 0.15 is 0.05 above the heading and 0.1 below the value. With line heights of 0.5 and
        // 0.4 the row is 1.05 high: the heading runs from 0.05 to 0.55 and the value from there to
        // 0.95.
        const double altura = h1 + h2 + 0.15;
        if (m_c.y() + altura > m_c.bodyBottom())
            novaPagina();
        double x = m_l;
        const double y = m_c.y();
        for (const auto& [larg, textosCelula] : celulas) {
            m_c.rect(QRectF(x, y, larg, altura), 0.5);
            m_c.setFont(titulo);
            m_c.textBox(QRectF(x + 0.05, y + 0.05, larg - 0.1, h1), textosCelula.first, Qt::AlignLeft | Qt::AlignVCenter);
            m_c.setFont(valor);
            m_c.textBox(QRectF(x + 0.05, y + 0.05 + h1, larg - 0.1, h2), textosCelula.second, Qt::AlignLeft | Qt::AlignVCenter);
            x += larg;
        }
        m_c.setY(y + altura);
    }

    // A block of lines: opened with its heading, closed with a rule.
    void abre(const QString& titulo, const Font& fonte)
    {
        // Keeps a heading from being stranded at the foot of a page: it needs room for five lines
        // of its own font, itself included.
        if (m_c.bodyBottom() - m_c.y() < 5 * lineHeight(fonte))
            novaPagina();
        // The height where the side rules of this block begin. They can be drawn only once the end
        // is known, so fecha or garante does it later from this value.
        m_topo = m_c.y();
        m_c.line(m_l, m_topo, m_r, m_topo, 0.5);
        m_c.setFont(fonte);
        m_c.textBox(QRectF(m_l + 0.05, m_c.y() + 0.05, largura() - 0.1, lineHeight(fonte)), titulo, Qt::AlignLeft | Qt::AlignVCenter);
        m_c.setY(m_c.y() + lineHeight(fonte) + 0.1);
    }
    // One line of the block, at x (a cell starting there up to the right edge); a bullet
    // in a narrow cell before it when asked.
    void texto(double x, const QString& t, const Font& fonte, bool bala = false, Overflow overflow = Overflow::Elide)
    {
        // Must come before anything that reads the cursor, since it may close the frame and move
        // on to a new page.
        garante(fonte);
        m_c.setFont(fonte);
        const double h = lineHeight(fonte);
        // The bullet's cell ends at m_l + kRecuo, which is where callers start the text of a
        // bulleted line.
        if (bala)
            m_c.textBox(QRectF(m_l + 0.05, m_c.y(), kRecuo - 0.05, h), QStringLiteral(" ") + kBala, Qt::AlignLeft | Qt::AlignVCenter);
        const QRectF caixa(x, m_c.y(), m_r - x - 0.1, h);
        // The item is added directly to the document, on the page with index pageNumber() - 1,
        // which is the current one once garante has run.
        if (overflow == Overflow::Wrap) // a line already broken: placed as it is, its blanks kept
            m_c.document().add(m_c.pageNumber() - 1,
                               TextItem{caixa, t, fonte, Qt::AlignLeft | Qt::AlignVCenter, {}, Overflow::Wrap});
        else
            m_c.textBox(caixa, t, Qt::AlignLeft | Qt::AlignVCenter);
        m_c.setY(m_c.y() + h);
    }
    // A text wrapped at blanks (runs of blanks kept): the first line after the bullet (or
    // at `primeiro`), the next ones from `seguintes`, each after a blank.
    void paragrafo(const QString& t, const Font& fonte, bool bala, double primeiro, double seguintes)
    {
        const QString branco = QStringLiteral(" ");
        QString resto = t;
        bool primeiraLinha = true;
        // The body runs at least once, so an empty text still takes one line, with its bullet when
        // asked for.
        do {
            const double x = primeiraLinha ? primeiro : seguintes;
            const QString prefixo = primeiraLinha ? QString() : branco;
            // This is 0.05 narrower than the box texto draws in, besides the room for the leading
            // blank, so a line measured here has some slack there. With the edges 19 apart, a
            // first line starting 0.7 in may be 18.15 wide in a box of 18.2.
            const double larg = m_r - x - 0.15 - textWidth(fonte, prefixo);
            const int n = cabe(fonte, resto, larg);
            // Each line is one line of a wrapped text (its separators may end a line).
            texto(x, prefixo + resto.left(n), fonte, bala && primeiraLinha, Overflow::Wrap);
            // Blanks at the break are dropped, otherwise the next line would be indented by them.
            // A remainder made up only of blanks becomes empty here and ends the loop without
            // printing a blank line.
            resto = resto.mid(n);
            while (resto.startsWith(QLatin1Char(' ')))
                resto.remove(0, 1);
            primeiraLinha = false;
        } while (!resto.isEmpty());
    }
    // Draws the sides from m_topo to the cursor, so it closes only the part of the block on the
    // current page; the parts on earlier pages were closed by garante. Each abre needs one fecha,
    // otherwise the block has no sides or bottom rule.
    void fecha()
    {
        m_c.setY(m_c.y() + 0.1);
        m_c.line(m_l, m_topo, m_l, m_c.y(), 0.5);
        m_c.line(m_r, m_topo, m_r, m_c.y(), 0.5);
        m_c.line(m_l, m_c.y(), m_r, m_c.y(), 0.5);
    }

    static constexpr double kRecuo = 0.7; // the bullet's cell

private:
    void garante(const Font& fonte)
    {
        if (m_c.bodyBottom() - m_c.y() >= 5 * lineHeight(fonte))
            return;
        // Fewer than five lines left: the block closes here and opens again on the next page.
        m_c.line(m_l, m_topo, m_l, m_c.y(), 0.5);
        m_c.line(m_r, m_topo, m_r, m_c.y(), 0.5);
        m_c.line(m_l, m_c.y(), m_r, m_c.y(), 0.5);
        // The rules above belong to the page being left, so they are drawn before this call.
        // Afterwards m_topo must take the new page's cursor, or the sides would start at the old
        // page's height.
        novaPagina();
        m_topo = m_c.y();
        m_c.line(m_l, m_topo, m_r, m_topo, 0.5);
        m_c.setY(m_c.y() + 0.05);
    }
    void novaPagina() { m_c.newPage(); }

    Canvas& m_c;
    double m_l, m_r;
    double m_topo = 0;
};

} // namespace

// Plano is a TituloPlanoCarreiraID. The first query ties that level to the company through its job
// title and gives nothing when the level does not exist or belongs to another company. Several
// later queries filter by Plano alone and depend on this check having passed, so it must stay
// first.
std::optional<DadosDescricaoCargo> CarregaDescricaoCargo(platform::db::Database& db, qint64 EmpresaID, qint64 Plano,
                                                         const QDate& Emissao)
{
    const platform::db::Params plano{{QStringLiteral("Plano"), Plano}, {QStringLiteral("EmpresaID"), EmpresaID}};
    const auto cargo = db.records(QStringLiteral("select T.TituloID, T.Titulo, T.Codigo, T.Revisao, T.DataUltimaRevisao "
                                                 "from TituloPlanoCarreira P join Titulo T on T.TituloID = P.TituloID "
                                                 "where P.TituloPlanoCarreiraID = :Plano and T.EmpresaID = :EmpresaID"),
                                  plano);
    if (cargo.isEmpty())
        return std::nullopt;
    DadosDescricaoCargo d;
    d.Emissao = Emissao;
    d.TituloID = cargo.first().value(0).toLongLong();
    d.Cargo = cargo.first().value(1).toString();
    d.Codigo = cargo.first().value(2).toString();
    d.Revisao = cargo.first().value(3).toString();
    d.DataUltimaRevisao = platform::db::Database::toDate(cargo.first().value(4));
    // Each parameter set holds just the names its queries use: titulo for those by job title,
    // nivel for those by level, and plano for those that need both level and company.
    const platform::db::Params titulo{{QStringLiteral("TituloID"), d.TituloID}, {QStringLiteral("EmpresaID"), EmpresaID}};
    const platform::db::Params nivel{{QStringLiteral("Plano"), Plano}};

    // The first function linked to the level gives the objective.
    const auto funcao = db.records(QStringLiteral("select A.Area, A.Objetivo from TituloAreaAtividade TAA "
                                                  "join AreaAtividade A on A.AreaAtividadeID = TAA.AreaAtividadeID "
                                                  "where TAA.TituloPlanoCarreiraID = :Plano order by TAA.TituloAreaAtividadeID"),
                                   nivel);
    // With no linked function both fields stay empty and the report leaves them out. With links 12
    // and 15, the function and objective come from 12, while the responsibilities below are
    // collected from both.
    if (!funcao.isEmpty()) {
        d.Funcao = funcao.first().value(0).toString();
        d.Objetivo = funcao.first().value(1).toString();
    }
    d.Equipes = textos(db, QStringLiteral("select E.Nome from EquipeTitulo ET join Equipe E on E.EquipeID = ET.EquipeID "
                                          "where ET.TituloID = :TituloID and E.EmpresaID = :EmpresaID"),
                       titulo);
    d.Reporta = textos(db, QStringLiteral("select T.Titulo from TituloReporte R join Titulo T on T.TituloID = R.TituloIDReporte "
                                          "where R.TituloID = :TituloID and T.EmpresaID = :EmpresaID"),
                       titulo);
    d.Responsabilidades = textos(db, QStringLiteral("select A.Atividade from TituloAreaAtividadeAtividade X "
                                                    "join TituloAreaAtividade TAA on TAA.TituloAreaAtividadeID = X.TituloAreaAtividadeID "
                                                    "join Atividade A on A.AtividadeID = X.AtividadeID "
                                                    "where TAA.TituloPlanoCarreiraID = :Plano"),
                                 nivel);

    // Generic items chosen on the level's links, each once, with the specialist items chosen
    // under it on those links.
    QHash<qint64, QStringList> especialistas;
    // The same specialist item can arrive through several links of the level. The pair is the key,
    // not the specialist alone, because one specialist may sit under several generic items: rows
    // (7, 31), (7, 31), (9, 31) give item 31 once under 7 and once under 9.
    QSet<QPair<qint64, qint64>> vistos;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("select AG.GenericoCHAID, E.EspecialistaCHAID, E.Descricao from TAAAACHAEspecialista TE "
                            "join TituloAreaAtividade TAA on TAA.TituloAreaAtividadeID = TE.TituloAreaAtividadeID "
                            "join AreaAtividadeCHAEspecialista AE on AE.AreaAtividadeCHAEspecialistaID = TE.AreaAtividadeCHAEspecialistaID "
                            "join AreaAtividadeCHAGenerico AG on AG.AreaAtividadeCHAGenericoID = AE.AreaAtividadeCHAGenericoID "
                            "join EspecialistaCHA E on E.EspecialistaCHAID = AE.EspecialistaCHAID "
                            "where TAA.TituloPlanoCarreiraID = :Plano"),
             nivel)) {
        const qint64 generico = r.value(0).toLongLong();
        if (vistos.contains({generico, r.value(1).toLongLong()}))
            continue;
        vistos.insert({generico, r.value(1).toLongLong()});
        especialistas[generico] << r.value(2).toString();
    }
    // This query decides which generic items are printed. Specialists collected above under a
    // generic item that is not chosen here are never looked up, so they do not appear.
    QSet<qint64> genericos;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("select G.GenericoCHAID, G.Descricao, G.Tipo from TAAAACHAGenerico TG "
                            "join TituloAreaAtividade TAA on TAA.TituloAreaAtividadeID = TG.TituloAreaAtividadeID "
                            "join AreaAtividadeCHAGenerico AG on AG.AreaAtividadeCHAGenericoID = TG.AreaAtividadeCHAGenericoID "
                            "join GenericoCHA G on G.GenericoCHAID = AG.GenericoCHAID "
                            "where TAA.TituloPlanoCarreiraID = :Plano"),
             nivel)) {
        const qint64 id = r.value(0).toLongLong();
        if (genericos.contains(id))
            continue;
        genericos.insert(id);
        // Type "H" is a skill and any other type counts as knowledge. Specialists found under a
        // skill are not carried over.
        if (r.value(2).toString() == QLatin1String("H")) {
            d.Habilidades << r.value(1).toString();
        } else {
            // value() gives an empty list when no specialist was chosen; the report uses that
            // emptiness to pick the section.
            ConhecimentoDescricaoCargo k{r.value(1).toString(), especialistas.value(id)};
            OrdenaTextos(k.Especialistas);
            d.Conhecimentos << k;
        }
    }
    OrdenaTextos(d.Habilidades);
    const QCollator col{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    // Sorted by description with Portuguese rules, so accented letters fall next to their plain
    // ones; equal descriptions keep the order of the query.
    std::stable_sort(d.Conhecimentos.begin(), d.Conhecimentos.end(),
                     [&](const ConhecimentoDescricaoCargo& a, const ConhecimentoDescricaoCargo& b) {
                         return col.compare(a.Descricao, b.Descricao) < 0;
                     });

    // Title and status are joined before sorting, so entries with the same title are ordered by
    // status.
    for (const QSqlRecord& r : db.records(QStringLiteral("select C.Titulo, I.Status from TituloPlanoCarreiraInstrucao I "
                                                         "join Categoria C on C.CategoriaID = I.CategoriaID "
                                                         "where I.TituloPlanoCarreiraID = :Plano"),
                                          nivel))
        d.Instrucao << r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString();
    OrdenaTextos(d.Instrucao);
    d.Experiencias = textos(db, QStringLiteral("select B.Experiencia from TituloPlanoCarreiraBE X "
                                               "join BaseExperiencia B on B.BaseExperienciaID = X.BaseExperienciaID "
                                               "where X.TituloPlanoCarreiraID = :Plano"),
                            nivel);
    d.Treinamentos = textos(db, QStringLiteral("select T.Titulo from TituloPlanoCarreiraTreinamento X "
                                               "join Treinamento T on T.TreinamentoID = X.TreinamentoID "
                                               "where X.TituloPlanoCarreiraID = :Plano and T.EmpresaID = :EmpresaID"),
                            plano);
    return d;
}

// The drawing lambda keeps copies of the logo and the data, so it does not depend on the caller's
// objects. The order inside matters: page set-up first, then begin(), then the blocks from top to
// bottom, as each one starts where the previous one left the cursor.
std::unique_ptr<Report> RelatorioDescricaoCargo(const QImage& Logo, const DadosDescricaoCargo& Dados)
{
    auto r = std::make_unique<DrawnReport>(Orientation::Portrait, [Logo, Dados](Canvas& c) {
        c.setMargins(1.0, 1.0, 1.0, 1.0);
        c.onFooter = [](Canvas& c) { drawStandardFooter(c); };
        // Keeps the last 2.9 of the page free for the footer. Folha compares with this limit for
        // its page breaks; on a page 29.7 high the body ends at 26.8.
        c.setBodyBottom(c.pageHeight() - 2.9);
        // Shared, because the header handler must remember between pages that the heading has been
        // printed, even if the handler itself is copied. It is created inside the drawing lambda,
        // so each drawing starts with the heading again.
        auto primeira = std::make_shared<bool>(true);
        c.onHeader = [Logo, primeira](Canvas& c) {
            // Later pages have no heading: the body starts right at the top of the section.
            if (!*primeira) {
                c.setY(c.sectionTop());
                return;
            }
            *primeira = false;
            const double topo = c.sectionTop();
            if (!Logo.isNull())
                c.image(QRectF(c.sectionLeft(), topo, 5.0, 1.8), Logo, true);
            c.setFont(QStringLiteral("Arial"), 16, true);
            // The box is inset by 5.2 on both sides (10.4 in total), which clears the logo and
            // keeps the heading centred. On a page 21 wide with margins of 1 it runs from 6.2 to
            // 14.8, with its middle at 10.5.
            c.textBox(QRectF(c.sectionLeft() + 5.2, topo + 0.5, c.sectionRight() - c.sectionLeft() - 10.4, 0.9),
                      QString::fromUtf8("DESCRIÇÃO DE CARGO"), Qt::AlignCenter);
            c.setY(topo + 2.2);
        };
        const Font titulo = arialBold(12);
        const Font valor = arial(10);
        const Font valorNegrito = valor.withBold();
        const Font pequena = arial(8);
        c.begin();
        Folha f(c);
        const double L = f.esquerda(), W = f.largura();
        const double bala = L + Folha::kRecuo;

        // Job title and teams; reporting lines, code and C.B.O.
        const QString equipes = Dados.Equipes.isEmpty() ? QStringLiteral(" - ") : QStringLiteral(" ") + Dados.Equipes.join(QLatin1Char('/'));
        // The fractions of W in a row add up to 1, so the last cell ends at the right edge; keep
        // that when changing a width.
        f.linhaDupla({{W * 0.55, {QStringLiteral(" Cargo:"), QStringLiteral(" ") + Dados.Cargo}},
                      {W * 0.45, {QStringLiteral(" Depto./Setor:"), equipes}}},
                     titulo, valor);
        // Codigo is printed under C.B.O.; the cell headed Cód. stays blank.
        f.linhaDupla({{W * 0.6, {QStringLiteral(" Reporta-se:"), QStringLiteral(" ") + Dados.Reporta.join(QStringLiteral(", "))}},
                      {W * 0.15, {QStringLiteral(" Cód."), QString()}},
                      {W * 0.25, {QStringLiteral(" C.B.O."), QStringLiteral(" ") + Dados.Codigo}}},
                     titulo, valor);

        // Objective: function and objective wrapped, each line after a blank.
        f.abre(QStringLiteral(" Objetivo do Cargo:"), titulo);
        // The function and its objective; a missing part leaves no dash behind.
        QStringList objetivo;
        // "Soldador" and "Unir peças" give "Soldador - Unir peças"; with one of them blank, only
        // the other is printed.
        for (const QString& parte : {Dados.Funcao.trimmed(), Dados.Objetivo.trimmed()})
            if (!parte.isEmpty())
                objetivo << parte;
        // The leading blank matches the one paragrafo puts before each following line, so all
        // lines align. With both parts missing, the block still shows one blank line.
        f.paragrafo(QStringLiteral(" ") + objetivo.join(QStringLiteral(" - ")), valor, false, L + 0.05, L + 0.05);
        f.fecha();

        // Unlike the numbered sections, this block has no "none" line: without responsibilities it
        // is just the heading in its frame.
        f.abre(QStringLiteral(" Principais Atividades:"), titulo);
        for (const QString& a : Dados.Responsabilidades)
            f.paragrafo(a, valor, true, bala, L + 0.05);
        f.fecha();

        // Sections 1 to 6: a bullet per line, or the section's "none" line.
        const auto secao = [&](const QString& cabecalho, const QStringList& itens, const QString& nenhum) {
            f.abre(cabecalho, titulo);
            if (itens.isEmpty())
                f.texto(bala, nenhum, valor, true);
            for (const QString& i : itens)
                f.paragrafo(i, valor, true, bala, L + 0.05);
            f.fecha();
        };
        secao(QStringLiteral(" 1  -  Grau de Instrução"), Dados.Instrucao, QStringLiteral("Nenhuma."));
        QStringList gerais;
        QList<ConhecimentoDescricaoCargo> especialistas;
        // Splits the knowledge items so that each is printed in one section only: those without
        // specialists in section 2, the others in section 3 with their specialists beneath. Both
        // lists keep the sorted order.
        for (const ConhecimentoDescricaoCargo& k : Dados.Conhecimentos) {
            if (k.Especialistas.isEmpty())
                gerais << k.Descricao;
            else
                especialistas << k;
        }
        secao(QStringLiteral(" 2  -  Conhecimentos"), gerais, QStringLiteral("Nenhuma."));
        f.abre(QStringLiteral(" 3  -  Conhecimentos Especialistas"), titulo);
        if (especialistas.isEmpty())
            f.texto(bala, QStringLiteral("Nenhum."), valor, true);
        for (const ConhecimentoDescricaoCargo& k : especialistas) {
            f.paragrafo(k.Descricao, valor, true, bala, L + 0.05);
            QString linha;
            for (const QString& e : k.Especialistas)
                linha += e + QStringLiteral("  -  ");
            // The specialists run on as one small-print paragraph, 0.4 further in than the item's
            // text and without a bullet. The separator follows the last one too: "A  -  B  -  ".
            f.paragrafo(linha, pequena, false, bala + 0.4, bala + 0.4);
        }
        f.fecha();
        secao(QStringLiteral(" 4  -  Habilidades"), Dados.Habilidades, QStringLiteral("Nenhuma"));
        secao(QStringLiteral(" 5  -  Experiências de trabalho"), Dados.Experiencias, QStringLiteral("Nenhuma"));
        secao(QStringLiteral(" 6  -  Treinamento Pertinente"), Dados.Treinamentos, QStringLiteral("Nenhum"));

        // Issue and revision; approval signatures.
        const double h = lineHeight(valor) + 0.2;
        const double seis = W / 6;
        // Six equal cells, label and value in turn. An invalid revision date prints as a dash and
        // a blank revision as "00".
        f.linha({{seis, QStringLiteral(" Data da Emissão"), valor},
                 {seis, DataParaTexto(Dados.Emissao), valorNegrito, Qt::AlignCenter},
                 {seis, QStringLiteral(" Data da Revisão"), valor},
                 {seis, Dados.DataUltimaRevisao.isValid() ? DataParaTexto(Dados.DataUltimaRevisao) : QStringLiteral(" - "), valor,
                  Qt::AlignCenter},
                 {seis, QStringLiteral("Revisão"), valor, Qt::AlignCenter},
                 {seis, Dados.Revisao.trimmed().isEmpty() ? QStringLiteral("00") : Dados.Revisao, valor, Qt::AlignCenter}},
                h);
        const double terco = W / 3;
        // Framed space 1.2 high for the signatures. Each call to linha checks for room by itself,
        // so these closing rows can be divided between two pages.
        f.linha({{terco, QString(), valor}, {terco, QString(), valor}, {terco, QString(), valor}}, 1.2);
        f.linha({{terco, QString(), valor},
                 {terco, QStringLiteral(" _________________________ "), valor, Qt::AlignCenter},
                 {terco, QStringLiteral(" _________________________ "), valor, Qt::AlignCenter}},
                h);
        f.linha({{terco, QStringLiteral(" Aprovação"), valor, Qt::AlignCenter},
                 {terco, QStringLiteral("Direção"), valor, Qt::AlignCenter},
                 {terco, QStringLiteral("RH"), valor, Qt::AlignCenter}},
                h);
    });
    r->title = QString::fromUtf8("Descrição de Cargo");
    return r;
}
