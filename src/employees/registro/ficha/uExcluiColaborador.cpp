#include "uExcluiColaborador.h"

#include "platform/Error.h"
#include "platform/db/Database.h"

using platform::db::Database;
using Destino = TabelaDaPessoa::Destino;

const std::vector<TabelaDaPessoa>& TabelasDaPessoa()
{
    static const std::vector<TabelaDaPessoa> tabelas = {
        {"HistoricoAPR", "ColaboradorID", Destino::Impede},
        {"ColaboradorAdmissaoRescisao", "ColaboradorID", Destino::Impede},
        // Vacation, pay and adjustment history exist only beside employment periods, which refuse first;
        // their foreign keys refuse the delete should a period have gone meanwhile.
        {"ColaboradorFerias", "ColaboradorID", Destino::Impede},
        {"FolhaPagamento", "ColaboradorID", Destino::Impede},
        {"ColaboradorReajuste", "ColaboradorID", Destino::Impede},
        // A loan is money the company is owed.
        {"Emprestimo", "ColaboradorID", Destino::Impede},
        // Evaluation campaigns and health records are kept: their foreign keys refuse.
        {"AvaliacaoAvaliados", "ColaboradorID", Destino::Impede},
        {"AvaliacaoAvaliadores", "ColaboradorID", Destino::Impede},
        {"MedicinaOcupacionalExam", "ColaboradorID", Destino::Impede},
        // Benefits before the dependants some of them name.
        {"ColaboradorBeneficio", "ColaboradorID", Destino::Apaga},
        {"ColaboradorDependente", "ColaboradorID", Destino::Apaga},
        {"ColaboradorDocumento", "ColaboradorID", Destino::Apaga},
        {"ColaboradorEmprego", "ColaboradorID", Destino::Apaga},
        {"ColaboradorHorario", "ColaboradorID", Destino::Apaga},
        {"ColaboradorCarteiraAtualizacao", "ColaboradorID", Destino::Apaga},
        {"ColaboradorLocalTrabalho", "ColaboradorID", Destino::Apaga},
        {"EquipeMembro", "ColaboradorID", Destino::Apaga},
        // The dashboard's row of a hired person, kept by the database (gone with the periods).
        {"PainelColaborador", "ColaboradorID", Destino::Apaga},
        // The person's latest analysis, kept by the database (none once his analyses refused).
        {"UltimaAnaliseAPR", "ColaboradorID", Destino::Apaga},
        {"ColaboradorOcorrencia", "ColaboradorID", Destino::Apaga},
        {"ColaboradorAtividade", "ColaboradorID", Destino::Apaga},
        {"ColaboradorArea", "ColaboradorID", Destino::Apaga},
        // A provisional profile goes with its person.
        {"PreMapeamento", "ColaboradorID", Destino::Apaga},
        {"TreinamentoColaborador", "ColaboradorID", Destino::Apaga},
        // The person's courses and trainings are his own record.
        {"ColaboradorCursos", "ColaboradorID", Destino::Apaga},
        // The evaluation criteria applied to him are scores of the person.
        {"CriterioAvaliacaoColaborador", "ColaboradorID", Destino::Apaga},
        {"TreinamentoTurmaColaborador", "ColaboradorID", Destino::Apaga},
        // Who a training notice goes to, and which reminders about the person went out.
        {"TreinamentoEmailColaborador", "ColaboradorID", Destino::Apaga},
        {"NotificacaoEnviada", "ColaboradorID", Destino::Apaga},
        // The knowledge and skills he holds; his specialist items go with them (cascade).
        {"ColaboradorCHAGenerico", "ColaboradorID", Destino::Apaga},
        // A person leaves the development packages he took part in.
        {"GestaoEncontroColaborador", "ColaboradorID", Destino::Apaga},
        // A team keeps going without its leader; a user keeps his login without the person.
        {"Equipe", "ColaboradorID", Destino::Desliga},
        {"Usuario", "ColaboradorID", Destino::Desliga},
        // A stock exit keeps counting in its item's balance, bound to nobody.
        {"EstoqueItemOperacao", "ColaboradorID", Destino::Desliga},
    };
    return tabelas;
}

namespace {

platform::db::Params chaves(qint64 EmpresaID, qint64 ColaboradorID)
{
    return {{QStringLiteral(":EmpresaID"), EmpresaID}, {QStringLiteral(":ColaboradorID"), ColaboradorID}};
}

} // namespace

RecusaExclusaoColaborador VerificaExclusaoColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    const QList<QSqlRecord> pessoa = db.records(
        QStringLiteral("select Curriculo from Colaborador where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
        chaves(EmpresaID, ColaboradorID));
    if (pessoa.isEmpty())
        return RecusaExclusaoColaborador::NaoEncontrado;
    if (!pessoa.first().value(0).toString().trimmed().isEmpty())
        return RecusaExclusaoColaborador::Curriculo;
    const platform::db::Params so{{QStringLiteral(":ColaboradorID"), ColaboradorID}};
    if (db.scalar(QStringLiteral("select count(*) from HistoricoAPR where ColaboradorID = :ColaboradorID"), so).toInt() > 0)
        return RecusaExclusaoColaborador::AnalisePerfil;
    if (db.scalar(QStringLiteral("select count(*) from ColaboradorAdmissaoRescisao where ColaboradorID = :ColaboradorID"), so).toInt() > 0)
        return RecusaExclusaoColaborador::Periodos;
    return RecusaExclusaoColaborador::Nenhuma;
}

QString MensagemRecusaExclusao(RecusaExclusaoColaborador Recusa)
{
    switch (Recusa) {
    case RecusaExclusaoColaborador::Nenhuma: break;
    case RecusaExclusaoColaborador::Curriculo:
        return QStringLiteral("Impossível excluir um colaborador que possui curriculum vitae anexo.");
    case RecusaExclusaoColaborador::AnalisePerfil:
        return QStringLiteral("Não é possível excluir o colaborador, poís existe registro de APR vínculada ao mesmo!");
    case RecusaExclusaoColaborador::Periodos:
        return QStringLiteral("Não é possível excluir o colaborador, poís existe registro de Admissão/Rescisão vínculado ao mesmo!");
    case RecusaExclusaoColaborador::NaoEncontrado:
        return QStringLiteral("O registro não foi encontrado: ele pode ter sido excluído por outro usuário.");
    }
    return {};
}

void ExcluiColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    platform::db::Transaction tx(db);
    // Asked again inside the transaction: another desktop may have added a period meanwhile.
    // (The periods' foreign key refuses it too.)
    const RecusaExclusaoColaborador recusa = VerificaExclusaoColaborador(db, EmpresaID, ColaboradorID);
    if (recusa != RecusaExclusaoColaborador::Nenhuma)
        throw platform::Error(MensagemRecusaExclusao(recusa));
    const platform::db::Params so{{QStringLiteral(":ColaboradorID"), ColaboradorID}};
    // Benefits of the person's dependants recorded under another person would block them.
    db.execute(QStringLiteral("delete from ColaboradorBeneficio where ColaboradorDependenteID in "
                              "(select ColaboradorDependenteID from ColaboradorDependente where ColaboradorID = :ColaboradorID)"),
               so);
    // Identifiers come from the list above, never from outside.
    for (const TabelaDaPessoa& t : TabelasDaPessoa()) {
        const QString tabela = QString::fromLatin1(t.Tabela);
        const QString coluna = QString::fromLatin1(t.Coluna);
        if (t.destino == Destino::Apaga)
            db.execute(QStringLiteral("delete from %1 where %2 = :ColaboradorID").arg(tabela, coluna), so);
        else if (t.destino == Destino::Desliga)
            db.execute(QStringLiteral("update %1 set %2 = null where %2 = :ColaboradorID").arg(tabela, coluna), so);
    }
    if (db.execute(QStringLiteral("delete from Colaborador where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
                   chaves(EmpresaID, ColaboradorID)) != 1)
        throw platform::Error(MensagemRecusaExclusao(RecusaExclusaoColaborador::NaoEncontrado));
    tx.commit();
}
