#pragma once
// The company's loans to its employees and their instalments: the statements of the loan
// screens, the checks of a loan and of a typed instalment (in the order the screen shows
// them), and the writes, each in one transaction. No widgets: TfrmGestaoEmprestimo shows
// these, TfrmEmprestimoConfigParcelas builds its series with VencimentosMensais.
#include "platform/Money.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

// The due dates of a monthly series: each one month after the one before, a day the month
// lacks becoming its last day (and the following dates keeping that reduced day).
QList<QDate> VencimentosMensais(const QDate& inicio, int quantidade);

namespace emprestimo {

// The loan list's dataset (binds :EmpresaID): EmprestimoID, ColaboradorID, Titulo.
QString SqlEmprestimos();
// The loans of the company that have instalments, with their counts (binds :EmpresaID):
// EmprestimoID, Titulo, Nome, TotalParcelas, TotalPagas.
QString SqlEmprestimosComParcelas();

struct Totais {
    int quantidade = 0;
    platform::Money valor;
};
// Instalment count and amount per loan of the company.
QHash<qint64, Totais> CarregaTotais(platform::db::Database& db, qint64 EmpresaID);

// The company's users by id (who last changed a loan).
QHash<int, QString> Usuarios(platform::db::Database& db, qint64 EmpresaID);

// The hired people of the company (CondicaoSituacao, Contratados), in Portuguese name order.
QList<QPair<int, QString>> ColaboradoresAtivos(platform::db::Database& db, qint64 EmpresaID);

struct Emprestimo {
    QString Titulo;
    int ColaboradorID = 0;
    QString Obs;
    QDateTime DataCadastro;
    QDateTime UltimaAlteracao;
    int UsuarioIDAlteracao = 0;
};
// The loan of the company with that key; nullopt when there is none.
std::optional<Emprestimo> LeEmprestimo(platform::db::Database& db, qint64 EmpresaID, qint64 EmprestimoID);

struct ParcelaLida {
    qint64 EmprestimoParcelaID = 0;
    QString Descricao;
    std::optional<platform::Money> Valor;
    QDate DataVencimento;
    QDate DataPagamento; // invalid: not paid
    QString FormaPag;
    QString Obs;
};
// The loan's instalments by due date (then key).
QList<ParcelaLida> Parcelas(platform::db::Database& db, qint64 EmpresaID, qint64 EmprestimoID);

// A loan check: "Necessário informar um título." (Campo::Titulo), then "Necessário selecionar
// um colaborador." (Campo::Colaborador). The title is taken trimmed.
enum class CampoEmprestimo { Titulo, Colaborador };
struct RecusaEmprestimo {
    QString texto;
    CampoEmprestimo campo;
};
std::optional<RecusaEmprestimo> VerificaEmprestimo(const QString& titulo, int ColaboradorID);

// Inserts (EmprestimoID 0, stamped DataCadastro) or updates the company's loan, stamped with
// the change's time and user; answers its key.
qint64 SalvaEmprestimo(platform::db::Database& db, qint64 EmpresaID, qint64 EmprestimoID, const Emprestimo& e,
                       int UsuarioID, const QDateTime& agora);
// Deletes the company's loan and, when it was one, its instalments, in one transaction.
void ExcluiEmprestimo(platform::db::Database& db, qint64 EmpresaID, qint64 EmprestimoID);

// An instalment as typed in the grid (texts as they stand).
struct ParcelaDigitada {
    QString Descricao, Valor, DataVencimento, DataPagamento, FormaPag, Obs;
};
enum class CampoParcela { Descricao, Valor, DataVencimento, DataPagamento, FormaPag, Obs };
struct RecusaParcela {
    QString texto;
    CampoParcela campo;
};
// A checked instalment, ready to write.
struct Parcela {
    QString Descricao; // empty: stored as null (FormaPag, Obs too)
    platform::Money Valor;
    QDate DataVencimento;
    QDate DataPagamento; // invalid: not paid
    QString FormaPag;
    QString Obs;
};
// The grid's checks in order: a due date, a valid one; a value, numeric, above zero; a
// valid payment date when one is typed; the lengths of description (100), way (200) and
// notes (500).
std::variant<Parcela, RecusaParcela> VerificaParcela(const ParcelaDigitada& digitada);

// A date typed into the grid ("dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy" with years before 1950
// read in the 2000s): empty is an invalid date with vazio set; nullopt when it is no date.
std::optional<QDate> DataDigitada(const QString& texto, bool& vazio);

// Inserts (EmprestimoParcelaID 0) or updates an instalment of the company's loan and
// re-stamps the loan (time, user), in one transaction.
void SalvaParcela(platform::db::Database& db, qint64 EmpresaID, qint64 EmprestimoID, qint64 EmprestimoParcelaID,
                  const Parcela& p, int UsuarioID, const QDateTime& agora);
// Deletes an instalment of the company's loan and re-stamps the loan, in one transaction.
void ExcluiParcela(platform::db::Database& db, qint64 EmpresaID, qint64 EmprestimoID, qint64 EmprestimoParcelaID,
                   int UsuarioID, const QDateTime& agora);

// The most monthly instalments one series adds (forty years): a longer one is refused with
// a message rather than written.
constexpr int MaximoParcelasSerie = 480;

// Appends checked instalments to the company's loan (a series: a down payment and the
// monthly ones) and re-stamps the loan once, all in one transaction, so a failure anywhere
// leaves none of them. `progresso` (may be empty) hears of every row written and answers
// false to give up, which undoes the series and raises platform::Abort. Answers how many
// were written: 0 when the loan is not the company's.
int InsereSerie(platform::db::Database& db, qint64 EmpresaID, qint64 EmprestimoID, const QList<Parcela>& parcelas,
                int UsuarioID, const QDateTime& agora, const std::function<bool(int feitas, int total)>& progresso = {});

// The series dialog's checks, in order: a down payment value when one is asked for, the
// instalment value, the quantity, then its bounds (1 to MaximoParcelasSerie monthly
// instalments; none only beside a down payment).
enum class CampoSerie { ValorEntrada, ValorParcela, QtdParcelas };
struct RecusaSerie {
    QString texto;
    CampoSerie campo;
};
std::optional<RecusaSerie> VerificaSerie(bool entrada, const QString& valorEntrada, const QString& valorParcela,
                                         const QString& quantidade);

} // namespace emprestimo
