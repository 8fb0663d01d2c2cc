/*
 * Loads the salary survey figures for one job family and draws them as a portrait report. Loading
 * reads the visible job titles, asks for the survey results of their parent titles in a single
 * call, and drops the titles that come back without levels. Drawing then works from the loaded
 * values with no database access: one five-column table per job, followed by the benefits on a
 * fresh page.
 */
#include "RelatorioPesquisaSalarial.h"

#include "core/UtilsRelatorio.h"
#include "platform/report/Canvas.h"

#include <QCollator>
#include <QLocale>
#include <QSqlRecord>

#include <algorithm>

using platform::report::Canvas;
using platform::report::Font;
using platform::report::Tab;
using platform::report::TabSet;

namespace {

const QString kTituloRelatorioPesquisaSalarial = QStringLiteral("Resultado Pesquisa Salarial");
const Font kCargo(QStringLiteral("Segoe UI"), 13, true);
const Font kCabecalho(QStringLiteral("Segoe UI"), 11, true);
const Font kLinha(QStringLiteral("Segoe UI Light"), 11);

QString reais(const platform::Money& valor)
{
    return QStringLiteral("R$ ") + valor.format();
}

// Five columns sharing the page width less 2.5 cm, the first left-aligned, the others centred.
TabSet colunasNiveis(const Canvas& c)
{
    // On a page 21 cm wide each column gets (21 - 2.5) / 5 = 3.7 cm: the first starts at 1.25, the
    // last at 16.05 and ends at 19.75, which leaves the same 1.25 margin on the right.
    const double largura = (c.pageWidth() - 2.5) / 5;
    TabSet tabs;
    for (int i = 0; i < 5; ++i)
        tabs.append(Tab{1.25 + i * largura, largura, i == 0 ? Qt::AlignLeft : Qt::AlignHCenter, platform::report::NoBorder, 0.02});
    return tabs;
}

TabSet colunasBeneficios(const Canvas& c)
{
    // Split three to one: on a 21 cm page the name takes 13.875 cm and the percentage 4.625 cm,
    // starting at 15.125.
    const double largura = c.pageWidth() - 2.5;
    return {Tab{1.25, largura * 0.75, Qt::AlignLeft}, Tab{1.25 + largura * 0.75, largura * 0.25, Qt::AlignHCenter}};
}

} // namespace

DadosPesquisaSalarial CarregaPesquisaSalarial(platform::db::Database& db, qint64 EmpresaID, qint64 FamiliaID)
{
    struct Titulo {
        QString nome;
        qint64 pai;
    };
    QList<Titulo> titulos;
    QList<qint64> pais;
    // The coalesce makes a title whose Ocultar is null count as visible.
    for (const QSqlRecord& r : db.records(QStringLiteral("select Titulo, TituloIDPai from Titulo where EmpresaID = :E "
                                                         "and FamiliaID = :F and coalesce(Ocultar, 0) = 0"),
                                          {{QStringLiteral("E"), EmpresaID}, {QStringLiteral("F"), FamiliaID}})) {
        titulos.append({r.value(0).toString(), r.value(1).toLongLong()});
        // The survey results belong to the parent title, not to the title itself. Titles may share
        // a parent, so an id can appear here more than once; a null parent is read as 0.
        pais.append(r.value(1).toLongLong());
    }
    const QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    // Sorting breaks the match in position between titulos and pais, which is why each title
    // carries its own parent id for the lookup below.
    std::stable_sort(titulos.begin(), titulos.end(),
                     [&](const Titulo& a, const Titulo& b) { return portugues.compare(a.nome, b.nome) < 0; });
    const auto resultados = hosted::ResultadosPesquisaSalarial(db, EmpresaID, pais);
    DadosPesquisaSalarial dados;
    for (const Titulo& t : titulos) {
        // A parent with no survey result yields a default value with an empty level list, so its
        // titles are skipped here.
        const auto niveis = resultados.value(t.pai).Niveis;
        if (!niveis.isEmpty())
            dados.Cargos.append({t.nome, niveis});
    }
    dados.Beneficios = hosted::BeneficiosPesquisaSalarial(db, EmpresaID);
    return dados;
}

std::unique_ptr<platform::report::Report> RelatorioPesquisaSalarial(const QImage& Logo, const DadosPesquisaSalarial& Dados)
{
    // The lambda holds its own copies of the logo and the data, so drawing does not depend on the
    // caller's objects still existing.
    auto r = std::make_unique<platform::report::DrawnReport>(
        platform::report::Orientation::Portrait, [Logo, Dados](Canvas& c) {
            platform::report::useStandardHeaderFooter(c, Logo);
            c.onHeader = [Logo](Canvas& p) {
                ImprimeCabecalhoRelatorio(p, Logo);
                p.setFont(QStringLiteral("Segoe UI"), 18, true);
                p.newLine(2);
                p.printCentered(kTituloRelatorioPesquisaSalarial);
                p.newLine(3);
            };
            c.onFooter = [](Canvas& p) { ImprimeRodapeRelatorio(p); };
            c.begin();
            for (const CargoPesquisaSalarial& cargo : Dados.Cargos) {
                c.setFont(kLinha);
                // The current font decides how many lines are left, so kLinha is set first. A
                // block uses its levels plus four lines (title, headings, two blank); the other
                // three are spare for the larger and bold fonts. With 6 levels it needs 13 free
                // lines, otherwise the job starts on a new page.
                if (c.linesLeft() < cargo.Niveis.size() + 7)
                    c.newPage();
                c.setFont(kCargo);
                c.textBox(QRectF(1.25, c.y(), c.pageWidth() - 2.5, c.lineHeight()), cargo.Titulo);
                c.newLine();
                c.setTabs(colunasNiveis(c));
                c.setFont(kCabecalho);
                // One heading per tab stop, in the same order as the five values printed for each
                // level below.
                for (const char* titulo : {"Plano de Carreira", "Salário de Início", "Salário Final", "Início Hora", "Final Hora"})
                    c.printTab(QString::fromUtf8(titulo));
                c.newLine();
                c.setFont(kLinha);
                for (const hosted::NivelPesquisaSalarial& n : cargo.Niveis) {
                    c.printTab(n.Titulo);
                    c.printTab(reais(n.SalarioInicio));
                    c.printTab(reais(n.SalarioFim));
                    c.printTab(reais(n.SalarioInicioH));
                    c.printTab(reais(n.SalarioFimH));
                    c.newLine();
                }
                c.clearTabs();
                c.newLine(2);
            }
            // The benefits always start a page of their own.
            c.newPage();
            c.setFont(kCargo);
            c.textBox(QRectF(1.25, c.y(), c.pageWidth() - 2.5, c.lineHeight()), QStringLiteral("Benefícios"));
            c.newLine();
            c.setTabs(colunasBeneficios(c));
            c.setFont(kCabecalho);
            c.printTab(QStringLiteral("Benefício"));
            c.printTab(QStringLiteral("Resultado %"));
            c.newLine();
            c.setFont(kLinha);
            for (const hosted::BeneficioPesquisaSalarial& b : Dados.Beneficios) {
                c.printTab(b.Beneficio);
                c.printTab(QString::number(b.Resultado) + QStringLiteral(" % "));
                c.newLine();
            }
            c.clearTabs();
        });
    r->title = kTituloRelatorioPesquisaSalarial;
    return r;
}
