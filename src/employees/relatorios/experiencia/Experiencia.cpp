#include "Experiencia.h"

#include "core/UtilsRelatorio.h"
#include "employees/relatorios/RelatoriosPessoal.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QHash>
#include <QSqlRecord>

#include <algorithm>
#include <map>

using platform::db::Database;
using platform::db::Params;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Canvas;
using platform::report::Context;
using platform::report::DrawnReport;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Orientation;
using platform::report::RowList;
using platform::report::Tab;
using platform::report::TabSet;
using platform::report::TextStyle;

namespace experiencia {

namespace {

// The oldest admission any block reads.
constexpr int kDiasMaximos = 195;

struct RelatorioExperiencia : BandReport {
    std::unique_ptr<RowList> fonte;
};

const QString kTitulosBlocos[] = {QStringLiteral("Até 45 dias:"), QStringLiteral("Acima de 45 dias:"), QStringLiteral("Acima de 90 dias:"),
                                  QStringLiteral("Atingiram ou irão atingir 180 dias")};

} // namespace

int BlocoDoPeriodo(int DiasAdmissao, const std::vector<int>& DiasTrial)
{
    const auto algum = [&](int de, int ate) {
        return std::any_of(DiasTrial.begin(), DiasTrial.end(), [&](int d) { return d > de && d <= ate; });
    };
    constexpr int kSemLimite = -1000000;
    if (DiasAdmissao <= 45)
        return algum(kSemLimite, 45) ? Ate45 : -1;
    if (DiasAdmissao <= 90)
        return algum(45, 90) ? Ate90 : -1;
    if (DiasAdmissao <= 100)
        return algum(90, 100) ? Ate100 : -1;
    if (DiasAdmissao > 150 && DiasAdmissao <= 195)
        return Ate180;
    return -1;
}

std::array<std::vector<Linha>, 4> CarregaVencimentos(Database& db, qint64 EmpresaID, const std::array<bool, 4>& Blocos, const QDate& Hoje)
{
    std::array<std::vector<Linha>, 4> out;
    if (std::none_of(Blocos.begin(), Blocos.end(), [](bool b) { return b; }))
        return out;
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Desde"), Hoje.addDays(-kDiasMaximos)}};
    const QString periodos = QStringLiteral("P.EmpresaID = :EmpresaID and P.DataRescisao is null and P.DataAdmissao >= :Desde");
    // Trial rows of the listed periods, oldest first.
    QHash<qint64, std::vector<std::pair<QDate, QDate>>> trial;
    for (const QSqlRecord& r : db.records(QStringLiteral("select X.ColaboradorAdmissaoRescisaoID, X.DataInicio, X.DataTermino "
                                                         "from ColaboradorAdmissaoRescisaoExp X inner join ColaboradorAdmissaoRescisao P "
                                                         "on P.ColaboradorAdmissaoRescisaoID = X.ColaboradorAdmissaoRescisaoID where ")
                                              + periodos,
                                          p))
        trial[r.value(0).toLongLong()].emplace_back(Database::toDate(r.value(1)), Database::toDate(r.value(2)));
    for (auto& linhas : trial)
        std::stable_sort(linhas.begin(), linhas.end());
    // Teams: leaderships and memberships, by team name.
    struct Vinculo {
        QString Nome;
        bool Lider;
    };
    QHash<qint64, std::vector<Vinculo>> equipes;
    for (const QSqlRecord& r : db.records(QStringLiteral("select E.ColaboradorID, E.Nome, 1 as Lider from Equipe E where E.EmpresaID = :EmpresaID "
                                                         "and E.ColaboradorID is not null union all select EM.ColaboradorID, E.Nome, 0 as Lider "
                                                         "from EquipeMembro EM inner join Equipe E on E.EquipeID = EM.EquipeID where E.EmpresaID = :EmpresaID"),
                                          {{QStringLiteral("EmpresaID"), EmpresaID}}))
        equipes[r.value(0).toLongLong()].push_back({r.value(1).toString(), r.value(2).toInt() == 1});
    for (auto& v : equipes)
        std::stable_sort(v.begin(), v.end(), [](const Vinculo& a, const Vinculo& b) { return relatoriospessoal::MenorNome(a.Nome, b.Nome); });

    for (const QSqlRecord& r : db.records(QStringLiteral("select P.ColaboradorAdmissaoRescisaoID, C.ColaboradorID, C.Nome, P.DataAdmissao, T.Titulo "
                                                         "from ColaboradorAdmissaoRescisao P inner join Colaborador C on C.ColaboradorID = P.ColaboradorID "
                                                         "left join Titulo T on T.TituloID = C.TituloID where C.EmpresaID = :EmpresaID and ")
                                              + periodos,
                                          p)) {
        Linha l;
        l.ColaboradorID = r.value(1).toLongLong();
        l.Nome = r.value(2).toString();
        l.DataAdmissao = Database::toDate(r.value(3));
        l.Dias = int(l.DataAdmissao.daysTo(Hoje));
        l.Cargo = r.value(4).isNull() ? QStringLiteral("Nenhum") : r.value(4).toString();
        const auto& linhas = trial.value(r.value(0).toLongLong());
        std::vector<int> dias;
        for (const auto& [inicio, termino] : linhas)
            dias.push_back(int(inicio.daysTo(Hoje)));
        const int bloco = BlocoDoPeriodo(l.Dias, dias);
        if (bloco < 0 || !Blocos[size_t(bloco)])
            continue;
        // The end dates of this period's trial rows: the first and its extension.
        if (linhas.size() == 1 || linhas.size() == 2)
            l.Venc1 = linhas.front().second;
        if (linhas.size() == 2)
            l.Venc2 = linhas.back().second;
        QStringList textos;
        for (const Vinculo& v : equipes.value(l.ColaboradorID))
            textos << (v.Lider ? QStringLiteral("Líder da \"") : QStringLiteral("\"")) + v.Nome + QLatin1Char('"');
        l.Equipe = textos.isEmpty() ? QStringLiteral("Nenhuma") : textos.join(QStringLiteral(", "));
        out[size_t(bloco)].push_back(std::move(l));
    }
    for (auto& bloco : out)
        std::stable_sort(bloco.begin(), bloco.end(), [](const Linha& a, const Linha& b) { return relatoriospessoal::MenorNome(a.Nome, b.Nome); });
    return out;
}

std::unique_ptr<platform::report::Report> RelatorioVencimentos(const std::array<std::vector<Linha>, 4>& blocos, const QString& DataPorExtenso,
                                                               const QImage& logo)
{
    QList<QVariantList> rows;
    for (int b = 0; b < 4; ++b)
        for (const Linha& l : blocos[size_t(b)])
            rows << QVariantList{b, l.Dias, l.Nome, l.Equipe, l.Cargo, l.DataAdmissao, l.Venc1, l.Venc2};
    auto r = std::make_unique<RelatorioExperiencia>();
    r->title = QStringLiteral("Relatório de Vencimento de Experiência");
    r->fonte = std::make_unique<RowList>(QStringList{QStringLiteral("Bloco"), QStringLiteral("Dias"), QStringLiteral("Nome"),
                                                     QStringLiteral("calcEquipe"), QStringLiteral("Cargo"), QStringLiteral("DataAdmissao"),
                                                     QStringLiteral("calc1Venc"), QStringLiteral("calc2Venc")},
                                         rows);
    r->body.source = r->fonte.get();
    const double w = r->bodyWidth();
    r->pageHeader = relatoriospessoal::Cabecalho(logo, r->title, w);
    r->pageFooter = BandReport::standardFooter(w);
    const Font normal = arial(8);
    const Font negrito = normal.withBold();
    Band& t = r->reportTitle;
    t.height = 0.8;
    t.text({0, 0.15, 3.2, 0.5}, QStringLiteral("Data da Impressão:"), TextStyle(arialBold(9)));
    t.text({3.2, 0.15, w - 3.2, 0.5}, DataPorExtenso, TextStyle(arial(9)));

    // Days, name, teams, job title, admission, first and second trial end.
    const double xs[] = {0, 1.0, 5.4, 9.9, 12.6, 15.3, 17.1, w};
    const QString titulos[] = {QStringLiteral("Dias"), QStringLiteral("Nome"), QStringLiteral("Equipe"), QStringLiteral("Cargo"),
                               QStringLiteral("Data de Admissão"), QStringLiteral("1º"), QStringLiteral("2º")};
    const QString campos[] = {QStringLiteral("Dias"), QStringLiteral("Nome"), QStringLiteral("calcEquipe"), QStringLiteral("Cargo"),
                              QStringLiteral("DataAdmissao"), QStringLiteral("calc1Venc"), QStringLiteral("calc2Venc")};
    auto& g = r->body.groupBy(QStringLiteral("Bloco"));
    Band& cab = g.header;
    cab.height = 1.55;
    cab.value({0, 0.1, w, 0.55}, [](const Context& c) { return QVariant(kTitulosBlocos[qBound(0, c.value(QStringLiteral("Bloco")).toInt(), 3)]); },
              TextStyle(arialBold(10)));
    cab.text({xs[5], 0.65, w - xs[5], 0.4}, QStringLiteral("Vencimento"), TextStyle(negrito, Qt::AlignHCenter | Qt::AlignVCenter));
    Band& det = r->body.detail;
    det.height = 0.5;
    for (int i = 0; i < 7; ++i) {
        cab.text({xs[i], 1.05, xs[i + 1] - xs[i] - 0.15, 0.45}, titulos[i], TextStyle(negrito, i >= 5 ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
        det.field({xs[i], 0.03, xs[i + 1] - xs[i] - 0.15, 0.44}, campos[i], TextStyle(normal, i >= 5 ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
    }
    cab.line({0, 1.52}, {w, 1.52});
    det.line({0, 0.49}, {w, 0.49}, 0.3, Qt::lightGray);
    return r;
}

QString SqlEmExperiencia()
{
    return QStringLiteral(
        "select C.ColaboradorID, C.Nome, P.DataAdmissao from Colaborador C inner join ColaboradorAdmissaoRescisao P on P.ColaboradorID = C.ColaboradorID "
        "where C.EmpresaID = :EmpresaID and P.EmpresaID = :EmpresaID and P.DataRescisao is null and exists (select 1 from "
        "ColaboradorAdmissaoRescisaoExp X where X.ColaboradorAdmissaoRescisaoID = P.ColaboradorAdmissaoRescisaoID "
        "and X.DataInicio <= :Hoje and X.DataTermino >= :Hoje)");
}

std::optional<Analise> CarregaAnalise(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("ColaboradorID"), ColaboradorID}};
    const QList<QSqlRecord> pessoa = db.records(QStringLiteral("select C.Nome, T.Titulo from Colaborador C left join Titulo T on T.TituloID = C.TituloID "
                                                               "where C.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID"),
                                                p);
    if (pessoa.isEmpty())
        return std::nullopt;
    Analise a{pessoa.first().value(0).toString(), pessoa.first().value(1).toString(), {}};
    // The rows of the latest period that has any: a rehired person's current trial.
    std::map<std::pair<QDate, qint64>, std::vector<Analise::Periodo>> porPeriodo;
    for (const QSqlRecord& r : db.records(QStringLiteral("select P.ColaboradorAdmissaoRescisaoID, P.DataAdmissao, X.DataInicio, X.DataTermino "
                                                         "from ColaboradorAdmissaoRescisaoExp X inner join ColaboradorAdmissaoRescisao P "
                                                         "on P.ColaboradorAdmissaoRescisaoID = X.ColaboradorAdmissaoRescisaoID "
                                                         "where P.ColaboradorID = :ColaboradorID and P.EmpresaID = :EmpresaID"),
                                          p))
        porPeriodo[{Database::toDate(r.value(1)), r.value(0).toLongLong()}].push_back({Database::toDate(r.value(2)), Database::toDate(r.value(3))});
    if (!porPeriodo.empty()) {
        a.Periodos = porPeriodo.rbegin()->second;
        std::stable_sort(a.Periodos.begin(), a.Periodos.end(), [](const Analise::Periodo& x, const Analise::Periodo& y) { return x.Inicio < y.Inicio; });
    }
    return a;
}

int ContaExperienciasAbertas(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    return db.scalar(QStringLiteral("select count(*) from ColaboradorAdmissaoRescisaoExp X inner join ColaboradorAdmissaoRescisao P "
                                    "on P.ColaboradorAdmissaoRescisaoID = X.ColaboradorAdmissaoRescisaoID "
                                    "where P.ColaboradorID = :ColaboradorID and P.EmpresaID = :EmpresaID and P.DataRescisao is null"),
                     {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("ColaboradorID"), ColaboradorID}})
        .toInt();
}

namespace {

// A writing line from x1 to x2 under the current line.
void linhaEscrita(Canvas& c, double x1, double x2)
{
    const double y = c.y() + c.lineHeight() - 0.05;
    c.line(x1, y, x2, y, 0.4);
}

} // namespace

std::unique_ptr<platform::report::Report> RelatorioAnalise(const Analise& analise, const QImage& logo)
{
    auto r = std::make_unique<DrawnReport>(Orientation::Portrait, [analise, logo](Canvas& c) {
        platform::report::useStandardHeaderFooter(c, logo);
        const double W = c.pageWidth();
        const double x0 = 1.5, x1 = W - 1.5;
        c.onHeader = [logo, x0, x1](Canvas& c) {
            ImprimeCabecalhoRelatorio(c, logo);
            c.setFont(QStringLiteral("Arial"), 14, true);
            c.newLine();
            c.printCentered(QStringLiteral("Análise  de  Funcionário  em  Experiência"));
            c.newLine();
            c.rule(2, x0, x1, c.y());
            c.rule(1, x0, x1, c.y() + 0.08);
            c.newLine();
        };
        const Font rotulo = arialBold(10), valor = arial(10);
        c.begin();
        c.setFont(valor);
        c.setTabs({Tab{x0, 1.4}, Tab{-1, 8.0}, Tab{-1, 1.5}, Tab{-1, x1 - x0 - 10.9}});
        c.printTab(QStringLiteral("Nome:"), rotulo);
        c.printTab(analise.Nome, valor);
        c.printTab(QStringLiteral("Cargo:"), rotulo);
        c.printTab(analise.Cargo, valor);
        c.newLine(2);
        c.clearTabs();
        c.setFont(rotulo);
        c.printAt(x0, QStringLiteral("Contrato de Experiência"));
        c.newLine();
        c.setTabs({Tab{x0, 3.0}, Tab{-1, 1.3}, Tab{-1, 2.6}, Tab{-1, 1.8}, Tab{-1, 2.6}});
        int n = 0;
        for (const Analise::Periodo& p : analise.Periodos) {
            c.printTab(QString::number(++n) + QStringLiteral(" º Período"), rotulo);
            c.printTab(QStringLiteral("Início:"), rotulo);
            c.printTab(p.Inicio.toString(QStringLiteral("dd/MM/yyyy")), valor);
            c.printTab(QStringLiteral("Término:"), rotulo);
            c.printTab(p.Termino.toString(QStringLiteral("dd/MM/yyyy")), valor);
            c.newLine();
        }
        c.newLine();
        // The rating grid: item, then ÓTIMO/BOM/REGULAR of each trial period.
        const double lItem = 4.2, lCel = (x1 - x0 - lItem) / 6;
        const Font pequena = arial(8), pequenaN = arialBold(8);
        c.setFont(pequenaN);
        TabSet cabecalho{Tab{x0, lItem, Qt::AlignHCenter, platform::report::BorderLeft | platform::report::BorderTop | platform::report::BorderRight}};
        cabecalho << Tab{-1, lCel * 3, Qt::AlignHCenter, platform::report::BorderAll} << Tab{-1, lCel * 3, Qt::AlignHCenter, platform::report::BorderAll};
        c.setTabs(cabecalho);
        c.printTab(QStringLiteral("Avaliação de"));
        c.printTab(QStringLiteral("1º Período"));
        c.printTab(QStringLiteral("2º Período"));
        c.newLine();
        TabSet grade{Tab{x0, lItem, Qt::AlignLeft, platform::report::BorderAll}};
        for (int i = 0; i < 6; ++i)
            grade << Tab{-1, lCel, Qt::AlignHCenter, platform::report::BorderAll};
        TabSet cab2 = grade;
        cab2[0] = Tab{x0, lItem, Qt::AlignHCenter, platform::report::BorderLeft | platform::report::BorderBottom | platform::report::BorderRight};
        c.setTabs(cab2);
        c.printTab(QStringLiteral("Desempenho"));
        for (int k = 0; k < 2; ++k)
            for (const char* nota : {"ÓTIMO", "BOM", "REGULAR"})
                c.printTab(QString::fromUtf8(nota));
        c.newLine();
        c.setTabs(grade);
        c.setFont(pequena);
        for (const char* item : {"Agilidade", "Assiduidade", "Comportamento", "Compreensão", "Desempenho", "Disciplina", "Iniciativa",
                                 "Pontualidade", "Qualidade no Trab.", "Trab. em Equipe", "Uso de EPI"}) {
            c.printTab(QString::fromUtf8(item));
            for (int i = 0; i < 6; ++i)
                c.printTab(QStringLiteral("(    )"));
            c.newLine();
        }
        c.clearTabs();
        c.newLine();
        c.setFont(rotulo);
        c.printAt(x0, QStringLiteral("Avaliação"));
        c.newLine();
        c.setFont(valor);
        c.printAt(x0, QStringLiteral("(    ) Aprovado              (      ) Reprovado"));
        c.newLine();
        c.printAt(x0, QStringLiteral("Data de Admissão: __/__/_____"));
        c.newLine();
        c.printAt(x0, QStringLiteral("Cargo para Admissão: ________________"));
        c.newLine();
        c.printAt(x0, QStringLiteral("Salário de Admissão: ________________"));
        c.newLine();
        c.printAt(x0, QStringLiteral("Avaliação Técnica:"));
        for (int i = 0; i < 2; ++i) {
            c.newLine();
            linhaEscrita(c, x0, x1);
        }
        c.newLine(2);
        // The HR band, marked R and H.
        const double topoRH = c.y();
        c.setFont(rotulo);
        c.printAt(x0 + 0.8, QStringLiteral("Avaliação do RH:"));
        for (int i = 0; i < 2; ++i) {
            c.newLine();
            linhaEscrita(c, x0 + 0.8, x1);
        }
        c.newLine();
        c.rect(QRectF(x0, topoRH, 0.6, c.y() - topoRH), 0.5, Qt::black, QColor(0xDD, 0xDD, 0xDD));
        c.textBox(QRectF(x0, topoRH + 0.1, 0.6, 0.5), QStringLiteral("R"), Qt::AlignHCenter | Qt::AlignTop);
        c.textBox(QRectF(x0, topoRH + 0.6, 0.6, 0.5), QStringLiteral("H"), Qt::AlignHCenter | Qt::AlignTop);
        c.newLine();
        c.printAt(x0, QStringLiteral("Avaliação Final"));
        c.newLine();
        c.setFont(valor);
        c.printAt(x0, QStringLiteral("(    ) Aprovado              (      ) Reprovado"));
        c.newLine();
        c.printAt(x0, QStringLiteral("Observação:"));
        for (int i = 0; i < 2; ++i) {
            c.newLine();
            linhaEscrita(c, x0, x1);
        }
        c.newLine(3);
        const double l3 = (x1 - x0) / 3;
        for (int i = 0; i < 3; ++i)
            c.line(x0 + i * l3 + 0.4, c.y(), x0 + (i + 1) * l3 - 0.4, c.y(), 0.5);
        c.setTabs({Tab{x0, l3, Qt::AlignHCenter}, Tab{-1, l3, Qt::AlignHCenter}, Tab{-1, l3, Qt::AlignHCenter}});
        c.printTab(QStringLiteral("Supervisor do Setor"));
        c.printTab(QStringLiteral("Direção"));
        c.printTab(QStringLiteral("Recursos Humanos"));
        c.clearTabs();
    });
    r->title = QStringLiteral("Análise de Funcionário em Experiência");
    return r;
}

std::unique_ptr<platform::report::Report> RelatorioDesempenho(const QImage& logo)
{
    using namespace platform::report;
    auto r = std::make_unique<DrawnReport>(Orientation::Portrait, [logo](Canvas& c) {
        useStandardHeaderFooter(c, logo);
        const double W = c.pageWidth();
        c.onHeader = [logo, W](Canvas& c) {
            ImprimeCabecalhoRelatorio(c, logo);
            c.setFont(QStringLiteral("Segoe UI Light"), 14, true);
            c.newLine();
            c.setTabs({Tab{(W - 14.0) / 2, 14.0, Qt::AlignHCenter}});
            c.printTab(QStringLiteral("Término e Avaliação de Experiência por"));
            c.newLine();
            c.printTab(QStringLiteral("Reaproveitamento  Interno"));
            c.clearTabs();
            c.newLine(3);
        };
        const double L = W - 3;
        const int L_T_R = BorderLeft | BorderTop | BorderRight, L_R = BorderLeft | BorderRight, L_R_B = BorderLeft | BorderRight | BorderBottom;
        const TabSet s1{Tab{1.5, L / 2, Qt::AlignLeft, BorderAll}, Tab{-1, L / 2, Qt::AlignLeft, BorderAll}};
        const TabSet s2{Tab{1.5, L / 2 + 4, Qt::AlignLeft, BorderAll}, Tab{-1, L / 2 - 4, Qt::AlignLeft, BorderAll}};
        const TabSet s3{Tab{1.5, L, Qt::AlignLeft, L_T_R}}, s4{Tab{1.5, L, Qt::AlignLeft, L_R}}, s5{Tab{1.5, L, Qt::AlignLeft, L_R_B}};
        const TabSet s6{Tab{1.5, 2.5, Qt::AlignLeft, BorderLeft | BorderTop | BorderBottom},
                        Tab{-1, W - 5.5, Qt::AlignLeft, BorderRight | BorderTop | BorderBottom}};
        const double lNota = (W - 17) / 4;
        const auto notas = [&](Qt::Alignment primeira, int bordas) {
            TabSet s{Tab{1.5, 14.0, primeira, bordas}};
            for (int i = 0; i < 4; ++i)
                s << Tab{-1, lNota, Qt::AlignHCenter, bordas};
            return s;
        };
        const TabSet s7 = notas(Qt::AlignHCenter, BorderAll), s8 = notas(Qt::AlignLeft, L_R), s9 = notas(Qt::AlignLeft, L_R_B);
        const TabSet s10{Tab{1.5, 12.0, Qt::AlignLeft, BorderLeft}, Tab{-1, (W - 15) / 2, Qt::AlignHCenter},
                         Tab{-1, (W - 15) / 2, Qt::AlignHCenter, BorderRight}};
        const Font f12(QStringLiteral("Segoe UI"), 12), l12(QStringLiteral("Segoe UI Light"), 12), l12b(QStringLiteral("Segoe UI Light"), 12, true);
        const auto linha = [&](const TabSet& s, const Font& f, const QStringList& textos) {
            c.setFont(f);
            c.setTabs(s);
            for (const QString& t : textos)
                c.printTab(t, f);
            for (int i = int(textos.size()); i < s.size(); ++i)
                c.printTab(QString(), f);
            c.newLine();
        };
        c.begin();
        linha(s1, f12, {QStringLiteral(" Para:"), QStringLiteral(" Setor:")});
        linha(s2, f12, {QStringLiteral(" Funcionário:"), QStringLiteral(" Registro:")});
        c.newLine();
        linha(s3, l12b, {QStringLiteral(" 1. Término do Contrato de Experiência por Reaproveitamento Interno:")});
        const Font l11(QStringLiteral("Segoe UI Light"), 11);
        linha(s4, l11, {QStringLiteral(" O funcionário acima mencionado está em treinamento desde     /    /      na função de")});
        linha(s4, l11, {QStringLiteral(" ..............................................................................................devendo completar o período de experiência de")});
        linha(s4, l11, {QStringLiteral("  ______ dias em     /    /      . Solicitamos que esta comunicação seja devolvida em     /    /      para serem")});
        linha(s5, l11, {QStringLiteral(" tomadas as devidas providências.")});
        c.newLine();
        linha(s3, l12b, {QStringLiteral(" 2. Descreva as atividades nas as quais o funcionário tem sido treinado:")});
        linha(s4, l11, {QString()});
        linha(s4, l11, {QString()});
        linha(s5, l11, {QString()});
        c.newLine();
        c.setFont(l12);
        c.setTabs(s6);
        c.printTab(QStringLiteral(" 3. Avaliação:"), l12b);
        c.printTab(QStringLiteral("Avalie o funcionário em relação aos itens abaixo:"), l12);
        c.newLine();
        c.setFont(Font(QStringLiteral("Segoe UI Light"), 14, true));
        c.setTabs(s7);
        c.printTab(QStringLiteral("Itens"), Font(QStringLiteral("Segoe UI Light"), 14, true));
        for (const char* n : {"Ruim", "Regular", "Bom", "Ótimo"})
            c.printTab(QString::fromUtf8(n), Font(QStringLiteral("Segoe UI"), 6, true));
        c.newLine();
        const std::pair<const char*, const char*> itens[] = {
            {"Capacidade para aprender:", " Habilidade em reter / assimilar informações recebidas e usa-las adequadamente."},
            {"Produtividade:", " Ritmo de trabalho, aliado ao rendimento e qualidade, com que o funcionário desenvolve as tarefas."},
            {"Iniciativa:", " Habilidade de agir / executar as tarefas e solucionar problemas sem necessidade de supervisão constante."},
            {"Colaboração:", " Disposição que o funcionário possui em ajudar a equipe e a empresa, de uma forma geral, através de atitudes espontâneas."},
            {"Relacionamento:",
             " Habilidade no trato com as pessoas, independente do nível hierárquico, influênciando positivamente e obtendo aceitação pessoal."},
            {"Pontualidade / Assiduidade:", " Comprimento dos horários de trabalho."},
            {"Segurança:", " Habilidade em manter os cuidados necessários no desenvolvimento das tarefas com o objetivo de evitar acidentes e/ou incêndios."}};
        for (const auto& [item, descricao] : itens) {
            linha(s8, Font(QStringLiteral("Segoe UI Light"), 12, true), {QStringLiteral(" ") + QString::fromUtf8(item)});
            linha(s9, Font(QStringLiteral("Segoe UI"), 7), {QString::fromUtf8(descricao)});
        }
        c.newLine(2);
        linha(s3, l12b, {QStringLiteral(" 4. Efetivação:")});
        linha(s10, l11, {QStringLiteral(" O funcionário deverá ser efetivado na nova função?"), QStringLiteral("(    )Sim"), QStringLiteral("(    )Não")});
        linha(s5, l11, {QStringLiteral(" Observações:")});
        c.newLine();
        const double l5 = W - 15;
        linha(TabSet{Tab{1.5, 12.0, Qt::AlignLeft, BorderLeft | BorderTop}, Tab{-1, l5, Qt::AlignHCenter, BorderTop | BorderRight}}, l12b,
              {QStringLiteral(" 5. Ciência do Funcionário:"), QStringLiteral(" ")});
        const TabSet meio{Tab{1.5, 12.0, Qt::AlignLeft, BorderLeft}, Tab{-1, l5, Qt::AlignHCenter, BorderRight}};
        linha(meio, l11, {QStringLiteral(" Tomei conhecimento desta avaliação e discuti o seu conteúdo."), QStringLiteral(" ")});
        linha(meio, l11, {QStringLiteral(" Minha assinatura significa que fui informado do"), QStringLiteral(" _______________________________________ ")});
        linha(TabSet{Tab{1.5, 12.0, Qt::AlignLeft, BorderLeft | BorderBottom}, Tab{-1, l5, Qt::AlignHCenter, BorderRight | BorderBottom}}, l11,
              {QStringLiteral(" meu desempenho."), QStringLiteral("Funcionário")});
        c.newLine();
        const double l3 = L / 3;
        const auto tres = [&](Qt::Alignment a, int bordas) {
            return TabSet{Tab{1.5, l3, a, bordas}, Tab{-1, l3, a, bordas}, Tab{-1, l3, a, bordas}};
        };
        linha(tres(Qt::AlignLeft, L_T_R), l11, {});
        const Font b11(QStringLiteral("Segoe UI"), 11, true);
        linha(tres(Qt::AlignRight, L_R_B), b11, {QStringLiteral(" ___/___/_____ "), QStringLiteral(" ___/___/_____ "), QStringLiteral(" ___/___/_____ ")});
        linha(tres(Qt::AlignHCenter, BorderAll), l11,
              {QStringLiteral("Chefia Imediata"), QStringLiteral("Chefia/Gerência"), QStringLiteral("Administração de Pessoal")});
        c.clearTabs();
    });
    r->title = QStringLiteral("Término e Avaliação de Experiência por Reaproveitamento Interno");
    return r;
}

} // namespace experiencia
