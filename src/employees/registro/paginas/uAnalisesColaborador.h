#pragma once
// What the employee record shows of a person's profile analyses and knowledge, without
// widgets: the statements of the pages "C.H.A" and "Histórico APR", the attitude keywords
// of a profile value, the check of the compatibility report, and what the e-mail of an
// analysis reads (the person's address and the analysis's released files). Every statement
// of company data binds :EmpresaID.
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

// ---- C.H.A --------------------------------------------------------------------------------
// The keywords of one PalavraChavePerfil row (one factor and sign).
struct PalavrasChaveFator {
    QString F_0_10, F_11_20, F_21_30, F_31_40;
};
// The keywords for a factor letter (A, C, E, R) at a profile value: the row of the letter with
// "-" for a negative value (its absolute value picks the band), else with "+"; bands 0 to 10,
// 11 to 20, 21 to 30 and above 30. Empty when the table has no such row.
QString PalavrasChaveAtitude(const QHash<QString, PalavrasChaveFator>& Tabela, QChar Fator, int Valor);
// PalavraChavePerfil (reference data) keyed by Fator.
QHash<QString, PalavrasChaveFator> LePalavrasChavePerfil(platform::db::Database& Db);

// The generic knowledge and skill items a person of the company holds
// (:ColaboradorID, :EmpresaID).
QString SqlCHAGenericoColaborador();
// The specialist items held under one generic item of a person of the company
// (:ColaboradorCHAGenericoID, :EmpresaID).
QString SqlCHAEspecialistaColaborador();

// ---- profile analyses ---------------------------------------------------------------------
// The released files of one analysis of a person of the company
// (:HistoricoAPRID, :ColaboradorID, :EmpresaID).
QString SqlArquivosAnaliseColaborador();
// A function of the company is mapped for the compatibility report when it has ideal
// profiles with job-title options.
bool FuncaoMapeada(platform::db::Database& db, qint64 EmpresaID, qint64 AreaAtividadeID);

// The analysis is one of that person in the company.
bool AnaliseDaPessoa(platform::db::Database& db, qint64 EmpresaID, qint64 HistoricoAPRID, qint64 ColaboradorID);
// The e-mail address of a person of the company; empty when none.
QString EmailColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

struct ArquivoAnalise {
    int HistoricoAprArquivoID = 0;
    QString Arquivo;   // the file's name in the repository
    QString Tipo;      // what the list shows
};
// The released files of an analysis of the company, in the order they were attached.
QList<ArquivoAnalise> ArquivosLiberados(platform::db::Database& db, qint64 EmpresaID, qint64 HistoricoAPRID);
// One released file of that analysis; nullopt when it is not (or no longer) released.
std::optional<ArquivoAnalise> ArquivoLiberado(platform::db::Database& db, qint64 EmpresaID, qint64 HistoricoAPRID,
                                              int HistoricoAprArquivoID);
