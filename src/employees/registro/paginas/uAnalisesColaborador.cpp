/*
 * Builds and runs the queries behind a person's profile analyses and knowledge items, and picks
 * keywords for a profile value. LePalavrasChavePerfil loads the keyword table once into a hash
 * that PalavrasChaveAtitude then searches without the database. The Sql functions only return text
 * whose parameters the caller binds, while the functions that take a Database run their query and
 * convert the result. Tables without a company filter of their own are joined to Colaborador,
 * HistoricoAPR or AreaAtividadePerfilIdeal, where EmpresaID is tested.
 */
#include "uAnalisesColaborador.h"

#include "platform/db/Database.h"

#include <QSqlRecord>

#include <cstdlib>

using platform::db::Database;

QString PalavrasChaveAtitude(const QHash<QString, PalavrasChaveFator>& Tabela, QChar Fator, int Valor)
{
    // The key is letter plus sign, and zero counts as positive. 'C' with -15 looks up "C-" and,
    // with 15 as the absolute value, returns F_11_20; 'C' with 0 looks up "C+" and returns F_0_10.
    const auto linha = Tabela.constFind(QString(Fator) + (Valor < 0 ? QStringLiteral("-") : QStringLiteral("+")));
    if (linha == Tabela.cend())
        return {};
    const int v = std::abs(Valor);
    // The bands are tested in ascending order, so each test needs only its upper limit. The last
    // has none: 45 also returns F_31_40.
    if (v <= 10)
        return linha->F_0_10;
    if (v <= 20)
        return linha->F_11_20;
    if (v <= 30)
        return linha->F_21_30;
    return linha->F_31_40;
}

QHash<QString, PalavrasChaveFator> LePalavrasChavePerfil(Database& Db)
{
    QHash<QString, PalavrasChaveFator> tabela;
    // Values are read by position, so the select list and the indexes must change together. Fator
    // is trimmed because the lookup needs an exact key: "A- " with padding would not be found as
    // "A-". For a repeated Fator the last row read wins.
    for (const QSqlRecord& r : Db.records(QStringLiteral("select Fator, F_0_10, F_11_20, F_21_30, F_31_40 from PalavraChavePerfil")))
        tabela.insert(r.value(0).toString().trimmed(),
                      {r.value(1).toString(), r.value(2).toString(), r.value(3).toString(), r.value(4).toString()});
    return tabela;
}

QString SqlCHAGenericoColaborador()
{
    // ColaboradorCHAGenericoID is selected because SqlCHAEspecialistaColaborador takes it as its
    // parameter. No order is requested, so the row order is up to the server.
    return QStringLiteral(
        "select G.Descricao, G.Tipo, CG.ColaboradorCHAGenericoID, G.GenericoCHAID from ColaboradorCHAGenerico CG "
        "inner join GenericoCHA G on G.GenericoCHAID = CG.GenericoCHAID inner join Colaborador C on C.ColaboradorID = CG.ColaboradorID "
        "where CG.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID");
}

QString SqlCHAEspecialistaColaborador()
{
    // The way back through ColaboradorCHAGenerico to Colaborador exists for the company test: an
    // ID held by a person of another company gives no rows.
    return QStringLiteral(
        "select E.Descricao, E.EspecialistaCHAID from ColaboradorCHAEspecialista CE "
        "inner join EspecialistaCHA E on E.EspecialistaCHAID = CE.EspecialistaCHAID "
        "inner join ColaboradorCHAGenerico CG on CG.ColaboradorCHAGenericoID = CE.ColaboradorCHAGenericoID "
        "inner join Colaborador C on C.ColaboradorID = CG.ColaboradorID "
        "where CE.ColaboradorCHAGenericoID = :ColaboradorCHAGenericoID and C.EmpresaID = :EmpresaID");
}

QString SqlArquivosAnaliseColaborador()
{
    // Analysis, person and company must all agree; an analysis of somebody else gives no rows even
    // within the same company.
    return QStringLiteral(
        "select HAA.HistoricoAprArquivoID, HAA.HistoricoAPRID, HAA.Arquivo, HAA.Tipo, HAA.Liberado from HistoricoAprArquivo HAA "
        "inner join HistoricoAPR H on H.HistoricoAPRID = HAA.HistoricoAPRID "
        "where HAA.HistoricoAPRID = :HistoricoAPRID and H.ColaboradorID = :ColaboradorID and H.EmpresaID = :EmpresaID "
        "and HAA.Liberado = 1");
}

bool FuncaoMapeada(Database& db, qint64 EmpresaID, qint64 AreaAtividadeID)
{
    // The inner join counts profile and option pairs, so an ideal profile without any
    // PerfilIdealCargo row adds nothing and the function is not mapped.
    return db.scalar(QStringLiteral("select count(*) from PerfilIdealCargo PC "
                                    "inner join AreaAtividadePerfilIdeal P "
                                    "on P.AreaAtividadePerfilIdealID = PC.AreaAtividadePerfilIdealID "
                                    "where P.AreaAtividadeID = :AreaAtividadeID and P.EmpresaID = :EmpresaID"),
                     {{QStringLiteral("AreaAtividadeID"), AreaAtividadeID}, {QStringLiteral("EmpresaID"), EmpresaID}})
               .toInt()
        > 0;
}

bool AnaliseDaPessoa(Database& db, qint64 EmpresaID, qint64 HistoricoAPRID, qint64 ColaboradorID)
{
    // A mismatch in any of the three IDs gives a count of 0 and so false; the caller cannot tell
    // which one failed.
    return db.scalar(QStringLiteral("select count(*) from HistoricoAPR where HistoricoAPRID = :h and ColaboradorID = :c "
                                    "and EmpresaID = :e"),
                     {{QStringLiteral("h"), HistoricoAPRID}, {QStringLiteral("c"), ColaboradorID}, {QStringLiteral("e"), EmpresaID}})
               .toInt()
        > 0;
}

QString EmailColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    // A null address becomes an empty string through toString().
    return db.scalar(QStringLiteral("select Email from Colaborador where ColaboradorID = :c and EmpresaID = :e"),
                     {{QStringLiteral("c"), ColaboradorID}, {QStringLiteral("e"), EmpresaID}})
        .toString();
}

QList<ArquivoAnalise> ArquivosLiberados(Database& db, qint64 EmpresaID, qint64 HistoricoAPRID)
{
    QList<ArquivoAnalise> arquivos;
    // Takes no person, unlike SqlArquivosAnaliseColaborador; whether the analysis belongs to
    // somebody is answered by AnaliseDaPessoa.
    for (const QSqlRecord& r : db.records(
             QStringLiteral("select HAA.HistoricoAprArquivoID, HAA.Arquivo, HAA.Tipo from HistoricoAprArquivo HAA "
                            "inner join HistoricoAPR H on H.HistoricoAPRID = HAA.HistoricoAPRID "
                            "where HAA.HistoricoAPRID = :h and H.EmpresaID = :e and HAA.Liberado = 1 "
                            "order by HAA.HistoricoAprArquivoID"),
             {{QStringLiteral("h"), HistoricoAPRID}, {QStringLiteral("e"), EmpresaID}}))
        arquivos.append({r.value(0).toInt(), r.value(1).toString(), r.value(2).toString()});
    return arquivos;
}

std::optional<ArquivoAnalise> ArquivoLiberado(Database& db, qint64 EmpresaID, qint64 HistoricoAPRID, int HistoricoAprArquivoID)
{
    // The file's ID is not accepted alone: it must belong to the given analysis and company.
    // Liberado is read anew at each call, so a file withdrawn since ArquivosLiberados listed it
    // gives nullopt.
    const auto r = db.records(
        QStringLiteral("select HAA.HistoricoAprArquivoID, HAA.Arquivo, HAA.Tipo from HistoricoAprArquivo HAA "
                       "inner join HistoricoAPR H on H.HistoricoAPRID = HAA.HistoricoAPRID "
                       "where HAA.HistoricoAprArquivoID = :id and HAA.HistoricoAPRID = :h and H.EmpresaID = :e "
                       "and HAA.Liberado = 1"),
        {{QStringLiteral("id"), HistoricoAprArquivoID}, {QStringLiteral("h"), HistoricoAPRID}, {QStringLiteral("e"), EmpresaID}});
    if (r.isEmpty())
        return std::nullopt;
    return ArquivoAnalise{r.first().value(0).toInt(), r.first().value(1).toString(), r.first().value(2).toString()};
}
