#include "profiles/equipes/uEquipes.h"

#include "platform/Error.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>


#include <cmath>

using platform::db::Database;
using platform::db::Params;
using platform::db::Transaction;

namespace {

// People per statement when many memberships are written or removed at once.
constexpr int kLoteEquipes = 400;

const QString kEquipeDaEmpresa = QStringLiteral(
    "select EquipeID from Equipe where EquipeID = :EquipeID and EmpresaID = :EmpresaID");

void exigeEquipe(Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    if (db.scalar(kEquipeDaEmpresa, {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}}).isNull())
        throw platform::Error(QStringLiteral("A equipe não foi encontrada. Ela pode ter sido excluída por outro usuário."));
}

// The people once each, in the order given.
QList<int> distintos(const QList<int>& pessoas)
{
    QList<int> out;
    QSet<int> vistos;
    for (int p : pessoas)
        if (p > 0 && !vistos.contains(p)) {
            vistos.insert(p);
            out.append(p);
        }
    return out;
}

// ":p0, :p1, …" for a slice of people, with their values in `params`.
QString marcadores(const QList<int>& pessoas, int inicio, int fim, Params& params)
{
    QStringList m;
    for (int i = inicio; i < fim; ++i) {
        const QString nome = QStringLiteral(":p%1").arg(i - inicio);
        m << nome;
        params.insert(nome, pessoas[i]);
    }
    return m.join(QStringLiteral(", "));
}

// Memberships of people of the company who are not members yet; answers the rows written.
int insereMembros(Database& db, qint64 EmpresaID, qint64 EquipeID, const QList<int>& pessoas)
{
    int escritos = 0;
    for (int inicio = 0; inicio < pessoas.size(); inicio += kLoteEquipes) {
        const int fim = std::min<int>(int(pessoas.size()), inicio + kLoteEquipes);
        Params params{{QStringLiteral(":EquipeID"), EquipeID}, {QStringLiteral(":EmpresaID"), EmpresaID}};
        const QString lista = marcadores(pessoas, inicio, fim, params);
        escritos += db.execute(
            QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) "
                           "select E.EquipeID, C.ColaboradorID from Equipe E, Colaborador C "
                           "where E.EquipeID = :EquipeID and E.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID "
                           "and C.ColaboradorID in (%1) "
                           "and not exists (select 1 from EquipeMembro M where M.EquipeID = E.EquipeID "
                           "and M.ColaboradorID = C.ColaboradorID)")
                .arg(lista),
            params);
    }
    return escritos;
}

} // namespace

bool ExcluiEquipe(Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    return db.execute(QStringLiteral("delete from Equipe where EquipeID = :EquipeID and EmpresaID = :EmpresaID"),
                      {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        > 0;
}

qint64 CriaEquipeComMembros(Database& db, qint64 EmpresaID, const QString& Nome, const QList<int>& Membros)
{
    const QList<int> pessoas = distintos(Membros);
    Transaction tx(db);
    const qint64 equipe = db.insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                               {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Nome"), Nome}});
    if (insereMembros(db, EmpresaID, equipe, pessoas) != pessoas.size())
        throw platform::Error(QStringLiteral("Um dos colaboradores selecionados não foi encontrado na empresa; "
                                             "a equipe não foi criada."));
    tx.commit();
    return equipe;
}

int AdicionaMembrosEquipe(Database& db, qint64 EmpresaID, qint64 EquipeID, const QList<int>& Pessoas)
{
    Transaction tx(db);
    exigeEquipe(db, EmpresaID, EquipeID);
    const int n = insereMembros(db, EmpresaID, EquipeID, distintos(Pessoas));
    tx.commit();
    return n;
}

int RemoveMembrosEquipe(Database& db, qint64 EmpresaID, qint64 EquipeID, const QList<int>& Pessoas)
{
    const Params base{{QStringLiteral(":EquipeID"), EquipeID}, {QStringLiteral(":EmpresaID"), EmpresaID}};
    const QString sql = QStringLiteral("delete from EquipeMembro where EquipeID in (") + kEquipeDaEmpresa + QStringLiteral(")");
    Transaction tx(db);
    int n = 0;
    if (Pessoas.isEmpty()) {
        n = db.execute(sql, base);
    } else {
        const QList<int> pessoas = distintos(Pessoas);
        for (int inicio = 0; inicio < pessoas.size(); inicio += kLoteEquipes) {
            Params params = base;
            const QString lista = marcadores(pessoas, inicio, std::min<int>(int(pessoas.size()), inicio + kLoteEquipes), params);
            n += db.execute(sql + QStringLiteral(" and ColaboradorID in (%1)").arg(lista), params);
        }
    }
    tx.commit();
    return n;
}

void RemoveLiderEquipe(Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    db.execute(QStringLiteral("update Equipe set ColaboradorID = null where EquipeID = :EquipeID and EmpresaID = :EmpresaID"),
               {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}});
}

bool PossuiEquipe(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    return !db.scalar(QStringLiteral("select M.EquipeID from EquipeMembro M inner join Equipe E on E.EquipeID = M.EquipeID "
                                     "where M.ColaboradorID = :ColaboradorID and E.EmpresaID = :EmpresaID limit 1"),
                      {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}})
                .isNull();
}

QSet<int> PessoasEmEquipe(Database& db, qint64 EmpresaID)
{
    QSet<int> pessoas;
    QSqlQuery q = db.query(QStringLiteral("select distinct M.ColaboradorID from EquipeMembro M "
                                          "inner join Equipe E on E.EquipeID = M.EquipeID where E.EmpresaID = :EmpresaID"),
                           {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        pessoas.insert(q.value(0).toInt());
    return pessoas;
}

// ---- Team average compatibility --------------------------------------------------------

std::optional<double> MediaCompatibilidadeEquipe(const QList<QList<QList<double>>>& Membros)
{
    if (Membros.isEmpty())
        return std::nullopt;
    double soma = 0;
    for (const QList<QList<double>>& funcoes : Membros) {
        double v = 0;
        for (const QList<double>& notas : funcoes) {
            double s = 0;
            int somadas = 0;
            for (int k = 0; k < std::min<int>(3, int(notas.size())); ++k)
                if (notas[k] >= 0) {
                    s += notas[k];
                    ++somadas;
                }
            v += somadas > 0 ? s / somadas : 0;
        }
        soma += funcoes.isEmpty() ? 0 : v / double(funcoes.size());
    }
    return soma / double(Membros.size());
}

QString TextoMediaCompatibilidade(std::optional<double> Media)
{
    const QString prefixo = QStringLiteral("Média de Compatibilidade da Equipe: ");
    if (!Media)
        return prefixo + QStringLiteral("--");
    const double arredondada = std::round(*Media * 100.0) / 100.0;
    if (arredondada == 0)
        return prefixo + QStringLiteral("0%");
    // At most two decimals, none forced: 87.5 -> "87,5", 90 -> "90".
    QString t = QString::number(arredondada, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return prefixo + t.replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral("%");
}

// ---- The statements and reads of the team forms -------------------------------------------

namespace {

// A person with a profile analysis in the company.
QString comAnalise()
{
    return QStringLiteral(
        "exists (select 1 from HistoricoAPR H where H.ColaboradorID = C.ColaboradorID and H.EmpresaID = :EmpresaID)");
}

} // namespace

QString SqlEquipesCadastro()
{
    return QStringLiteral("select EquipeID, EmpresaID, Nome, Descricao, ColaboradorID from Equipe where EmpresaID = :EmpresaID");
}

QString SqlTotalEquipes()
{
    return QStringLiteral("select count(EquipeID) as Total from Equipe where EmpresaID = :EmpresaID");
}

QString SqlIntegrantesEquipe()
{
    return QStringLiteral(
        "select C.Nome, M.ColaboradorID from EquipeMembro M inner join Colaborador C on C.ColaboradorID = M.ColaboradorID "
        "where M.EquipeID = :EquipeID and C.EmpresaID = :EmpresaID "
        "and M.EquipeID in (select EquipeID from Equipe where EmpresaID = :EmpresaID)");
}

QString SqlColaboradoresForaDaEquipe()
{
    return QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where ") + CondicaoColaboradorEmpregado()
        + QStringLiteral(" and C.ColaboradorID not in (select ColaboradorID from EquipeMembro where EquipeID = :EquipeID)");
}

QString SqlBudgetsEquipes()
{
    return QStringLiteral(
        "select B.BudgetID, B.EquipeID, B.Titulo, B.DataInicio, B.DataTermino from Budget B "
        "where B.EmpresaID = :EmpresaID and B.EquipeID in (select EquipeID from Equipe where EmpresaID = :EmpresaID)");
}

QHash<int, QList<int>> FuncoesPerfilIntegrantes(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    QHash<int, QList<int>> funcoes;
    QSqlQuery q = db.query(
        QStringLiteral("select M.ColaboradorID, CA.AreaAtividadeID from EquipeMembro M "
                       "inner join Colaborador C on C.ColaboradorID = M.ColaboradorID "
                       "inner join ColaboradorArea CA on CA.ColaboradorID = M.ColaboradorID and CA.EmpresaID = :EmpresaID "
                       "where M.EquipeID = :EquipeID and C.EmpresaID = :EmpresaID "
                       "and exists (select 1 from AreaAtividadePerfilIdeal AI where AI.AreaAtividadeID = CA.AreaAtividadeID "
                       "and AI.EmpresaID = :EmpresaID) "
                       "order by M.ColaboradorID, CA.AreaAtividadeID"),
        {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        funcoes[q.value(0).toInt()].append(q.value(1).toInt());
    return funcoes;
}

std::optional<QString> NomeEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    const QList<QSqlRecord> equipe =
        db.records(QStringLiteral("select Nome from Equipe where EquipeID = :EquipeID and EmpresaID = :EmpresaID"),
                   {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (equipe.isEmpty())
        return std::nullopt;
    return equipe.first().value(0).toString();
}

QString SqlEmpregadosSemEquipe()
{
    return QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where ") + CondicaoColaboradorEmpregado()
        + QStringLiteral(" and ") + comAnalise()
        + QStringLiteral(" and not exists (select 1 from EquipeMembro M inner join Equipe E on E.EquipeID = M.EquipeID "
                         "where M.ColaboradorID = C.ColaboradorID and E.EmpresaID = :EmpresaID)");
}

QString SqlEquipesEmpresa()
{
    return QStringLiteral("select EquipeID, EmpresaID, Nome, Descricao from Equipe where EmpresaID = :EmpresaID");
}

QString SqlMembrosComAnalise()
{
    return QStringLiteral("select M.EquipeID, M.ColaboradorID, C.Nome from EquipeMembro M "
                          "inner join Equipe E on E.EquipeID = M.EquipeID "
                          "inner join Colaborador C on C.ColaboradorID = M.ColaboradorID "
                          "where E.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID and ")
        + comAnalise();
}

QString SqlTitulosEmpregados()
{
    return QStringLiteral("select distinct C.TituloID, T.Titulo from Colaborador C "
                          "left join Titulo T on T.TituloID = C.TituloID where ")
        + CondicaoColaboradorEmpregado() + QStringLiteral(" and ") + comAnalise();
}

QString SqlEmpregadosComAnalise()
{
    return QStringLiteral("select C.ColaboradorID, C.Nome, C.TituloID from Colaborador C where ") + CondicaoColaboradorEmpregado()
        + QStringLiteral(" and ") + comAnalise();
}

QString NomeFantasiaEmpresa(platform::db::Database& db, qint64 EmpresaID)
{
    return db.scalar(QStringLiteral("select NomeFantasia from Empresa where EmpresaID = :EmpresaID"),
                     {{QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

QList<PerfilAprovado> PerfisAprovados(platform::db::Database& db, qint64 EmpresaID, const QSet<int>& Usados)
{
    QList<PerfilAprovado> perfis;
    QSqlQuery q = db.query(
        QStringLiteral("select AI.AreaAtividadePerfilIdealID, A.Area, AI.AreaAtividadeID from AreaAtividadePerfilIdeal AI "
                       "inner join AreaAtividade A on A.AreaAtividadeID = AI.AreaAtividadeID "
                       "where AI.EmpresaID = :EmpresaID and AI.AprovadoCliente = 1 "
                       "order by A.Area, AI.AreaAtividadePerfilIdealID"),
        {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next()) {
        const int perfil = q.value(0).toInt();
        if (!Usados.contains(perfil))
            perfis.append({perfil, q.value(1).toString(), q.value(2).toInt()});
    }
    return perfis;
}
