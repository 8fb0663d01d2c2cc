/*
 * Feeds the course and work-place pages: SQL text for them to bind, checks that answer with the
 * first refusal or with nothing, and the wording of a course's validity. Only
 * ValidadesTreinamentos and PeriodosNoLocalTrabalho touch the database. The validity text takes
 * two steps: the company's trainings are loaded once into a hash, then TextoValidadeCurso looks
 * each course up there, so no query runs per course.
 */
#include "uDetalhesColaborador.h"

#include "core/Utils.h"
#include "jobs/treinamento/uVencimentoTreinamento.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

using platform::db::Database;

QString SqlCategoriasCurso()
{
    return QStringLiteral("select CategoriaID, Titulo from Categoria where EmpresaID = :EmpresaID and Tipo = 'C'");
}

QString SqlCursosColaborador()
{
    // The company is tested on the person's row, so a ColaboradorID of another company yields no
    // rows; CC.* keeps Colaborador's columns out of the result.
    return QStringLiteral("select CC.* from ColaboradorCursos CC inner join Colaborador C on C.ColaboradorID = CC.ColaboradorID "
                          "where C.EmpresaID = :EmpresaID and CC.ColaboradorID = :ColaboradorID "
                          "order by CC.ColaboradorCursosID");
}

QHash<qint64, ValidadeTreino> ValidadesTreinamentos(Database& db, qint64 EmpresaID)
{
    QHash<qint64, ValidadeTreino> treinos;
    QSqlQuery q = db.query(QStringLiteral("select TreinamentoID, Validade, TipoValidade from Treinamento where EmpresaID = :EmpresaID"),
                           {{QStringLiteral("EmpresaID"), EmpresaID}});
    // A null Validade is stored as 0, which TextoValidadeCurso then shows as "Sem Validade".
    while (q.next())
        treinos.insert(q.value(0).toLongLong(), {q.value(1).isNull() ? 0 : q.value(1).toInt(), q.value(2).toString()});
    return treinos;
}

QString TextoValidadeCurso(const QVariant& TreinamentoID, const QDate& DataRenovacao,
                           const QHash<qint64, ValidadeTreino>& Treinos, const QDateTime& Agora)
{
    const auto treino = Treinos.constFind(TreinamentoID.isNull() ? 0 : TreinamentoID.toLongLong());
    // The order of the tests matters: treino may be dereferenced only once it is known not to be
    // the end iterator. A null TreinamentoID was looked up as 0 and is turned away here whatever
    // that lookup found.
    if (TreinamentoID.isNull() || treino == Treinos.cend() || treino->Validade < 1)
        return QStringLiteral("Sem Validade");
    // Years for "A", months for "M", days for anything else.
    const QString tipo = treino->TipoValidade == QLatin1String("A") || treino->TipoValidade == QLatin1String("M")
        ? treino->TipoValidade
        : QStringLiteral("D");
    const QDate vencimento = treinamento::DataVencimento(DataRenovacao, treino->Validade, tipo);
    const treinamento::SituacaoVencimento s = treinamento::Vencimento(vencimento, Agora);
    if (s.Vencido)
        return treinamento::kVencido;
    return QStringLiteral("Valido por ") + RetornaTempoDecorrido(vencimento, true, true, true);
}

const QStringList& SituacoesCurso()
{
    static const QStringList s{QStringLiteral("Parado"), QStringLiteral("Em Andamento"), QStringLiteral("Concluído")};
    return s;
}

std::optional<RecusaGravacao> VerificaCurso(const QString& Titulo, const QString& Situacao)
{
    if (Titulo.trimmed().isEmpty())
        return RecusaGravacao{QStringLiteral("Necessário inserir um curso/formação."), QStringLiteral("Titulo")};
    // The match is exact: "parado" or "Parado " is refused, while an empty situation passes.
    if (!Situacao.isEmpty() && !SituacoesCurso().contains(Situacao))
        return RecusaGravacao{QStringLiteral("A situação deve ser Parado, Em Andamento ou Concluído."), QStringLiteral("Situacao")};
    return std::nullopt;
}

std::optional<RecusaGravacao> VerificaLocalColaborador(qint64 LocalTrabalhoID)
{
    // An unset key of 0 is refused like a negative one; whether the key exists is not looked up
    // here.
    if (LocalTrabalhoID <= 0)
        return RecusaGravacao{QStringLiteral("Necessário selecionar um local de trabalho."), QStringLiteral("LocalTrabalhoID")};
    return std::nullopt;
}

QString SqlLocaisTrabalho()
{
    return QStringLiteral("select LocalTrabalhoID, Titulo from LocalTrabalho where EmpresaID = :EmpresaID");
}

QString SqlCadastroLocaisTrabalho()
{
    return QStringLiteral("select LocalTrabalhoID, Titulo, Obs, EmpresaID from LocalTrabalho where EmpresaID = :EmpresaID");
}

QString SqlLocaisColaborador()
{
    return QStringLiteral("select CLT.* from ColaboradorLocalTrabalho CLT inner join Colaborador C "
                          "on C.ColaboradorID = CLT.ColaboradorID "
                          "where C.EmpresaID = :EmpresaID and CLT.ColaboradorID = :ColaboradorID");
}

int PeriodosNoLocalTrabalho(Database& db, qint64 EmpresaID, qint64 LocalTrabalhoID)
{
    // Counts rows, not people: someone assigned twice to the place counts as 2. A work place of
    // another company gives 0 through the join.
    return db.scalar(QStringLiteral("select count(*) from ColaboradorLocalTrabalho CLT inner join LocalTrabalho L "
                                    "on L.LocalTrabalhoID = CLT.LocalTrabalhoID "
                                    "where CLT.LocalTrabalhoID = :id and L.EmpresaID = :EmpresaID"),
                     {{QStringLiteral("id"), LocalTrabalhoID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}
