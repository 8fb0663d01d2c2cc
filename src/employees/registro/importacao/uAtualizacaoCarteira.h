#pragma once
// Work-card updates (ColaboradorCarteiraAtualizacao): the latest of each person of a
// company, and many written at once.
#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace platform::db {
class Database;
}

struct AtualizacaoCarteira {
    qint64 ColaboradorID = 0;
    QDate Data;
    QString Motivo;
};

// The newest update of each person of the company (:EmpresaID), for a list the record binds:
// ColaboradorID, DataAtualizacao.
QString SqlUltimasAtualizacoesCarteira();
// The company's hired people (:EmpresaID): ColaboradorID, EmpresaID, Nome.
QString SqlContratadosCarteira();

// Person -> date of his newest update, for the people of the company that have one.
QHash<qint64, QDate> UltimasAtualizacoesCarteira(platform::db::Database& db, qint64 EmpresaID);

// Writes the updates in one transaction; every person must be of the company and every
// date valid, otherwise platform::Error and nothing is written.
void GravaAtualizacoesCarteira(platform::db::Database& db, qint64 EmpresaID, const std::vector<AtualizacaoCarteira>& Atualizacoes);
