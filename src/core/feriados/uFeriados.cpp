#include "core/feriados/uFeriados.h"

#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

#include <QSet>

using platform::db::Database;
using platform::db::FieldType;
using platform::db::Transaction;

void DeclaraCamposFeriado(platform::db::DataSet& Feriados)
{
    const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } campos[] = {
        {"FeriadoID", FieldType::Integer, 0}, {"EmpresaID", FieldType::Integer, 0}, {"Feriado", FieldType::String, 200},
        {"Data", FieldType::Date, 0},         {"Obs", FieldType::Memo, 0},          {"Ano", FieldType::Integer, 0},
        {"Tipo", FieldType::String, 1},       {"EstadoID", FieldType::Integer, 0},  {"CidadeID", FieldType::Integer, 0},
    };
    for (const auto& c : campos)
        Feriados.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
}

namespace {

// The dates of the company's holidays in the years from De to Ate, whatever their Ano says.
QSet<QDate> datasOcupadas(Database& db, int EmpresaID, int De, int Ate)
{
    QSet<QDate> datas;
    const auto linhas = db.records(
        QStringLiteral("select Data from Feriado where EmpresaID = :EmpresaID and Data >= :Inicio and Data <= :Fim"),
        {{QStringLiteral("EmpresaID"), EmpresaID},
         {QStringLiteral("Inicio"), QDate(De, 1, 1)},
         {QStringLiteral("Fim"), QDate(Ate, 12, 31)}});
    for (const auto& linha : linhas)
        datas.insert(Database::toDate(linha.value(0)));
    return datas;
}

const QString kInsere = QStringLiteral(
    "insert into Feriado (EmpresaID, Feriado, Data, Obs, Ano, Tipo, EstadoID, CidadeID) "
    "values (:EmpresaID, :Feriado, :Data, :Obs, :Ano, :Tipo, :EstadoID, :CidadeID)");

} // namespace

QDate MesmoDiaNoAno(const QDate& Data, int Ano)
{
    if (!Data.isValid())
        return {};
    const int dia = std::min(Data.day(), QDate(Ano, Data.month(), 1).daysInMonth());
    return QDate(Ano, Data.month(), dia);
}

ResultadoCopiaFeriados DuplicaFeriados(Database& db, int EmpresaID, int De, int Para)
{
    ResultadoCopiaFeriados r;
    Transaction t(db);
    const auto origem = db.records(
        QStringLiteral("select Feriado, Data, Obs, Tipo, EstadoID, CidadeID from Feriado "
                       "where EmpresaID = :EmpresaID and Ano = :Ano order by Data, FeriadoID"),
        {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Ano"), De}});
    r.encontrados = int(origem.size());
    const QSet<QDate> ocupadas = datasOcupadas(db, EmpresaID, Para, Para);
    for (const auto& linha : origem) {
        const QDate data = MesmoDiaNoAno(Database::toDate(linha.value(QStringLiteral("Data"))), Para);
        if (data.isValid() && ocupadas.contains(data)) {
            ++r.existentes;
            continue;
        }
        db.execute(kInsere, {{QStringLiteral("EmpresaID"), EmpresaID},
                             {QStringLiteral("Feriado"), linha.value(QStringLiteral("Feriado"))},
                             {QStringLiteral("Data"), data.isValid() ? QVariant(data) : QVariant()},
                             {QStringLiteral("Obs"), linha.value(QStringLiteral("Obs"))},
                             {QStringLiteral("Ano"), Para},
                             {QStringLiteral("Tipo"), linha.value(QStringLiteral("Tipo"))},
                             {QStringLiteral("EstadoID"), linha.value(QStringLiteral("EstadoID"))},
                             {QStringLiteral("CidadeID"), linha.value(QStringLiteral("CidadeID"))}});
        ++r.copiados;
    }
    t.commit();
    return r;
}

ResultadoImportacaoFeriados ImportaFeriados(Database& db, int EmpresaID, const QList<FeriadoOficial>& Feriados)
{
    ResultadoImportacaoFeriados r;
    if (Feriados.isEmpty())
        return r;
    int primeiro = 9999, ultimo = 1;
    for (const FeriadoOficial& f : Feriados) {
        if (!f.Data.isValid())
            throw platform::Error(QStringLiteral("O feriado \"%1\" não tem uma data válida.").arg(f.Feriado));
        primeiro = std::min(primeiro, f.Data.year());
        ultimo = std::max(ultimo, f.Data.year());
    }
    Transaction t(db);
    QSet<QDate> ocupadas = datasOcupadas(db, EmpresaID, primeiro, ultimo);
    for (const FeriadoOficial& f : Feriados) {
        if (ocupadas.contains(f.Data)) {
            ++r.existentes;
            continue;
        }
        db.execute(kInsere, {{QStringLiteral("EmpresaID"), EmpresaID},
                             {QStringLiteral("Feriado"), f.Feriado},
                             {QStringLiteral("Data"), f.Data},
                             {QStringLiteral("Obs"), f.Descricao.isEmpty() ? QVariant() : QVariant(f.Descricao)},
                             {QStringLiteral("Ano"), f.Data.year()},
                             {QStringLiteral("Tipo"), QStringLiteral("N")},
                             {QStringLiteral("EstadoID"), QVariant()},
                             {QStringLiteral("CidadeID"), QVariant()}});
        ocupadas.insert(f.Data);
        ++r.importados;
    }
    t.commit();
    return r;
}

QString SqlFeriados()
{
    return QStringLiteral("select * from Feriado where EmpresaID = :EmpresaID order by Data");
}

QString SqlEstados()
{
    return QStringLiteral("select * from Estado order by Estado");
}

QString SqlCidades(bool SoComNome)
{
    return SoComNome ? QStringLiteral("select * from Cidade where Cidade <> '' order by Cidade")
                     : QStringLiteral("select * from Cidade");
}

QString RecusaDataFeriado(const QDate& Data, int AnoSelecionado)
{
    if (!Data.isValid())
        return QStringLiteral("Necessário informar a data do feriado.");
    if (Data.year() != AnoSelecionado)
        return QStringLiteral("Necessário informar o ano do feriado igual ao filtro (%1).").arg(AnoSelecionado);
    return {};
}
