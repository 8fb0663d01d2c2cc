#pragma once
// A person's functions (ColaboradorArea) and responsibilities (ColaboradorAtividade), and
// the steppers of height and weight: the routines the employee record and its dialogs share.
// Every routine is limited to the company given, and each write is one transaction.
#include <QList>
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

// ---- statements the record and its dialogs bind -------------------------------------------
// The person's functions of the company: AreaAtividadeID, Area (:ColaboradorID, :EmpresaID).
QString SqlFuncoesColaborador();
// The person's responsibilities in one function, with their text (:ColaboradorID,
// :AreaAtividadeID, :EmpresaID).
QString SqlAtividadesColaborador();
// The company's functions the person does not hold yet (:ColaboradorID, :EmpresaID).
QString SqlFuncoesDisponiveis();
// The responsibilities of one function of the company the person does not hold yet
// (:AreaAtividadeID, :ColaboradorID, :EmpresaID).
QString SqlAtividadesDisponiveis();
// The people of the company a function may be copied to: not rejected, not the origin
// (:ColaboradorID, :EmpresaID).
QString SqlDestinosCopiaFuncao();

// The name of a person of the company; empty when there is none.
QString NomeColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

// The family and the text of a job title of the company, which the dialog of new functions
// offers from; nullopt when the company has no such title.
struct CargoDasFuncoes {
    int FamiliaID = 0;
    QString Titulo;
};
std::optional<CargoDasFuncoes> CargoParaFuncoes(platform::db::Database& db, qint64 EmpresaID, qint64 TituloID);

// Gives the person a function of the company; nothing when he holds it already.
void AdicionaFuncaoColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 AreaAtividadeID);
// Gives the person a responsibility of one of the company's functions; nothing when he holds it.
void AdicionaAtividadeColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 AreaAtividadeID,
                                  qint64 AtividadeID);
// Takes a function from the person with his responsibilities in it; one transaction.
void ExcluiFuncaoColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 AreaAtividadeID);
// Deletes the person's responsibilities of these keys (ColaboradorAtividadeID); one
// transaction. Answers how many went.
int ExcluiAtividadesColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID, const QList<qint64>& Chaves);
// Copies the origin's function and its responsibilities to the destination, who gets the
// function when he does not hold it and only the responsibilities he lacks; all or nothing.
// Answers how many responsibilities were copied.
int CopiaFuncaoColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 Origem, qint64 Destino, qint64 AreaAtividadeID);

// One click of the height's arrows: from 1.5 when empty, tenths of a metre.
double PassoAltura(double Altura, bool Sobe);
// One click of the weight's arrows: from 50 when the whole kilograms are 0, whole kilograms.
double PassoPeso(double Peso, bool Sobe);
