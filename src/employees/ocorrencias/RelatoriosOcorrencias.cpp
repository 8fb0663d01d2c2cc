#include "employees/ocorrencias/RelatoriosOcorrencias.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSqlRecord>

#include <algorithm>
#include <map>

using platform::db::Database;
using platform::db::Params;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::Overflow;
using platform::report::Section;
using platform::report::TextStyle;

namespace ocorrencias {

namespace {

const QString kTitulo = QStringLiteral("Relatório de Ocorrências");
// People are bound a few hundred at a time: every backend takes that many markers.
constexpr int kLote = 500;

// ":p0, :p1, …" for the keys, their values added to the parameters.
QString marcadores(const QString& prefixo, const QList<qint64>& ids, Params& params)
{
    QStringList marcas;
    for (int i = 0; i < ids.size(); ++i) {
        const QString nome = prefixo + QString::number(i);
        marcas << QLatin1Char(':') + nome;
        params.insert(nome, ids.at(i));
    }
    return marcas.join(QStringLiteral(", "));
}

// The period, both days included whatever time a date carries.
QString condicaoPeriodo(const Filtro& f, Params& params)
{
    if (f.SemPeriodo)
        return {};
    params.insert(QStringLiteral("De"), f.De);
    params.insert(QStringLiteral("AteMais"), f.Ate.addDays(1));
    return QStringLiteral(" and CO.DataOcorrencia >= :De and CO.DataOcorrencia < :AteMais");
}

QCollator& collator()
{
    static QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    return c;
}


struct Coluna {
    QString titulo;
    QString campo;
    double largura;
    bool marca = false;    // a box with a tick when the Boolean field is true
    bool quebra = false;   // long texts go on over more lines: what tells the rows apart
};

// Room between a text column and the next, so that a wrapped text does not run into it.
constexpr double kEntreColunas = 0.25;

// A band report that owns the rows it prints.
struct RelatorioComLinhas : BandReport {
    std::unique_ptr<RowList> fonte;
};

const QStringList kCampos = {QStringLiteral("Grupo"),      QStringLiteral("TituloGrupo"), QStringLiteral("Nome"),
                             QStringLiteral("Tipo"),       QStringLiteral("Ocorrencia"),  QStringLiteral("DataOcorrencia"),
                             QStringLiteral("Validado"),   QStringLiteral("AviseMe"),     QStringLiteral("Obs"),
                             QStringLiteral("calcUsuario"), QStringLiteral("lkUsuario")};

std::unique_ptr<platform::report::Report> monta(const QList<QVariantList>& linhas, const QList<Coluna>& colunas, const QImage& logo)
{
    auto r = std::make_unique<RelatorioComLinhas>();
    r->title = kTitulo;
    const double w = r->bodyWidth();
    r->pageHeader = BandReport::logoHeader(logo, kTitulo, w);
    r->pageFooter = BandReport::standardFooter(w);
    r->fonte = std::make_unique<RowList>(kCampos, linhas);
    r->body.source = r->fonte.get();
    r->body.keepRowTogether = true;

    auto& grupo = r->body.groupBy(QStringLiteral("Grupo"));
    grupo.header.height = 1.2;
    grupo.header.field({0, 0.15, w, 0.5}, QStringLiteral("TituloGrupo"), TextStyle(arialBold(10)));
    Band& det = r->body.detail;
    det.height = 0.45;
    double x = 0;
    for (const Coluna& c : colunas) {
        const Qt::Alignment alinha = c.marca ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        grupo.header.text({x, 0.7, c.largura - 0.1, 0.45}, c.titulo, TextStyle(arialBold(8), alinha));
        // Texts start at the top of the line, as the first line of a wrapped one does.
        if (c.marca) {
            const QString campo = c.campo;
            det.tick({x + (c.largura - 0.35) / 2, 0.05, 0.35, 0.35}, [campo](const Context& ctx) { return ctx.value(campo).toBool(); });
        } else {
            det.field({x, 0.05, c.largura - kEntreColunas, 0.4}, c.campo,
                      TextStyle(arial(8), Qt::AlignLeft | Qt::AlignTop, c.quebra ? Overflow::Wrap : Overflow::Elide));
        }
        x += c.largura;
    }
    grupo.header.line({0, 1.17}, {w, 1.17});

    // "Obs:" and the remark under the occurrence, only when it has one.
    Section& obs = r->body.addChild();
    obs.rows = [](const Context& mestre) {
        const QString texto = mestre.text(QStringLiteral("Obs")).trimmed();
        QList<QVariantList> linhas;
        if (!texto.isEmpty())
            linhas << QVariantList{texto};
        return std::make_unique<RowList>(QStringList{QStringLiteral("Obs")}, linhas);
    };
    obs.detail.height = 0.45;
    obs.detail.text({1.6, 0, 0.9, 0.45}, QStringLiteral("Obs:"), TextStyle(arialBold(8), Qt::AlignLeft | Qt::AlignTop));
    obs.detail.field({2.5, 0, w - 2.5, 0.45}, QStringLiteral("Obs"), TextStyle(arial(8), Qt::AlignLeft | Qt::AlignVCenter, Overflow::Wrap));
    return r;
}

QString dataPorExtenso(const QDate& d)
{
    if (!d.isValid())
        return QStringLiteral("Sem data");
    return RetornaDiaSemana(d) + QStringLiteral(", ") + d.toString(QStringLiteral("dd")) + QStringLiteral(" de ")
        + RetornaNomeMes(d.month()) + QStringLiteral(" de ") + QString::number(d.year());
}

} // namespace

QString Ocorrencia::UsuarioResponsavel() const
{
    return ApelidoUsuario.trimmed().isEmpty() ? RetornaPrimeiroNome(NomeUsuario) : ApelidoUsuario;
}

std::vector<Ocorrencia> Carrega(Database& db, qint64 EmpresaID, const Filtro& filtro)
{
    std::vector<Ocorrencia> out;
    if (filtro.Tipos.isEmpty() || filtro.Colaboradores.isEmpty())
        return out;
    for (int inicio = 0; inicio < filtro.Colaboradores.size(); inicio += kLote) {
        Params params{{QStringLiteral("EmpresaID"), EmpresaID}};
        QString sql = QStringLiteral(
            "select CO.ColaboradorOcorrenciaID, CO.ColaboradorID, C.Nome, CO.ColaboradorOcorrenciaTipoID, T.Tipo, "
            "CO.Ocorrencia, CO.DataOcorrencia, CO.Validado, CO.AviseMe, CO.Obs, CU.Apelido as ApelidoUsuario, "
            "U.Nome as NomeUsuario from ColaboradorOcorrencia CO "
            "inner join Colaborador C on C.ColaboradorID = CO.ColaboradorID "
            "inner join ColaboradorOcorrenciaTipo T on T.ColaboradorOcorrenciaTipoID = CO.ColaboradorOcorrenciaTipoID "
            "left join Usuario U on U.UsuarioID = CO.UsuarioID and U.EmpresaID = :EmpresaID "
            "left join Colaborador CU on CU.ColaboradorID = U.ColaboradorID and CU.EmpresaID = :EmpresaID "
            "where C.EmpresaID = :EmpresaID");
        sql += QStringLiteral(" and CO.ColaboradorOcorrenciaTipoID in (") + marcadores(QStringLiteral("t"), filtro.Tipos, params)
            + QLatin1Char(')');
        sql += QStringLiteral(" and CO.ColaboradorID in (")
            + marcadores(QStringLiteral("c"), filtro.Colaboradores.mid(inicio, kLote), params) + QLatin1Char(')');
        if (filtro.Validacao != Exibir::Todas) {
            sql += QStringLiteral(" and CO.Validado = :Validado");
            params.insert(QStringLiteral("Validado"), filtro.Validacao == Exibir::Validadas ? 1 : 0);
        }
        sql += condicaoPeriodo(filtro, params);
        auto q = db.query(sql, params);
        while (q.next()) {
            Ocorrencia o;
            o.ColaboradorOcorrenciaID = q.value(0).toLongLong();
            o.ColaboradorID = q.value(1).toLongLong();
            o.Nome = q.value(2).toString();
            o.TipoID = q.value(3).toLongLong();
            o.Tipo = q.value(4).toString();
            o.Texto = q.value(5).toString();
            o.DataOcorrencia = Database::toDate(q.value(6));
            o.Validado = q.value(7).toInt() != 0;
            o.AviseMe = q.value(8).toInt() != 0;
            o.Obs = q.value(9).toString();
            o.ApelidoUsuario = q.value(10).toString();
            o.NomeUsuario = q.value(11).toString();
            out.push_back(std::move(o));
        }
    }
    // Dates in the order asked (an occurrence without a date last), then name and key.
    std::stable_sort(out.begin(), out.end(), [&](const Ocorrencia& a, const Ocorrencia& b) {
        if (a.DataOcorrencia.isValid() != b.DataOcorrencia.isValid())
            return a.DataOcorrencia.isValid();
        if (a.DataOcorrencia != b.DataOcorrencia)
            return filtro.Decrescente ? a.DataOcorrencia > b.DataOcorrencia : a.DataOcorrencia < b.DataOcorrencia;
        const int c = collator().compare(a.Nome, b.Nome);
        return c != 0 ? c < 0 : a.ColaboradorOcorrenciaID < b.ColaboradorOcorrenciaID;
    });
    return out;
}

std::unique_ptr<platform::report::Report> Relatorio(Agrupamento agrupamento, const std::vector<Ocorrencia>& linhas, const QImage& logo)
{
    // Groups in their own order, the occurrences of a group in the order read (by date).
    std::vector<const Ocorrencia*> ordem;
    for (const Ocorrencia& o : linhas)
        ordem.push_back(&o);
    if (agrupamento == Agrupamento::Colaborador)
        std::stable_sort(ordem.begin(), ordem.end(), [](const Ocorrencia* a, const Ocorrencia* b) {
            const int c = collator().compare(a->Nome, b->Nome);
            return c != 0 ? c < 0 : a->ColaboradorID < b->ColaboradorID;
        });
    else if (agrupamento == Agrupamento::Tipo)
        std::stable_sort(ordem.begin(), ordem.end(), [](const Ocorrencia* a, const Ocorrencia* b) {
            const int c = collator().compare(a->Tipo, b->Tipo);
            return c != 0 ? c < 0 : a->TipoID < b->TipoID;
        });

    QList<QVariantList> rows;
    for (const Ocorrencia* o : ordem) {
        QVariant grupo;
        QString titulo;
        switch (agrupamento) {
        case Agrupamento::Colaborador: grupo = o->ColaboradorID; titulo = o->Nome; break;
        case Agrupamento::Tipo: grupo = o->TipoID; titulo = o->Tipo; break;
        default: grupo = o->DataOcorrencia; titulo = dataPorExtenso(o->DataOcorrencia); break;
        }
        rows << QVariantList{grupo, titulo, o->Nome, o->Tipo, o->Texto, o->DataOcorrencia, o->Validado, o->AviseMe,
                             o->Obs, o->UsuarioResponsavel(), o->ApelidoUsuario};
    }
    const Coluna validado{QStringLiteral("Validado?"), QStringLiteral("Validado"), 1.6, true};
    const Coluna aviso{QStringLiteral("Aviso por E-mail?"), QStringLiteral("AviseMe"), 2.6, true};
    const Coluna data{QStringLiteral("Data"), QStringLiteral("DataOcorrencia"), 2.0};
    // The occurrence, its person and its type wrap; the responsible user is cut.
    switch (agrupamento) {
    case Agrupamento::Colaborador:
        return monta(rows,
                     {validado, aviso, {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 4.0, false, true},
                      {QStringLiteral("Ocorrência"), QStringLiteral("Ocorrencia"), 5.8, false, true}, data,
                      {QStringLiteral("Usuário Resp."), QStringLiteral("calcUsuario"), 3.0}},
                     logo);
    case Agrupamento::Tipo:
        return monta(rows,
                     {validado, aviso, {QStringLiteral("Colaborador"), QStringLiteral("Nome"), 4.4, false, true},
                      {QStringLiteral("Ocorrência"), QStringLiteral("Ocorrencia"), 5.4, false, true}, data,
                      {QStringLiteral("Usuário Resp."), QStringLiteral("lkUsuario"), 3.0}},
                     logo);
    default:
        return monta(rows,
                     {validado, aviso, {QStringLiteral("Colaborador"), QStringLiteral("Nome"), 4.0, false, true},
                      {QStringLiteral("Ocorrência"), QStringLiteral("Ocorrencia"), 5.2, false, true},
                      {QStringLiteral("Usuário Resp."), QStringLiteral("lkUsuario"), 2.4},
                      {QStringLiteral("Tipo Ocorrencia"), QStringLiteral("Tipo"), 3.2, false, true}},
                     logo);
    }
}

std::vector<Indicador> CarregaIndicadores(Database& db, qint64 EmpresaID, const Filtro& filtro)
{
    if (filtro.Tipos.isEmpty())
        return {};
    Params params{{QStringLiteral("EmpresaID"), EmpresaID}};
    QString sql = QStringLiteral(
        "select CO.DataOcorrencia, T.Tipo from ColaboradorOcorrencia CO "
        "inner join Colaborador C on C.ColaboradorID = CO.ColaboradorID "
        "inner join ColaboradorOcorrenciaTipo T on T.ColaboradorOcorrenciaTipoID = CO.ColaboradorOcorrenciaTipoID "
        "where C.EmpresaID = :EmpresaID and CO.DataOcorrencia is not null and CO.ColaboradorOcorrenciaTipoID in (")
        + marcadores(QStringLiteral("t"), filtro.Tipos, params) + QLatin1Char(')') + condicaoPeriodo(filtro, params);
    // Counted here: months are read the same way on every backend.
    std::map<std::pair<int, int>, QHash<QString, int>> porMes;
    auto q = db.query(sql, params);
    while (q.next()) {
        const QDate d = Database::toDate(q.value(0));
        if (d.isValid())
            ++porMes[{d.year(), d.month()}][q.value(1).toString()];
    }
    std::vector<Indicador> out;
    for (const auto& [mes, tipos] : porMes) {
        std::vector<Indicador> doMes;
        for (auto it = tipos.cbegin(); it != tipos.cend(); ++it)
            doMes.push_back({mes.first, mes.second, it.key(), it.value()});
        std::sort(doMes.begin(), doMes.end(), [](const Indicador& a, const Indicador& b) {
            const int c = collator().compare(a.Tipo, b.Tipo);
            return c != 0 ? c < 0 : a.Tipo < b.Tipo;
        });
        out.insert(out.end(), doMes.begin(), doMes.end());
    }
    return out;
}

std::unique_ptr<platform::report::Report> RelatorioIndicadores(const std::vector<Indicador>& linhas, const QImage& logo)
{
    auto r = std::make_unique<RelatorioComLinhas>();
    r->title = kTitulo;
    const double w = r->bodyWidth();
    r->pageHeader = BandReport::logoHeader(logo, kTitulo, w);
    r->pageFooter = BandReport::standardFooter(w);
    // One row per month with its total; its types follow in rows of three.
    QList<QVariantList> meses;
    auto tiposDoMes = std::make_shared<QHash<QString, QList<QVariantList>>>();
    for (size_t i = 0; i < linhas.size();) {
        const int ano = linhas[i].Ano, mes = linhas[i].Mes;
        const QString chave = QStringLiteral("%1-%2").arg(ano).arg(mes);
        int total = 0;
        QStringList textos;
        for (; i < linhas.size() && linhas[i].Ano == ano && linhas[i].Mes == mes; ++i) {
            total += linhas[i].Qtd;
            textos << linhas[i].Tipo + QStringLiteral(" - ") + QString::number(linhas[i].Qtd);
        }
        for (int t = 0; t < textos.size(); t += 3)
            (*tiposDoMes)[chave] << QVariantList{textos.value(t), textos.value(t + 1), textos.value(t + 2)};
        meses << QVariantList{chave, RetornaNomeMes(mes) + QStringLiteral(" de ") + QString::number(ano) + QStringLiteral(" - (")
                                         + QString::number(total) + QLatin1Char(')')};
    }
    r->fonte = std::make_unique<RowList>(QStringList{QStringLiteral("Chave"), QStringLiteral("calcMes")}, meses);
    r->body.source = r->fonte.get();
    r->body.keepRowTogether = true;
    r->body.detail.height = 0.75;
    r->body.detail.field({0, 0.2, w, 0.5}, QStringLiteral("calcMes"), TextStyle(arialBold(10)));
    Section& tipos = r->body.addChild();
    tipos.rows = [tiposDoMes](const Context& mestre) {
        return std::make_unique<RowList>(QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")},
                                         tiposDoMes->value(mestre.text(QStringLiteral("Chave"))));
    };
    tipos.detail.height = 0.45;
    const double coluna = (w - 0.5) / 3;
    // A long type wraps rather than lose its count at the end.
    for (int c = 0; c < 3; ++c)
        tipos.detail.field({0.5 + c * coluna, 0, coluna - 0.3, 0.45}, QStringLiteral("T%1").arg(c + 1),
                           TextStyle(arial(9), Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap));
    return r;
}

QString SqlTiposComOcorrencia()
{
    return QStringLiteral(
        "select T.ColaboradorOcorrenciaTipoID, T.Tipo from ColaboradorOcorrenciaTipo T where T.ColaboradorOcorrenciaTipoID in "
        "(select CO.ColaboradorOcorrenciaTipoID from ColaboradorOcorrencia CO "
        "inner join Colaborador C on C.ColaboradorID = CO.ColaboradorID where C.EmpresaID = :EmpresaID)");
}

QString SqlColaboradoresComOcorrencia(bool PorEquipe)
{
    QString sql = QStringLiteral("select C.ColaboradorID, C.Nome, C.EmpresaIDFilial from Colaborador C where ")
        + CondicaoSituacao(SituacaoColaborador::Contratados)
        + QStringLiteral(" and C.ColaboradorID in (select CO.ColaboradorID from ColaboradorOcorrencia CO)");
    if (PorEquipe)
        sql += QStringLiteral(" and C.ColaboradorID in (select EM.ColaboradorID from EquipeMembro EM where EM.EquipeID = :EquipeID)");
    return sql;
}

} // namespace ocorrencias
