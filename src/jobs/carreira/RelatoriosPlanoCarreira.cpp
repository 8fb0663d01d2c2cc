#include "jobs/carreira/RelatoriosPlanoCarreira.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "profiles/uOrdemNomes.h"

#include <QSqlQuery>

using platform::Money;
using platform::db::Database;

namespace carreira {

namespace {

const QString kEmpresa = QStringLiteral("EmpresaID");

// The rows of a statement whose first column is the person's id and whose rows of one person
// come together with the period to keep first: one row per person.
template <class T, class Le>
QList<T> umaLinhaPorPessoa(QSqlQuery& q, Le le)
{
    QList<T> lista;
    qint64 anterior = -1;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (id == anterior)
            continue;
        anterior = id;
        lista.append(le(q));
    }
    OrdenaPorNome(lista);
    return lista;
}

PessoaSemPlano pessoaSemPlano(const QSqlQuery& q)
{
    // ColaboradorID, Nome, Titulo, TituloID, Salario, DataAdmissao, Foto
    PessoaSemPlano p;
    p.ColaboradorID = q.value(0).toLongLong();
    p.Nome = q.value(1).toString();
    p.Cargo = q.value(2).toString();
    p.TituloID = q.value(3).isNull() ? -1 : q.value(3).toLongLong();
    p.Salario = Money::fromDatabase(q.value(4));
    p.DataAdmissao = Database::toDate(q.value(5));
    p.Foto = q.value(6).toByteArray();
    return p;
}

const QString kColunasSemPlano = QStringLiteral(
    "select c.ColaboradorID, c.Nome, t.Titulo, c.TituloID, car.Salario, car.DataAdmissao, c.Foto from Colaborador c ");
// The latest open period first.
const QString kOrdemPeriodo = QStringLiteral(" order by c.ColaboradorID, car.DataAdmissao desc, car.ColaboradorAdmissaoRescisaoID desc");

QString texto(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

NiveisPorTitulo CarregaNiveis(Database& db, qint64 EmpresaID)
{
    QSqlQuery q = db.query(QStringLiteral("select tpc.TituloPlanoCarreiraID, tpc.TituloID, tpc.Titulo, tpc.Ordem, tpc.Mes, "
                                          "tpc.SalarioInicio, tpc.SalarioFim from TituloPlanoCarreira tpc "
                                          "inner join Titulo t on t.TituloID = tpc.TituloID where t.EmpresaID = :EmpresaID "
                                          "order by tpc.TituloID, tpc.Ordem, tpc.TituloPlanoCarreiraID"),
                           {{kEmpresa, EmpresaID}});
    NiveisPorTitulo niveis;
    while (q.next()) {
        NivelPlano n;
        n.TituloPlanoCarreiraID = q.value(0).toLongLong();
        n.TituloID = q.value(1).toLongLong();
        n.Nome = q.value(2).toString();
        n.Ordem = q.value(3).toInt();
        n.Mes = q.value(4).toInt();
        n.SalarioInicio = Money::fromDatabase(q.value(5));
        n.SalarioFim = Money::fromDatabase(q.value(6));
        niveis[n.TituloID].append(std::move(n));
    }
    return niveis;
}

// ---- People without a career plan ------------------------------------------------------

QString SugestaoPlanoCarreira(const QList<NivelPlano>& Niveis, const std::optional<Money>& Salario)
{
    if (Niveis.isEmpty())
        return kPlanoNaoConfigurado;
    const Money salario = Salario.value_or(Money());
    // From the lowest level (largest Ordem) up; a salary under every start pay stays on the
    // lowest level rather than jumping to the top.
    const NivelPlano* sugerido = &Niveis.last();
    for (qsizetype i = Niveis.size() - 1; i >= 0; --i)
        if (Niveis[i].SalarioInicio.value_or(Money()) < salario)
            sugerido = &Niveis[i];
    return sugerido->Nome;
}

QList<PessoaSemPlano> PessoasSemPlanoCarreira(Database& db, qint64 EmpresaID)
{
    QSqlQuery q = db.query(kColunasSemPlano
                               + QStringLiteral("inner join ColaboradorAdmissaoRescisao car on car.ColaboradorID = c.ColaboradorID "
                                                "and car.EmpresaID = c.EmpresaID and car.DataRescisao is null "
                                                "and car.DataAdmissao is not null "
                                                "left join Titulo t on t.TituloID = c.TituloID and t.EmpresaID = c.EmpresaID "
                                                "where c.EmpresaID = :EmpresaID and c.TituloPlanoCarreiraID is null")
                               + kOrdemPeriodo,
                           {{kEmpresa, EmpresaID}});
    return umaLinhaPorPessoa<PessoaSemPlano>(q, pessoaSemPlano);
}

QList<EquipeSemPlano> EquipesComPessoasSemPlano(Database& db, qint64 EmpresaID)
{
    // The members are those MembrosSemPlanoCarreira lists: hired by the status rule.
    QSqlQuery q = db.query(
        QStringLiteral("select e.EquipeID, e.Nome from Equipe e where e.EmpresaID = :EmpresaID and ("
                       "exists (select 1 from EquipeMembro m inner join Colaborador c on c.ColaboradorID = m.ColaboradorID "
                       "and c.EmpresaID = :EmpresaID where m.EquipeID = e.EquipeID and c.TituloPlanoCarreiraID is null "
                       "and %1) "
                       "or exists (select 1 from Colaborador l where l.ColaboradorID = e.ColaboradorID "
                       "and l.EmpresaID = :EmpresaID and l.TituloPlanoCarreiraID is null))")
            .arg(CondicaoColaboradorEmpregado(QStringLiteral("c"))),
        {{kEmpresa, EmpresaID}});
    QList<EquipeSemPlano> equipes;
    while (q.next())
        equipes.append({q.value(0).toLongLong(), q.value(1).toString()});
    OrdenaPorNome(equipes);
    return equipes;
}

QList<PessoaSemPlano> MembrosSemPlanoCarreira(Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    QSqlQuery q = db.query(
        kColunasSemPlano
            + QStringLiteral("left join ColaboradorAdmissaoRescisao car on car.ColaboradorID = c.ColaboradorID "
                             "and car.EmpresaID = c.EmpresaID and car.DataRescisao is null "
                             "left join Titulo t on t.TituloID = c.TituloID and t.EmpresaID = c.EmpresaID "
                             "where c.EmpresaID = :EmpresaID and c.TituloPlanoCarreiraID is null "
                             "and exists (select 1 from Equipe e where e.EquipeID = :EquipeID and e.EmpresaID = :EmpresaID) "
                             "and ((c.ColaboradorID in (select m.ColaboradorID from EquipeMembro m where m.EquipeID = :EquipeID) "
                             "and %1) "
                             "or c.ColaboradorID in (select e.ColaboradorID from Equipe e where e.EquipeID = :EquipeID))")
                  .arg(CondicaoColaboradorEmpregado(QStringLiteral("c")))
            + kOrdemPeriodo,
        {{kEmpresa, EmpresaID}, {QStringLiteral("EquipeID"), EquipeID}});
    return umaLinhaPorPessoa<PessoaSemPlano>(q, pessoaSemPlano);
}

// ---- Expiry ------------------------------------------------------------------------------

QList<PessoaVencimento> PessoasDoVencimento(Database& db, qint64 EmpresaID, const QList<hosted::VencimentoPlanoCarreira>& Linhas)
{
    QSet<qint64> naVisao;
    for (const auto& l : Linhas)
        naVisao.insert(l.ColaboradorID);
    QList<PessoaVencimento> pessoas;
    if (naVisao.isEmpty())
        return pessoas;
    QSqlQuery q = db.query(QStringLiteral("select c.ColaboradorID, c.Nome, t.Titulo from Colaborador c "
                                          "left join Titulo t on t.TituloID = c.TituloID and t.EmpresaID = c.EmpresaID "
                                          "where c.EmpresaID = :EmpresaID and exists (select 1 from ColaboradorReajuste cr "
                                          "where cr.ColaboradorID = c.ColaboradorID and cr.EmpresaID = :EmpresaID)"),
                           {{kEmpresa, EmpresaID}});
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (naVisao.contains(id))
            pessoas.append({id, q.value(1).toString(), q.value(2).toString()});
    }
    OrdenaPorNome(pessoas);
    return pessoas;
}

QList<LinhaVencimento> VencimentosNoPeriodo(const QList<hosted::VencimentoPlanoCarreira>& Linhas,
                                            const QList<PessoaVencimento>& Pessoas, const QDate& De, const QDate& Ate,
                                            const QDateTime& Agora)
{
    // The latest change of each person among those due in the period (the view's order is
    // not relied on: the latest DataReajuste wins, then the row read first).
    QHash<qint64, const hosted::VencimentoPlanoCarreira*> ultima;
    for (const auto& l : Linhas) {
        if (!l.Data.isValid() || l.Data < De || l.Data > Ate)
            continue;
        const auto* &atual = ultima[l.ColaboradorID];
        if (!atual || l.DataReajuste > atual->DataReajuste)
            atual = &l;
    }
    QList<LinhaVencimento> linhas;
    for (const PessoaVencimento& p : Pessoas) {
        const auto* m = ultima.value(p.ColaboradorID);
        if (!m)
            continue;
        linhas.append({p, *m, Agora >= m->Data.startOfDay()});
    }
    return linhas;
}

// ---- Advance -----------------------------------------------------------------------------

LinhaAvanco CalculaAvanco(const PessoaComPlano& Pessoa, const QList<MudancaCargo>& Historico, const QList<NivelPlano>& Niveis,
                          const QDateTime& Agora)
{
    LinhaAvanco l;
    l.Pessoa = Pessoa;
    const QDate hoje = Agora.date();
    const auto tempo = [&hoje](const QDate& desde) { return desde.isValid() ? RetornaPeriodoPorExtenso(hoje, desde) : QString(); };

    // Time in the job: from the latest job change into the current title, when the history
    // holds two rows or more; from the admission otherwise.
    QDate inicioCargo = Pessoa.DataAdmissao;
    if (Historico.size() >= 2) {
        for (qsizetype i = Historico.size() - 1; i >= 0; --i) {
            const MudancaCargo& h = Historico[i];
            if (h.TituloIDPara > 0 && h.TituloIDPara != h.TituloIDDe && h.TituloIDPara == Pessoa.TituloID) {
                inicioCargo = h.DataReajuste;
                break;
            }
        }
    }
    l.TempoEmpresa = tempo(Pessoa.DataAdmissao);
    l.TempoCargo = tempo(inicioCargo);
    l.Dias = inicioCargo.isValid() ? RetornaDiasEntreDatas(inicioCargo.startOfDay(), Agora) : 0;

    // Raise still available inside the current level.
    const NivelPlano* atual = nullptr;
    for (const NivelPlano& n : Niveis)
        if (n.TituloPlanoCarreiraID == Pessoa.TituloPlanoCarreiraID)
            atual = &n;
    const int ordem = atual ? atual->Ordem : -1;
    if (atual) {
        const Money fim = atual->SalarioFim.value_or(Money());
        if (!Pessoa.Salario || Pessoa.Salario->units() <= 0) {
            // A percentage of nothing does not exist; the rest of the row still prints.
            l.ReajusteDisp = kSalarioNaoInformado;
        } else if (fim > *Pessoa.Salario) {
            const Money porcentagem = fim.scaled(100 * Money::Scale, Pessoa.Salario->units()) - Money::fromWhole(100);
            l.ReajusteDisp = porcentagem.format(2, false) + QStringLiteral(" %");
            l.NovoSalario = fim;
        } else {
            l.ReajusteDisp = kSalarioAcimaMaximo;
            l.NovoSalario = *Pessoa.Salario;
        }
    }

    // The next level up.
    if (!Niveis.isEmpty() && atual && Niveis.first().TituloPlanoCarreiraID == atual->TituloPlanoCarreiraID) {
        l.NovoPlanoCarreira = kPlanoMaximo;
        const QString traco = QStringLiteral(" - ");
        l.NovoTempoNecessario = l.NovoSalarioMin = l.NovoSalarioMax = l.Situacao = l.TempoNecessarioReal = traco;
        return l;
    }
    const NivelPlano* proximo = nullptr;
    for (qsizetype i = Niveis.size() - 1; i >= 0; --i)
        if (Niveis[i].Ordem < ordem) {
            proximo = &Niveis[i];
            break;
        }
    if (!proximo)
        return l;
    const int mes = proximo->Mes;
    l.NovoPlanoCarreira = proximo->Nome;
    l.NovoTempoNecessario = mes > 1 ? QStringLiteral("%1 meses de experiência").arg(mes) : texto("%1 mês de experiência").arg(mes);
    if (l.Dias / 30.0 > mes) {
        l.TempoNecessarioReal = texto("Já Atingiu");
        l.Situacao = kHabilitado;
        l.StatusSituacao = true;
    } else {
        l.Situacao = kNaoHabilitado;
        if (l.Dias >= 30)
            l.TempoNecessarioReal = QStringLiteral("Faltam %1 meses").arg(mes - l.Dias / 30);
        else if (mes > 1)
            l.TempoNecessarioReal = QStringLiteral("Faltam %1 meses").arg(mes);
        else
            // The days still missing: eligible once D / 30 passes Mes, at Mes × 30 + 1 days.
            l.TempoNecessarioReal = QStringLiteral("Faltam %1 dia(s)").arg(mes * 30 + 1 - l.Dias);
    }
    l.NovoSalarioMin = QStringLiteral("R$ ") + proximo->SalarioInicio.value_or(Money()).format();
    l.NovoSalarioMax = QStringLiteral("R$ ") + proximo->SalarioFim.value_or(Money()).format();
    return l;
}

namespace {

const QString kPessoasComPlano = QStringLiteral(
    "select c.ColaboradorID, c.Nome, t.Titulo, c.TituloID, c.TituloPlanoCarreiraID, tpc.Titulo, car.Salario, car.DataAdmissao, c.Foto "
    "from Colaborador c inner join ColaboradorAdmissaoRescisao car on car.ColaboradorID = c.ColaboradorID "
    "and car.EmpresaID = c.EmpresaID and car.DataRescisao is null "
    "inner join Titulo t on t.TituloID = c.TituloID and t.EmpresaID = c.EmpresaID "
    "left join TituloPlanoCarreira tpc on tpc.TituloPlanoCarreiraID = c.TituloPlanoCarreiraID "
    "where c.EmpresaID = :EmpresaID and c.TituloPlanoCarreiraID is not null ");

PessoaComPlano pessoaComPlano(const QSqlQuery& q)
{
    PessoaComPlano p;
    p.ColaboradorID = q.value(0).toLongLong();
    p.Nome = q.value(1).toString();
    p.Cargo = q.value(2).toString();
    p.TituloID = q.value(3).toLongLong();
    p.TituloPlanoCarreiraID = q.value(4).toLongLong();
    p.PlanoCarreira = q.value(5).toString();
    p.Salario = Money::fromDatabase(q.value(6));
    p.DataAdmissao = Database::toDate(q.value(7));
    p.Foto = q.value(8).toByteArray();
    return p;
}

} // namespace

QList<PessoaComPlano> PessoasDoAvanco(Database& db, qint64 EmpresaID, qint64 EquipeID, const QSet<qint64>& Lista)
{
    QString sql = kPessoasComPlano;
    platform::db::Params p{{kEmpresa, EmpresaID}};
    if (EquipeID > 0) {
        sql += QStringLiteral("and exists (select 1 from Equipe e where e.EquipeID = :EquipeID and e.EmpresaID = :EmpresaID) "
                              "and (c.ColaboradorID in (select m.ColaboradorID from EquipeMembro m where m.EquipeID = :EquipeID) "
                              "or c.ColaboradorID in (select e.ColaboradorID from Equipe e where e.EquipeID = :EquipeID)) ");
        p.insert(QStringLiteral("EquipeID"), EquipeID);
    }
    QSqlQuery q = db.query(sql + kOrdemPeriodo, p);
    QList<PessoaComPlano> pessoas = umaLinhaPorPessoa<PessoaComPlano>(q, pessoaComPlano);
    if (EquipeID <= 0)
        pessoas.removeIf([&Lista](const PessoaComPlano& c) { return !Lista.contains(c.ColaboradorID); });
    return pessoas;
}

QList<LinhaAvanco> LinhasAvanco(Database& db, qint64 EmpresaID, const QList<PessoaComPlano>& Pessoas, const QDateTime& Agora)
{
    QList<LinhaAvanco> linhas;
    if (Pessoas.isEmpty())
        return linhas;
    QHash<qint64, QList<MudancaCargo>> historico;
    {
        QSqlQuery q = db.query(QStringLiteral("select ColaboradorID, TituloIDDe, TituloIDPara, DataReajuste from ColaboradorReajuste "
                                              "where EmpresaID = :EmpresaID order by ColaboradorID, ColaboradorReajusteID"),
                               {{kEmpresa, EmpresaID}});
        while (q.next())
            historico[q.value(0).toLongLong()].append(
                {q.value(1).toLongLong(), q.value(2).toLongLong(), Database::toDate(q.value(3))});
    }
    const NiveisPorTitulo niveis = CarregaNiveis(db, EmpresaID);
    linhas.reserve(Pessoas.size());
    for (const PessoaComPlano& p : Pessoas)
        linhas.append(CalculaAvanco(p, historico.value(p.ColaboradorID), niveis.value(p.TituloID), Agora));
    return linhas;
}

QString SqlEquipesDoAvanco()
{
    return QStringLiteral(
        "select e.EquipeID, e.Nome, e.ColaboradorID, (select count(*) from EquipeMembro m where m.EquipeID = e.EquipeID) as Membros "
        "from Equipe e where e.EmpresaID = :EmpresaID and (exists (select 1 from EquipeMembro m "
        "inner join Colaborador c on c.ColaboradorID = m.ColaboradorID and c.EmpresaID = :EmpresaID "
        "where m.EquipeID = e.EquipeID and c.TituloPlanoCarreiraID is not null) "
        "or exists (select 1 from Colaborador l where l.ColaboradorID = e.ColaboradorID "
        "and l.EmpresaID = :EmpresaID and l.TituloPlanoCarreiraID is not null))");
}

QString SqlPessoasDoAvanco()
{
    return QStringLiteral("select c.ColaboradorID, c.Nome from Colaborador c where ") + CondicaoColaboradorEmpregado(QStringLiteral("c"))
        + QStringLiteral(" and c.TituloPlanoCarreiraID is not null");
}

QString NomeEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    return db.scalar(QStringLiteral("select Nome from Equipe where EquipeID = :EquipeID and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

} // namespace carreira
