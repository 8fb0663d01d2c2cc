#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "hosted/ServicoEmails.h"
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

#include <QCollator>
#include <QLocale>
#include <QSqlRecord>
#include <QTime>

#include <algorithm>
#include <cmath>

using platform::db::Database;
using platform::db::Params;

EstadoLinhaTempo LinhaTempoPorDias(int R, int S)
{
    EstadoLinhaTempo e;
    if (S == 0)
        return e;
    const double P = std::fabs(double(R) * 100.0 / double(S) - 100.0);
    e.Posicao = int(std::clamp(std::trunc(P), 0.0, 100.0));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    e.Dica = br.toString(qlonglong(std::llround(P))) + QStringLiteral(" %");
    return e;
}

EstadoLinhaTempo CalculaLinhaTempo(bool Finalizado, bool TemEncontros, const QDateTime& Agora, const QDate& DataMeta,
                                   const QDate& DataPrimeiroEncontro)
{
    EstadoLinhaTempo e;
    if (Finalizado) {
        e.Posicao = 100;
        e.Dica = e.Rotulo = QStringLiteral("Pacote já finalizado!");
        return e;
    }
    if (!TemEncontros) {
        e.Dica = QStringLiteral("Ainda não foi feito nenhum encontro!");
        e.Rotulo = QStringLiteral("Não há encontros!");
        return e;
    }
    if (!DataMeta.isValid())
        return e;
    // Calendar days: a target of tomorrow is one day away at any hour of today.
    const int R = RetornaDiasEntreDatas(Agora.date(), DataMeta);
    if (R < 0) {
        e.Posicao = 100;
        e.Dica = e.Rotulo = QStringLiteral("Ultrapassou a Data Meta!");
        return e;
    }
    if (R == 0) {
        e.Posicao = 100;
        e.Dica = e.Rotulo = QStringLiteral("Data Meta Vence Hoje!");
        return e;
    }
    if (!DataPrimeiroEncontro.isValid())
        return e;
    return LinhaTempoPorDias(R, RetornaDiasEntreDatas(DataPrimeiroEncontro, DataMeta));
}

CorPrazo CorDiasRestantes(int Dias)
{
    if (Dias > 5)
        return CorPrazo::Verde;
    if (Dias >= 1)
        return CorPrazo::Amarelo;
    return CorPrazo::Vermelho;
}

QString DuracaoEncontro(const QVariant& HoraInicio, const QVariant& HoraFim)
{
    const QTime inicio = HoraInicio.toTime();
    const QTime fim = HoraFim.toTime();
    if (HoraInicio.isNull() || HoraFim.isNull() || !inicio.isValid() || !fim.isValid())
        return {};
    int segundos = inicio.secsTo(fim);
    if (segundos < 0)
        segundos += 24 * 3600;
    const int minutos = segundos / 60;
    return QStringLiteral("%1 H e %2 Min").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QList<int> PassosAcumulados(const QList<int>& Passos)
{
    QList<int> total;
    total.reserve(Passos.size());
    int soma = 0;
    for (int p : Passos)
        total.append(soma += p);
    return total;
}

int TotalPassosPacote(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID)
{
    return db
        .scalar(QStringLiteral("select coalesce(sum(E.Passos), 0) from GestaoEncontroEncontro E "
                               "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
                               "where E.GestaoEncontroID = :GestaoEncontroID and G.EmpresaID = :EmpresaID"),
                {{QStringLiteral("GestaoEncontroID"), GestaoEncontroID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}

namespace {

Params chavePacote(qint64 EmpresaID, qint64 GestaoEncontroID)
{
    return {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("GestaoEncontroID"), GestaoEncontroID}};
}

// The package must be one of the company's.
void ConferePacote(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID)
{
    if (db.scalar(QStringLiteral("select count(*) from GestaoEncontro where GestaoEncontroID = :GestaoEncontroID "
                                 "and EmpresaID = :EmpresaID"),
                  chavePacote(EmpresaID, GestaoEncontroID))
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("O desenvolvimento não existe mais nesta empresa."));
}

} // namespace

void ExcluiPacote(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID)
{
    platform::db::Transaction t(db);
    ConferePacote(db, EmpresaID, GestaoEncontroID);
    const Params p = chavePacote(EmpresaID, GestaoEncontroID);
    if (db.scalar(QStringLiteral("select count(*) from GestaoEncontroEncontro where GestaoEncontroID = :GestaoEncontroID"), p).toInt() > 0)
        throw platform::Error(QStringLiteral("Impossível excluir, poís existem encontros vínculados a esse desenvolvimento."));
    const Params pacote{{QStringLiteral("GestaoEncontroID"), GestaoEncontroID}};
    db.execute(QStringLiteral("delete from GestaoEncontroColaborador where GestaoEncontroID = :GestaoEncontroID"), pacote);
    db.execute(QStringLiteral("delete from GestaoEncontroIndicador where GestaoEncontroID = :GestaoEncontroID"), pacote);
    db.execute(QStringLiteral("delete from GestaoEncontro where GestaoEncontroID = :GestaoEncontroID and EmpresaID = :EmpresaID"), p);
    t.commit();
}

int AdicionaParticipantes(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID, const QList<qint64>& Colaboradores)
{
    platform::db::Transaction t(db);
    ConferePacote(db, EmpresaID, GestaoEncontroID);
    int adicionados = 0;
    for (qint64 pessoa : Colaboradores) {
        Params p = chavePacote(EmpresaID, GestaoEncontroID);
        p.insert(QStringLiteral("ColaboradorID"), pessoa);
        adicionados += db.execute(
            QStringLiteral("insert into GestaoEncontroColaborador (ColaboradorID, GestaoEncontroID, EmpresaID) "
                           "select C.ColaboradorID, :GestaoEncontroID, :EmpresaID from Colaborador C "
                           "where C.ColaboradorID = :ColaboradorID and ")
                + CondicaoColaboradorEmpregado()
                + QStringLiteral(" and not exists (select 1 from GestaoEncontroColaborador GC "
                                 "where GC.GestaoEncontroID = :GestaoEncontroID and GC.EmpresaID = :EmpresaID "
                                 "and GC.ColaboradorID = C.ColaboradorID)"),
            p);
    }
    t.commit();
    return adicionados;
}

int RemoveParticipantes(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID, const QList<qint64>& Colaboradores)
{
    platform::db::Transaction t(db);
    ConferePacote(db, EmpresaID, GestaoEncontroID);
    int removidos = 0;
    for (qint64 pessoa : Colaboradores) {
        Params p = chavePacote(EmpresaID, GestaoEncontroID);
        p.insert(QStringLiteral("ColaboradorID"), pessoa);
        removidos += db.execute(QStringLiteral("delete from GestaoEncontroColaborador where ColaboradorID = :ColaboradorID "
                                               "and GestaoEncontroID = :GestaoEncontroID and EmpresaID = :EmpresaID"),
                                p);
    }
    t.commit();
    return removidos;
}

int TransfereTarefasNaoConcluidas(Database& db, qint64 EmpresaID, qint64 EncontroOrigem, qint64 EncontroDestino)
{
    platform::db::Transaction t(db);
    const int mesmoPacote =
        db.scalar(QStringLiteral("select count(distinct E.GestaoEncontroID) from GestaoEncontroEncontro E "
                                 "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
                                 "where E.GestaoEncontroEncontroID in (:Origem, :Destino) and G.EmpresaID = :EmpresaID "
                                 "having count(*) = 2"),
                  {{QStringLiteral("Origem"), EncontroOrigem},
                   {QStringLiteral("Destino"), EncontroDestino},
                   {QStringLiteral("EmpresaID"), EmpresaID}})
            .toInt();
    if (mesmoPacote != 1 || EncontroOrigem == EncontroDestino)
        throw platform::Error(QStringLiteral("Os encontros não pertencem ao mesmo desenvolvimento desta empresa."));
    const QList<QSqlRecord> abertas =
        db.records(QStringLiteral("select GestaoEncontroEncontroTarefaID, Tarefa from GestaoEncontroEncontroTarefa "
                                  "where GestaoEncontroEncontroID = :Origem and (Feita is null or Feita = 0) "
                                  "order by GestaoEncontroEncontroTarefaID"),
                   {{QStringLiteral("Origem"), EncontroOrigem}});
    for (const QSqlRecord& r : abertas) {
        db.execute(QStringLiteral("insert into GestaoEncontroEncontroTarefa (GestaoEncontroEncontroID, Tarefa, Feita) "
                                  "values (:Destino, :Tarefa, 0)"),
                   {{QStringLiteral("Destino"), EncontroDestino}, {QStringLiteral("Tarefa"), r.value(1)}});
        db.execute(QStringLiteral("delete from GestaoEncontroEncontroTarefa where GestaoEncontroEncontroTarefaID = :ID"),
                   {{QStringLiteral("ID"), r.value(0)}});
    }
    t.commit();
    return int(abertas.size());
}

QString SituacaoPacote(bool Finalizado, const QDateTime& Agora, const QDate& DataMeta)
{
    if (Finalizado)
        return QStringLiteral("Já concluído");
    if (!DataMeta.isValid())
        return {};
    const int D = RetornaDiasEntreDatas(Agora.date(), DataMeta);
    if (D == 0)
        return QStringLiteral("Vence Hoje");
    if (D < 0)
        return QStringLiteral("Venceu a ") + QString::number(-D) + QStringLiteral(" Dia(s)");
    return QStringLiteral("Irá vencer em ") + QString::number(D) + QStringLiteral(" Dia(s)");
}

void FiltraPacotesCarregados(platform::db::DataSet& Pacotes, FiltroPacotes Filtro)
{
    if (!Pacotes.isOpen())
        return;
    const QString id = QStringLiteral("GestaoEncontroID");
    const qint64 atual = Pacotes.isEmpty() ? 0 : Pacotes.value(id).toLongLong();
    if (Filtro == FiltroPacotes::Todos) {
        Pacotes.clearFilter();
    } else {
        const bool finalizados = Filtro == FiltroPacotes::Concluidos;
        Pacotes.setFilter([finalizados](const platform::db::Record& r) {
            return r.value(QStringLiteral("EncontroFinalizado")).toBool() == finalizados;
        });
    }
    if (atual > 0)
        Pacotes.locate(id, atual);
}

FiltroPacotes AplicaFiltroInicialPacotes(platform::db::DataSet& Pacotes)
{
    for (const FiltroPacotes f : {FiltroPacotes::Abertos, FiltroPacotes::Concluidos}) {
        FiltraPacotesCarregados(Pacotes, f);
        if (!Pacotes.isEmpty())
            return f;
    }
    FiltraPacotesCarregados(Pacotes, FiltroPacotes::Todos);
    return FiltroPacotes::Todos;
}

// ---- The statements and reads of the team development forms ------------------------------

namespace {

const QString kPacote = QStringLiteral("GestaoEncontroID");

QList<PessoaPacote> ordenaPessoas(const QList<QSqlRecord>& linhas)
{
    QList<PessoaPacote> pessoas;
    for (const QSqlRecord& r : linhas)
        pessoas.append({r.value(1).toString(), r.value(0).toLongLong()});
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(pessoas.begin(), pessoas.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    return pessoas;
}

} // namespace

QString SqlPacotesDoUsuario()
{
    return QStringLiteral(
        "select G.GestaoEncontroID, G.Titulo, G.Objetivo, G.DataMeta, G.EncontroFinalizado, A.Nome as Responsavel, "
        "(select coalesce(sum(E.Passos), 0) from GestaoEncontroEncontro E where E.GestaoEncontroID = G.GestaoEncontroID) as Passos "
        "from GestaoEncontro G left join AnalistaNexico A on A.AnalistaNexicoID = G.AnalistaNexicoID "
        "where G.EmpresaID = :EmpresaID and (G.UsuarioID = :UsuarioID or G.GestaoEncontroID in ("
        "  select GC.GestaoEncontroID from GestaoEncontroColaborador GC "
        "  join Usuario U on U.ColaboradorID = GC.ColaboradorID "
        "  where U.UsuarioID = :UsuarioIDParticipante and GC.EmpresaID = :EmpresaID))");
}

QString SqlPacotesAdministracao()
{
    return QStringLiteral(
        "select G.GestaoEncontroID, G.EmpresaID, G.EmpresaProdutoSaldoID, G.Titulo, G.Objetivo, G.DataMeta, "
        "G.EncontroFinalizado, G.AnalistaNexicoID, G.UsuarioID, "
        "(select coalesce(sum(E.Passos), 0) from GestaoEncontroEncontro E where E.GestaoEncontroID = G.GestaoEncontroID) as Passos "
        "from GestaoEncontro G "
        "where G.EmpresaID = :EmpresaID and (G.UsuarioID = :UsuarioID or G.UsuarioID is null or G.GestaoEncontroID in ("
        "  select GC.GestaoEncontroID from GestaoEncontroColaborador GC "
        "  join Usuario U on U.ColaboradorID = GC.ColaboradorID "
        "  where U.UsuarioID = :UsuarioIDParticipante and GC.EmpresaID = :EmpresaID))");
}

QString SqlEmpresaDoPacote()
{
    return QStringLiteral("select EmpresaID, RazaoSocial from Empresa where EmpresaID = :EmpresaID "
                          "and (EmpresaMatrizID is null or EmpresaMatrizID = 0)");
}

QString SqlUsuariosAtivos()
{
    return QStringLiteral("select UsuarioID, Nome from Usuario where Ativo = 1 and EmpresaID = :EmpresaID");
}

QString SqlIndicadoresPacote()
{
    return QStringLiteral(
        "select I.GestaoEncontroIndicadorID, I.GestaoEncontroID, I.Indicador, I.Feito from GestaoEncontroIndicador I "
        "join GestaoEncontro G on G.GestaoEncontroID = I.GestaoEncontroID "
        "where I.GestaoEncontroID = :GestaoEncontroID and G.EmpresaID = :EmpresaID order by I.GestaoEncontroIndicadorID");
}

QString SqlEncontrosPacote()
{
    return QStringLiteral(
        "select E.GestaoEncontroEncontroID, E.GestaoEncontroID, E.EncontroNum, E.Data, E.HoraInicio, E.HoraFim, E.Tema, "
        "E.Passos, E.QtdProduto, E.Detalhes, E.Efetivado, E.Preparar from GestaoEncontroEncontro E "
        "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
        "where E.GestaoEncontroID = :GestaoEncontroID and G.EmpresaID = :EmpresaID order by E.EncontroNum");
}

QString SqlPassosEncontrosPacote()
{
    return QStringLiteral(
        "select E.GestaoEncontroEncontroID, E.EncontroNum, E.Data, E.Passos from GestaoEncontroEncontro E "
        "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
        "where E.GestaoEncontroID = :GestaoEncontroID and G.EmpresaID = :EmpresaID order by E.EncontroNum");
}

QString SqlLicoesPacote()
{
    return QStringLiteral(
        "select L.GestaoEncontroEncontroLicaoID, L.Licao from GestaoEncontroEncontroLicao L "
        "join GestaoEncontroEncontro E on E.GestaoEncontroEncontroID = L.GestaoEncontroEncontroID "
        "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
        "where E.GestaoEncontroID = :GestaoEncontroID and G.EmpresaID = :EmpresaID "
        "order by E.EncontroNum, L.GestaoEncontroEncontroLicaoID");
}

QString SqlTarefasPacote(bool PorSituacao, bool PorPeriodo)
{
    QString sql = QStringLiteral(
        "select T.GestaoEncontroEncontroTarefaID, T.Tarefa, T.Feita, E.Data from GestaoEncontroEncontroTarefa T "
        "join GestaoEncontroEncontro E on E.GestaoEncontroEncontroID = T.GestaoEncontroEncontroID "
        "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
        "where E.GestaoEncontroID = :GestaoEncontroID and G.EmpresaID = :EmpresaID");
    if (PorSituacao)
        sql += QStringLiteral(" and T.Feita = :Feita");
    // The meeting's Data is a date: from the first day to the last, both included.
    if (PorPeriodo)
        sql += QStringLiteral(" and E.Data >= :De and E.Data <= :Ate");
    return sql + QStringLiteral(" order by E.EncontroNum, T.GestaoEncontroEncontroTarefaID");
}

QString SqlPacote()
{
    return QStringLiteral("select GestaoEncontroID, EmpresaID, EmpresaProdutoSaldoID, Titulo, Objetivo, DataMeta, "
                          "EncontroFinalizado, AnalistaNexicoID, UsuarioID from GestaoEncontro "
                          "where GestaoEncontroID = :GestaoEncontroID and EmpresaID = :EmpresaID");
}

QString SqlEncontro()
{
    return QStringLiteral(
        "select E.GestaoEncontroEncontroID, E.GestaoEncontroID, E.EncontroNum, E.Data, E.HoraInicio, E.HoraFim, E.Tema, "
        "E.Passos, E.QtdProduto, E.Detalhes, E.Efetivado, E.Preparar from GestaoEncontroEncontro E "
        "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
        "where E.GestaoEncontroEncontroID = :GestaoEncontroEncontroID and E.GestaoEncontroID = :GestaoEncontroID "
        "and G.EmpresaID = :EmpresaID");
}

QString SqlTarefasEncontro()
{
    return QStringLiteral(
        "select T.GestaoEncontroEncontroTarefaID, T.GestaoEncontroEncontroID, T.Tarefa, T.Feita "
        "from GestaoEncontroEncontroTarefa T "
        "join GestaoEncontroEncontro E on E.GestaoEncontroEncontroID = T.GestaoEncontroEncontroID "
        "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
        "where T.GestaoEncontroEncontroID = :GestaoEncontroEncontroID and G.EmpresaID = :EmpresaID "
        "order by T.GestaoEncontroEncontroTarefaID");
}

QString SqlLicoesEncontro()
{
    return QStringLiteral(
        "select L.GestaoEncontroEncontroLicaoID, L.GestaoEncontroEncontroID, L.Licao from GestaoEncontroEncontroLicao L "
        "join GestaoEncontroEncontro E on E.GestaoEncontroEncontroID = L.GestaoEncontroEncontroID "
        "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
        "where L.GestaoEncontroEncontroID = :GestaoEncontroEncontroID and G.EmpresaID = :EmpresaID "
        "order by L.GestaoEncontroEncontroLicaoID");
}

QString SqlParticipantesPacote()
{
    return QStringLiteral(
        "select C.ColaboradorID, C.Nome from GestaoEncontroColaborador G "
        "inner join GestaoEncontro P on P.GestaoEncontroID = G.GestaoEncontroID "
        "inner join Colaborador C on C.ColaboradorID = G.ColaboradorID "
        "where G.GestaoEncontroID = :GestaoEncontroID and P.EmpresaID = :EmpresaID and G.EmpresaID = :EmpresaID");
}

QList<PessoaPacote> ParticipantesPacote(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID)
{
    return ordenaPessoas(db.records(QStringLiteral("select GC.ColaboradorID, C.Nome from GestaoEncontroColaborador GC "
                                                   "join Colaborador C on C.ColaboradorID = GC.ColaboradorID "
                                                   "where GC.GestaoEncontroID = :GestaoEncontroID and GC.EmpresaID = :EmpresaID"),
                                    chavePacote(EmpresaID, GestaoEncontroID)));
}

QList<PessoaPacote> NaoParticipantesPacote(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID)
{
    return ordenaPessoas(db.records(
        QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where ") + CondicaoColaboradorEmpregado()
            + QStringLiteral(" and C.ColaboradorID not in (select GC.ColaboradorID from GestaoEncontroColaborador GC "
                             "where GC.GestaoEncontroID = :GestaoEncontroID and GC.EmpresaID = :EmpresaID)"),
        chavePacote(EmpresaID, GestaoEncontroID)));
}

int QtdEncontrosPacote(Database& db, qint64 GestaoEncontroID)
{
    return db.scalar(QStringLiteral("select count(*) from GestaoEncontroEncontro where GestaoEncontroID = :GestaoEncontroID"),
                     {{kPacote, GestaoEncontroID}})
        .toInt();
}

int QtdEncontrosNaoEfetivados(Database& db, qint64 GestaoEncontroID)
{
    return db.scalar(QStringLiteral("select count(*) from GestaoEncontroEncontro "
                                    "where GestaoEncontroID = :GestaoEncontroID and (Efetivado is null or Efetivado = 0)"),
                     {{kPacote, GestaoEncontroID}})
        .toInt();
}

int QtdParticipantesNaEmpresa(Database& db, qint64 GestaoEncontroID, qint64 EmpresaID)
{
    return db.scalar(QStringLiteral("select count(*) from GestaoEncontroColaborador "
                                    "where GestaoEncontroID = :GestaoEncontroID and EmpresaID = :EmpresaID"),
                     chavePacote(EmpresaID, GestaoEncontroID))
        .toInt();
}

std::optional<RecusaPacote> ConferePacoteParaGravar(const QVariant& EmpresaID, const QString& Titulo,
                                                    const QVariant& DataMeta, const QString& DataDigitada)
{
    if (EmpresaID.isNull() || EmpresaID.toInt() <= 0)
        return RecusaPacote{CampoPacote::Empresa, QStringLiteral("É preciso selecionar uma empresa.")};
    if (Titulo.trimmed().isEmpty())
        return RecusaPacote{CampoPacote::Titulo, QStringLiteral("É preciso informar um titulo para o encontro.")};
    if (DataMeta.isNull())
        return RecusaPacote{CampoPacote::DataMeta, QStringLiteral("É preciso informar uma data meta para o encontro.")};
    if (!ValidaData(DataDigitada))
        return RecusaPacote{CampoPacote::DataMeta, QStringLiteral("É preciso informar uma data para o encontro válida.")};
    return std::nullopt;
}

QString RecusaMudancaPacote(int Encontros, bool MudouEmpresa, bool MudouProduto)
{
    if (Encontros <= 0 || !(MudouEmpresa || MudouProduto))
        return {};
    return MudouEmpresa ? QStringLiteral("Impossível alterar Empresa, poís já existem encontros vínculado a esse empresa.")
                        : QStringLiteral("Impossível alterar Produto, poís já existem encontros vínculado a esse produto.");
}

void GravaPacote(Database& db, platform::db::DataSet& Pacotes, qint64 GestaoEncontroID, qint64 EmpresaAnterior)
{
    platform::db::Transaction t(db);
    if (EmpresaAnterior > 0)
        db.execute(QStringLiteral("delete from GestaoEncontroColaborador "
                                  "where GestaoEncontroID = :GestaoEncontroID and EmpresaID = :EmpresaID"),
                   chavePacote(EmpresaAnterior, GestaoEncontroID));
    Pacotes.applyUpdates(-1);
    t.commit();
}

std::optional<RecusaEncontro> ConfereEncontroParaGravar(const ValoresEncontro& e, bool Preparar, int SomaPassos)
{
    if (!Preparar) {
        if (e.Tema.trimmed().isEmpty())
            return RecusaEncontro{CampoEncontro::Tema, QStringLiteral("O tema deve ser preenchido.")};
        if (e.Data.isNull() || !ValidaData(DataParaTexto(e.Data.toDate())))
            return RecusaEncontro{CampoEncontro::Data, QStringLiteral("A data do encontro deve ser preenchida.")};
        const auto semHora = [](const QVariant& hora) {
            return hora.toTime().toString(QStringLiteral("HH:mm:ss")) == QLatin1String("00:00:00") || hora.isNull();
        };
        if (semHora(e.HoraInicio))
            return RecusaEncontro{CampoEncontro::HoraInicio, QStringLiteral("A hora do início do encontro deve ser preenchida.")};
        if (semHora(e.HoraFim))
            return RecusaEncontro{CampoEncontro::HoraFim, QStringLiteral("A hora do fim do encontro deve ser preenchida.")};
        if (e.Passos < 0)
            return RecusaEncontro{CampoEncontro::Passos, QStringLiteral("Os passos do encontro deve ser preenchido.")};
        if (e.QtdProduto < 0)
            return RecusaEncontro{CampoEncontro::QtdProduto,
                                  QStringLiteral("A Quantidade do produto do encontro deve ser preenchido.")};
    }
    if (SomaPassos + e.Passos > 100)
        return RecusaEncontro{CampoEncontro::Passos,
                              QStringLiteral("O total de passos por desenvolvimento não pode ultrapassar de 100.")};
    return std::nullopt;
}

int PassosEncontro(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID, qint64 GestaoEncontroEncontroID)
{
    return db
        .scalar(QStringLiteral("select coalesce(E.Passos, 0) from GestaoEncontroEncontro E "
                               "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
                               "where E.GestaoEncontroEncontroID = :ID and E.GestaoEncontroID = :GE "
                               "and G.EmpresaID = :EmpresaID"),
                {{QStringLiteral("ID"), GestaoEncontroEncontroID},
                 {QStringLiteral("GE"), GestaoEncontroID},
                 {QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}

std::optional<QString> NomeParticipante(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID, qint64 ColaboradorID)
{
    const auto pessoa = db.records(QStringLiteral("select C.Nome from GestaoEncontroColaborador G "
                                                  "inner join GestaoEncontro P on P.GestaoEncontroID = G.GestaoEncontroID "
                                                  "inner join Colaborador C on C.ColaboradorID = G.ColaboradorID "
                                                  "where G.GestaoEncontroID = :GE and G.ColaboradorID = :C "
                                                  "and P.EmpresaID = :EmpresaID and G.EmpresaID = :EmpresaID"),
                                   {{QStringLiteral("GE"), GestaoEncontroID},
                                    {QStringLiteral("C"), ColaboradorID},
                                    {QStringLiteral("EmpresaID"), EmpresaID}});
    if (pessoa.isEmpty())
        return std::nullopt;
    return pessoa.first().value(0).toString();
}

GraficoNexico GraficoNexicoColaborador(Database& db, qint64 ColaboradorID)
{
    GraficoNexico g;
    const auto analise = db.records(QStringLiteral("select HistoricoAPRID from HistoricoAPR where ColaboradorID = :C "
                                                   "order by RealizadoEm desc, HistoricoAPRID desc limit 1"),
                                    {{QStringLiteral("C"), ColaboradorID}});
    if (analise.isEmpty())
        return g;
    g.TemAnalise = true;
    // A file that was not released is not shown.
    g.Arquivo = db.scalar(QStringLiteral("select Arquivo from HistoricoAprArquivo where HistoricoAPRID = :H "
                                         "and Tipo = :Tipo and Liberado = 1"),
                          {{QStringLiteral("H"), analise.first().value(0)},
                           {QStringLiteral("Tipo"), QStringLiteral("GN - Gráfico Néxico")}})
                    .toString()
                    .trimmed();
    return g;
}

QString ScriptEncontro(Database& db, qint64 EmpresaID, qint64 GestaoEncontroEncontroID)
{
    return db
        .scalar(QStringLiteral("select S.Script from GestaoEncontroEncontro S "
                               "inner join GestaoEncontro P on P.GestaoEncontroID = S.GestaoEncontroID "
                               "where S.GestaoEncontroEncontroID = :GEE and P.EmpresaID = :EmpresaID"),
                {{QStringLiteral("GEE"), GestaoEncontroEncontroID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

void GravaScriptEncontro(Database& db, qint64 EmpresaID, qint64 GestaoEncontroEncontroID, const QVariant& Script)
{
    platform::db::Transaction t(db);
    db.execute(QStringLiteral("update GestaoEncontroEncontro set Script = :Script "
                              "where GestaoEncontroEncontroID = :GEE and GestaoEncontroID in "
                              "(select GestaoEncontroID from GestaoEncontro where EmpresaID = :EmpresaID)"),
               {{QStringLiteral("Script"), Script},
                {QStringLiteral("GEE"), GestaoEncontroEncontroID},
                {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
}

// ---- The meeting's e-mail ----------------------------------------------------------------

QString JuntaNomes(const QStringList& Nomes)
{
    if (Nomes.size() < 2)
        return Nomes.value(0);
    return Nomes.mid(0, Nomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + Nomes.last();
}

QList<QPair<QString, QString>> ParticipantesEmail(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID)
{
    QList<QPair<QString, QString>> pessoas;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("select C.Nome, C.Email from GestaoEncontroColaborador G "
                                   "inner join GestaoEncontro P on P.GestaoEncontroID = G.GestaoEncontroID "
                                   "inner join Colaborador C on C.ColaboradorID = G.ColaboradorID "
                                   "where G.GestaoEncontroID = :GE and P.EmpresaID = :EmpresaID and G.EmpresaID = :EmpresaID "
                                   "order by G.GestaoEncontroColaboradorID"),
                    {{QStringLiteral("GE"), GestaoEncontroID}, {QStringLiteral("EmpresaID"), EmpresaID}}))
        pessoas.append({r.value(0).toString(), r.value(1).toString()});
    return pessoas;
}

QString EmailAnalista(Database& db, qint64 AnalistaNexicoID)
{
    return db.scalar(QStringLiteral("select Email from AnalistaNexico where AnalistaNexicoID = :A"),
                     {{QStringLiteral("A"), AnalistaNexicoID}})
        .toString()
        .trimmed();
}

CorpoEncontroEmail LeCorpoEncontroEmail(Database& db, qint64 EmpresaID, qint64 GestaoEncontroID,
                                        qint64 GestaoEncontroEncontroID, qint64 AnalistaNexicoID)
{
    CorpoEncontroEmail d;
    const auto pacote = db.records(QStringLiteral("select Titulo, Objetivo, DataMeta from GestaoEncontro "
                                                  "where GestaoEncontroID = :GE and EmpresaID = :EmpresaID"),
                                   {{QStringLiteral("GE"), GestaoEncontroID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (pacote.isEmpty())
        throw platform::Error(QStringLiteral("O desenvolvimento não foi encontrado."));
    d.Titulo = pacote.first().value(0).toString();
    d.Objetivo = pacote.first().value(1).toString();
    d.DataMeta = Database::toDate(pacote.first().value(2));
    for (const auto& p : ParticipantesEmail(db, EmpresaID, GestaoEncontroID))
        d.Participantes << p.first;
    d.TotalPassos = TotalPassosPacote(db, EmpresaID, GestaoEncontroID);
    const Params encontro{{QStringLiteral("GEE"), GestaoEncontroEncontroID}, {QStringLiteral("GE"), GestaoEncontroID}};
    d.EncontroNum = db.scalar(QStringLiteral("select EncontroNum from GestaoEncontroEncontro "
                                             "where GestaoEncontroEncontroID = :GEE and GestaoEncontroID = :GE"),
                              encontro)
                        .toInt();
    for (const QSqlRecord& r : db.records(QStringLiteral("select Feito, Indicador from GestaoEncontroIndicador "
                                                         "where GestaoEncontroID = :GE order by GestaoEncontroIndicadorID"),
                                          {{QStringLiteral("GE"), GestaoEncontroID}}))
        d.Indicadores.append({r.value(0).toInt() == 1, r.value(1).toString()});
    for (const QSqlRecord& r :
         db.records(QStringLiteral("select T.Feita, T.Tarefa from GestaoEncontroEncontroTarefa T "
                                   "inner join GestaoEncontroEncontro E on E.GestaoEncontroEncontroID = T.GestaoEncontroEncontroID "
                                   "where T.GestaoEncontroEncontroID = :GEE and E.GestaoEncontroID = :GE "
                                   "order by T.GestaoEncontroEncontroTarefaID"),
                    encontro))
        d.Tarefas.append({r.value(0).toInt() == 1, r.value(1).toString()});
    d.EmailAnalista = EmailAnalista(db, AnalistaNexicoID);
    return d;
}

QString CorpoMensagemEncontro(const CorpoEncontroEmail& d)
{
    const auto h = [](const QString& s) { return hosted::TextoHtml(s); };
    const auto marca = [&](bool feito, const QString& texto) {
        return (feito ? QStringLiteral("<li>(<b style=\"color:green;\"> X </b>) - ") : QStringLiteral("<li>(<b style=\"color:red;\"> _ </b>) - "))
            + h(texto) + QStringLiteral("</li><br>");
    };
    QStringList l;
    l << QStringLiteral("<HTML><BODY style=\"color:black;\">");
    if (d.Participantes.size() < 2)
        l << QStringLiteral("Olá <b>") + h(d.Participantes.value(0).section(QLatin1Char(' '), 0, 0)) + QStringLiteral("</b>,<br><br>");
    else
        l << QStringLiteral("<br>Olá <b>Pessoal</b>,<br><br>");
    l << QStringLiteral("Segue as informações do treinamento referente ao encontro número ") + QString::number(d.EncontroNum)
            + QStringLiteral(": <br><br>");
    l << QStringLiteral("<b>Total de passos dados até hoje: </b>") + QString::number(d.TotalPassos) + QStringLiteral("<br>");
    l << QStringLiteral("<b>Data da Meta: </b>") + d.DataMeta.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("<br><br>");
    l << QStringLiteral("<b>Título da Meta: </b>") + h(d.Titulo) + QStringLiteral("<br>");
    l << QStringLiteral("<b>Objetivo da Meta: </b>") + h(d.Objetivo) + QStringLiteral("<br>");
    l << QStringLiteral("<b>Indicadores: </b><br>") << QStringLiteral("<ul>");
    for (const auto& i : d.Indicadores)
        l << marca(i.first, i.second);
    l << QStringLiteral("</ul>");
    l << QStringLiteral("<br><b>Tarefas da Semana: </b><br>") << QStringLiteral("<ul>");
    for (const auto& t : d.Tarefas)
        l << marca(t.first, t.second);
    l << QStringLiteral("</ul>");
    l << QStringLiteral("<br>Em caso de dúvidas enviar E-mail para: <b>") + h(d.EmailAnalista) + QStringLiteral("</b><br>");
    l << QStringLiteral("</BODY></HTML>");
    return l.join(QStringLiteral("\r\n"));
}
