#include "RelatorioCompatibilidadeCHR.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "jobs/relatorios/uLinhasCHA.h"
#include "profiles/udmNexum.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>

using namespace platform::report;
using platform::db::Params;

namespace {

const QColor kOpcaoAzul(0x00, 0x00, 0xcc);
const QColor kOpcaoVermelha(0xcc, 0x00, 0x00);

void ordenaRelatorioCompatibilidadeCHR(QList<ItemCHR>& itens)
{
    const QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(itens.begin(), itens.end(), [&](const ItemCHR& a, const ItemCHR& b) { return portugues(a.Descricao, b.Descricao); });
}

// The report with the lines it reads while it is laid out: per function (its index in the
// body rows) the lines of each section.
struct RelatorioCHR : BandReport {
    std::unique_ptr<RowList> funcoes;
    QHash<int, QList<QVariantList>> conhecimentos, habilidades, responsabilidades;
    QList<QVariantList> cursos;
};

} // namespace

PartesCHR CalculaPartesCHR(const FuncaoCHR& Funcao)
{
    const auto parte = [](int tem, int total) { return total > 0 ? 100.0 * tem / total : 0.0; };
    int n = 0, h = 0;
    for (const ItemCHR& c : Funcao.Conhecimentos) {
        ++n;
        h += c.Tem ? 1 : 0;
        for (const ItemCHR& e : c.Especialistas) {
            ++n;
            h += e.Tem ? 1 : 0;
        }
    }
    const auto conta = [](const QList<ItemCHR>& itens) {
        return int(std::count_if(itens.cbegin(), itens.cend(), [](const ItemCHR& i) { return i.Tem; }));
    };
    PartesCHR p;
    p.Conhecimento = parte(h, n);
    p.Habilidade = parte(conta(Funcao.Habilidades), int(Funcao.Habilidades.size()));
    p.Responsabilidade = parte(conta(Funcao.Responsabilidades), int(Funcao.Responsabilidades.size()));
    return p;
}

QString TextoParteCHR(double Parte)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Parte, 'f', 2) + QStringLiteral(" %");
}

QString TextoResponsabilidadeCHR(double Parte)
{
    return QStringLiteral("Exercendo ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Parte, 'f', 2)
        + QStringLiteral(" % da função");
}

bool OpcaoCHRAzul(double Pontuacao)
{
    return Pontuacao > 50;
}

DadosCompatibilidadeCHR CarregaCompatibilidadeCHR(platform::db::Database& Db, qint64 EmpresaID, int ColaboradorID, bool Cursos)
{
    DadosCompatibilidadeCHR d;
    d.ComCursos = Cursos;
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("ColaboradorID"), ColaboradorID}};
    const QList<QSqlRecord> pessoa = Db.records(
        QStringLiteral("select Nome from Colaborador where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"), p);
    if (pessoa.isEmpty())
        return d;
    d.Nome = pessoa.first().value(0).toString();

    // The person's functions of the company, read once; every other list is narrowed to them in memory.
    const QString funcoesDaPessoa = QStringLiteral(
        "select CA.AreaAtividadeID from ColaboradorArea CA inner join AreaAtividade A on A.AreaAtividadeID = CA.AreaAtividadeID "
        "where CA.ColaboradorID = :ColaboradorID and CA.EmpresaID = :EmpresaID and A.EmpresaID = :EmpresaID");
    for (const QSqlRecord& r : Db.records(
             QStringLiteral("select distinct A.AreaAtividadeID, A.Area from AreaAtividade A where A.AreaAtividadeID in (")
                 + funcoesDaPessoa
                 + QStringLiteral(") and exists (select 1 from AreaAtividadePerfilIdeal P where P.AreaAtividadeID = "
                                  "A.AreaAtividadeID and P.EmpresaID = :EmpresaID)"),
             p)) {
        FuncaoCHR f;
        f.AreaAtividadeID = r.value(0).toInt();
        f.Area = r.value(1).toString();
        d.Funcoes << f;
    }
    const QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(d.Funcoes.begin(), d.Funcoes.end(),
                     [&](const FuncaoCHR& a, const FuncaoCHR& b) { return portugues(a.Area, b.Area); });

    QSet<qint64> genericos, especialistas, atividades;
    for (const QSqlRecord& r : Db.records(
             QStringLiteral("select CG.GenericoCHAID from ColaboradorCHAGenerico CG inner join Colaborador C "
                            "on C.ColaboradorID = CG.ColaboradorID where CG.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID"),
             p))
        genericos.insert(r.value(0).toLongLong());
    // A specialist item counts only under one of the person's own generic attachments.
    for (const QSqlRecord& r : Db.records(
             QStringLiteral("select CE.EspecialistaCHAID from ColaboradorCHAEspecialista CE inner join ColaboradorCHAGenerico CG "
                            "on CG.ColaboradorCHAGenericoID = CE.ColaboradorCHAGenericoID inner join Colaborador C "
                            "on C.ColaboradorID = CG.ColaboradorID where CG.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID"),
             p))
        especialistas.insert(r.value(0).toLongLong());
    for (const QSqlRecord& r : Db.records(
             QStringLiteral("select CA.AtividadeID from ColaboradorAtividade CA inner join Colaborador C "
                            "on C.ColaboradorID = CA.ColaboradorID where CA.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID"),
             p))
        atividades.insert(r.value(0).toLongLong());

    QHash<qint64, QList<ItemCHR>> especialistasDoAnexo;
    for (const QSqlRecord& r : Db.records(
             QStringLiteral("select AE.AreaAtividadeCHAGenericoID, E.EspecialistaCHAID, E.Descricao from AreaAtividadeCHAEspecialista AE "
                            "inner join EspecialistaCHA E on E.EspecialistaCHAID = AE.EspecialistaCHAID "
                            "inner join AreaAtividadeCHAGenerico AG on AG.AreaAtividadeCHAGenericoID = AE.AreaAtividadeCHAGenericoID "
                            "where AG.AreaAtividadeID in (")
                 + funcoesDaPessoa + QStringLiteral(")"),
             p))
        especialistasDoAnexo[r.value(0).toLongLong()].append({r.value(2).toString(), especialistas.contains(r.value(1).toLongLong()), {}});
    QHash<int, QList<ItemCHR>> conhecimentos, habilidades, responsabilidades;
    for (const QSqlRecord& r : Db.records(
             QStringLiteral("select AG.AreaAtividadeID, AG.AreaAtividadeCHAGenericoID, G.GenericoCHAID, G.Descricao, G.Tipo "
                            "from AreaAtividadeCHAGenerico AG inner join GenericoCHA G on G.GenericoCHAID = AG.GenericoCHAID "
                            "where AG.AreaAtividadeID in (")
                 + funcoesDaPessoa + QStringLiteral(")"),
             p)) {
        ItemCHR item{r.value(3).toString(), genericos.contains(r.value(2).toLongLong()), {}};
        const QString tipo = r.value(4).toString();
        if (tipo == QLatin1String("C")) {
            item.Especialistas = especialistasDoAnexo.value(r.value(1).toLongLong());
            ordenaRelatorioCompatibilidadeCHR(item.Especialistas);
            conhecimentos[r.value(0).toInt()] << item;
        } else if (tipo == QLatin1String("H")) {
            habilidades[r.value(0).toInt()] << item;
        }
    }
    for (const QSqlRecord& r : Db.records(
             QStringLiteral("select AreaAtividadeID, AtividadeID, Atividade from Atividade where AreaAtividadeID in (") + funcoesDaPessoa
                 + QStringLiteral(")"),
             p))
        responsabilidades[r.value(0).toInt()].append({r.value(2).toString(), atividades.contains(r.value(1).toLongLong()), {}});

    for (FuncaoCHR& f : d.Funcoes) {
        f.Conhecimentos = conhecimentos.value(f.AreaAtividadeID);
        f.Habilidades = habilidades.value(f.AreaAtividadeID);
        f.Responsabilidades = responsabilidades.value(f.AreaAtividadeID);
        ordenaRelatorioCompatibilidadeCHR(f.Conhecimentos);
        ordenaRelatorioCompatibilidadeCHR(f.Habilidades);
        ordenaRelatorioCompatibilidadeCHR(f.Responsabilidades);
        const QList<double> notas =
            dmNexum ? dmNexum->PontuacoesCompatibilidade(f.AreaAtividadeID, ColaboradorID, int(EmpresaID)) : QList<double>();
        for (int i = 0; i < 3; ++i)
            f.Opcoes << (i < notas.size() ? std::optional<double>(notas[i]) : std::nullopt);
    }

    if (Cursos) {
        for (const QSqlRecord& r : Db.records(
                 QStringLiteral("select CC.Titulo, CC.Situacao, CAT.Titulo, CC.CargaHoraria from ColaboradorCursos CC "
                                "inner join Colaborador C on C.ColaboradorID = CC.ColaboradorID "
                                "left join Categoria CAT on CAT.CategoriaID = CC.CategoriaID and CAT.EmpresaID = :EmpresaID "
                                "where CC.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID"),
                 p))
            d.Cursos.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3)});
        std::stable_sort(d.Cursos.begin(), d.Cursos.end(), [&](const CursoCHR& a, const CursoCHR& b) { return portugues(a.Curso, b.Curso); });
    }
    return d;
}

std::unique_ptr<BandReport> RelatorioCompatibilidadeCHR(const QImage& Logo, const DadosCompatibilidadeCHR& Dados)
{
    auto r = std::make_unique<RelatorioCHR>();
    r->title = QStringLiteral("Compatibilidade C.H.R");
    const double w = r->bodyWidth();
    r->pageHeader = BandReport::logoHeader(Logo, QStringLiteral("Compatibilidade C.H.R"), w, Dados.Nome);
    r->pageFooter = BandReport::standardFooter(w);

    QList<QVariantList> linhas;
    for (int i = 0; i < Dados.Funcoes.size(); ++i) {
        const FuncaoCHR& f = Dados.Funcoes[i];
        const PartesCHR partes = CalculaPartesCHR(f);
        QVariantList l{i, f.Area};
        for (int o = 0; o < 3; ++o) {
            const std::optional<double> v = f.Opcoes.value(o);
            l << (v ? QVariant(FormataPontuacao(*v) + QStringLiteral(" %")) : QVariant()) << (v ? QVariant(*v) : QVariant());
        }
        l << TextoParteCHR(partes.Conhecimento) << TextoParteCHR(partes.Habilidade)
          << TextoResponsabilidadeCHR(partes.Responsabilidade);
        linhas << l;
        QList<QVariantList> c;
        for (const ItemCHR& item : f.Conhecimentos) {
            c.append({int(cha::Item), item.Descricao, item.Tem});
            for (const ItemCHR& e : item.Especialistas)
                c.append({int(cha::Especialista), e.Descricao, e.Tem});
        }
        r->conhecimentos.insert(i, c);
        QList<QVariantList> h, a;
        for (const ItemCHR& item : f.Habilidades)
            h.append({int(cha::Item), item.Descricao, item.Tem});
        for (const ItemCHR& item : f.Responsabilidades)
            a.append({int(cha::Item), item.Descricao, item.Tem});
        r->habilidades.insert(i, h);
        r->responsabilidades.insert(i, a);
    }
    for (const CursoCHR& c : Dados.Cursos)
        r->cursos.append({c.Curso, c.Situacao, c.Categoria,
                          c.CargaHoraria.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.CargaHoraria.toDouble(), 'f', 2)});
    r->funcoes = std::make_unique<RowList>(
        QStringList{QStringLiteral("Indice"), QStringLiteral("Area"), QStringLiteral("Opc1text"), QStringLiteral("Opc1float"),
                    QStringLiteral("Opc2text"), QStringLiteral("Opc2float"), QStringLiteral("Opc3text"), QStringLiteral("Opc3float"),
                    QStringLiteral("ConhecimentoText"), QStringLiteral("HabilidadeText"), QStringLiteral("ResponsabilidadeText")},
        linhas);
    r->body.source = r->funcoes.get();

    // Function band: "Função" beside "Compatibilidade" over the three options.
    const double xOpc = w - 3 * 2.6;
    Band& b = r->body.detail;
    b.height = 1.6;
    b.line(QPointF(0, 0.05), QPointF(w, 0.05), 1.0);
    b.text(QRectF(0, 0.1, xOpc - 0.2, 0.42), QStringLiteral("Função"), TextStyle(arialBold(10)));
    b.text(QRectF(xOpc, 0.1, 3 * 2.6, 0.42), QStringLiteral("Compatibilidade"), TextStyle(arialBold(10), Qt::AlignHCenter | Qt::AlignVCenter));
    b.field(QRectF(0, 0.6, xOpc - 0.2, 0.6), QStringLiteral("Area"), TextStyle(arialBold(11), Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap));
    for (int o = 0; o < 3; ++o) {
        const double x = xOpc + o * 2.6;
        const QString texto = QStringLiteral("Opc%1text").arg(o + 1), numero = QStringLiteral("Opc%1float").arg(o + 1);
        b.text(QRectF(x, 0.56, 2.6, 0.38), QStringLiteral("Opção %1").arg(o + 1), TextStyle(arial(9), Qt::AlignHCenter | Qt::AlignVCenter));
        for (const bool azul : {true, false})
            b.field(QRectF(x, 1.0, 2.6, 0.5), texto,
                    TextStyle(arialBold(10).withColor(azul ? kOpcaoAzul : kOpcaoVermelha), Qt::AlignHCenter | Qt::AlignVCenter))
                .onlyIf([numero, azul](const Context& c) {
                    const QVariant v = c.value(numero);
                    return !v.isNull() && OpcaoCHRAzul(v.toDouble()) == azul;
                });
    }

    RelatorioCHR* relatorio = r.get();
    const auto secao = [&](const QString& titulo, const QString& coluna, QHash<int, QList<QVariantList>> RelatorioCHR::*lista,
                           const QString& fechamento) {
        Section& s = r->body.addChild();
        s.printWhenEmpty = true;
        s.rows = [relatorio, lista](const Context& mestre) -> std::unique_ptr<RowSource> {
            return std::make_unique<RowList>(QStringList{QStringLiteral("Nivel"), QStringLiteral("Texto"), QStringLiteral("Tem")},
                                             (relatorio->*lista).value(mestre.value(QStringLiteral("Indice")).toInt()));
        };
        s.columnHeader.height = 0.75;
        s.columnHeader.text(QRectF(0, 0.15, w - 2.6, 0.5), titulo, TextStyle(arialBold(10)));
        s.columnHeader.text(QRectF(w - 2.6, 0.15, 2.6, 0.5), coluna, TextStyle(arialBold(10), Qt::AlignHCenter | Qt::AlignVCenter));
        s.columnHeader.line(QPointF(0, 0.7), QPointF(w, 0.7), 0.5);
        const auto nivel = [](int n) { return [n](const Context& c) { return c.value(QStringLiteral("Nivel")).toInt() == n; }; };
        const auto tem = [](const Context& c) { return c.value(QStringLiteral("Tem")).toBool(); };
        Band& d = s.detail;
        d.height = 0.55;
        d.field(QRectF(0.3, 0.05, w - 3.2, 0.45), QStringLiteral("Texto"), TextStyle(arial(10), Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap))
            .onlyIf(nivel(cha::Item));
        d.tick(QRectF(w - 1.5, 0.1, 0.35, 0.35), tem).onlyIf(nivel(cha::Item));
        d.field(QRectF(1.0, 0.05, w - 3.9, 0.45), QStringLiteral("Texto"),
                TextStyle(arial(9), Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap))
            .onlyIf(nivel(cha::Especialista));
        d.tick(QRectF(w - 1.45, 0.12, 0.3, 0.3), tem).onlyIf(nivel(cha::Especialista));
        s.footer.height = 0.7;
        s.footer.field(QRectF(w - 8, 0.1, 8, 0.5), fechamento, TextStyle(arialBold(10), Qt::AlignRight | Qt::AlignVCenter));
    };
    secao(QStringLiteral("Conhecimento"), QStringLiteral("Compatível"), &RelatorioCHR::conhecimentos, QStringLiteral("ConhecimentoText"));
    secao(QStringLiteral("Habilidade"), QStringLiteral("Compatível"), &RelatorioCHR::habilidades, QStringLiteral("HabilidadeText"));
    secao(QStringLiteral("Responsabilidade"), QStringLiteral("Exercendo"), &RelatorioCHR::responsabilidades,
          QStringLiteral("ResponsabilidadeText"));

    if (Dados.ComCursos) {
        Section& s = r->body.addChild();
        s.rows = [relatorio](const Context&) -> std::unique_ptr<RowSource> {
            return std::make_unique<RowList>(
                QStringList{QStringLiteral("Curso"), QStringLiteral("Situacao"), QStringLiteral("Categoria"), QStringLiteral("CargaHoraria")},
                relatorio->cursos);
        };
        const double c1 = w * 0.45, c2 = w * 0.2, c3 = w * 0.2, c4 = w - c1 - c2 - c3;
        s.columnHeader.height = 0.75;
        s.columnHeader.text(QRectF(0, 0.15, c1, 0.5), QStringLiteral("Curso"), TextStyle(arialBold(10)));
        s.columnHeader.text(QRectF(c1, 0.15, c2, 0.5), QStringLiteral("Situação"), TextStyle(arialBold(10)));
        s.columnHeader.text(QRectF(c1 + c2, 0.15, c3, 0.5), QStringLiteral("Categoria"), TextStyle(arialBold(10)));
        s.columnHeader.text(QRectF(c1 + c2 + c3, 0.15, c4, 0.5), QStringLiteral("Carga Horaria"),
                            TextStyle(arialBold(10), Qt::AlignRight | Qt::AlignVCenter));
        s.columnHeader.line(QPointF(0, 0.7), QPointF(w, 0.7), 0.5);
        Band& d = s.detail;
        d.height = 0.55;
        const TextStyle memo(arial(10), Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap);
        d.field(QRectF(0.1, 0.05, c1 - 0.2, 0.45), QStringLiteral("Curso"), memo);
        d.field(QRectF(c1, 0.05, c2 - 0.1, 0.45), QStringLiteral("Situacao"), TextStyle(arial(10)));
        d.field(QRectF(c1 + c2, 0.05, c3 - 0.1, 0.45), QStringLiteral("Categoria"), TextStyle(arial(10)));
        d.field(QRectF(c1 + c2 + c3, 0.05, c4, 0.45), QStringLiteral("CargaHoraria"), TextStyle(arial(10), Qt::AlignRight | Qt::AlignTop));
    }
    return r;
}

QString SqlColaboradoresCompatibilidadeCHR()
{
    return QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where ") + CondicaoColaboradorEmpregado()
        + QStringLiteral(" and C.ColaboradorID in (select H.ColaboradorID from HistoricoAPR H where H.EmpresaID = :EmpresaID) "
                         "and C.ColaboradorID in (select CA.ColaboradorID from ColaboradorArea CA "
                         "inner join AreaAtividadePerfilIdeal P on P.AreaAtividadeID = CA.AreaAtividadeID and P.EmpresaID = :EmpresaID "
                         "where CA.EmpresaID = :EmpresaID)");
}
