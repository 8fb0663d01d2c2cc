#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

#include "core/Utils.h"
#include "core/uSituacaoColaborador.h"
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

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
