#pragma once
// Rules of the admission and termination dialog (TfrmAdmissaoRescisao) that need no window:
// the trial periods of the 30/30 and 45/45 options, the start of the vacation count derived
// from an admission date, the termination cost of a period's termination payslips, and the
// save itself.
//
// The save is "ask and check everything first, then one transaction": the dialog asks every
// question and makes every check, then GravaAdmissaoRescisao writes the period, its trial
// rows, the person's job title and career step, the team removals of a termination and the
// restart of the person's vacation periods in one transaction. A refusal or a failure leaves
// the database as it was. The company's vacation periods are generated afterwards, by the
// caller, outside that transaction. The person's salary advance is written in it too.
#include "platform/Money.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace admissao {

struct PeriodoExperiencia {
    qint64 CARExperienciaID = 0; // 0: a row not yet written
    QDate DataInicio;
    QDate DataTermino;
    friend bool operator==(const PeriodoExperiencia&, const PeriodoExperiencia&) = default;
};

// The two trial periods of the "Dias/Dias" option from the admission date A: A to
// A + Dias - 1, then A + Dias to A + 2 × Dias - 1.
std::array<PeriodoExperiencia, 2> PeriodosExperiencia(const QDate& DataAdmissao, int Dias);

// Start of the vacation count of an admission: the admission's day and month in the year
// of the server's date, twelve months earlier when that day is still to come. An admission
// on 29 February counts from 28 February in a year without that day.
QDate InicioContagemFerias(const QDate& DataAdmissao, const QDateTime& AgoraServidor);

// The sum of AvisoPrevio, MultaFGTS, FeriasProporcional, DecimoTerceiroProporcional, Multa
// and OutrosEncargos over the termination payslips (Demissao = 1) of the company's period.
platform::Money CustoRescisao(platform::db::Database& db, int EmpresaID, qint64 AdmissaoRescisaoID);

// The person's termination payslip of the period; 0 when there is none.
qint64 FolhaRescisao(platform::db::Database& db, int EmpresaID, int ColaboradorID, qint64 AdmissaoRescisaoID);

// The person's vacation periods that are already in use (a portion granted, or a leave
// date of the older planning): a restart of the vacation count would lose them.
int PeriodosFeriasEmUso(platform::db::Database& db, int EmpresaID, int ColaboradorID);

// Vacations already taken by the person (periods with a leave date): while there are any,
// the admission date stays as it is.
int FeriasTiradas(platform::db::Database& db, int EmpresaID, int ColaboradorID);

// Everything one save writes.
struct Gravacao {
    int EmpresaID = 0;
    int UsuarioID = 0;
    int ColaboradorID = 0;
    qint64 AdmissaoRescisaoID = 0; // 0: a new period

    // The period (ColaboradorAdmissaoRescisao).
    QDate DataAdmissao;
    QDate DataRescisao;            // invalid: open
    QDate DataInicioFerias;
    QString Tipo;                  // "M" or "H"
    std::optional<platform::Money> Salario;
    QString Observacao;
    platform::Money ValorDemissao;
    QString TipoDemissao;          // "S", "J", "P", "A"; empty: none
    std::optional<platform::Money> ValorPorFora;
    bool TemValeTransporte = false;
    bool DescontaVTFolha = false;
    int TipoPagamento = -1;        // 0 Dinheiro, 1 Folha; -1: none
    QDateTime DataHoraRegistro;    // written with UsuarioID on the first save only

    // Every trial row the period keeps (at most two); rows of the period not listed go.
    QList<PeriodoExperiencia> Experiencias;

    // The person (Colaborador): the salary advance (nullopt: left as it is), job title and
    // career-plan step (0: none).
    std::optional<bool> SalarioVale;
    bool GravaCargo = false;
    int TituloID = 0;
    int TituloPlanoCarreiraID = 0;

    // A termination removes the person from every team.
    bool RemoveEquipes = false;
    // A changed start of the vacation count: the person's vacation periods go, to be
    // generated again from the new start. Refused when any of them is in use.
    bool ReiniciaFerias = false;
};

// Writes it all in one transaction and answers the period's key (the new key from the insert
// itself). Throws platform::Error (a Portuguese message) or DbError; nothing is written then.
qint64 GravaAdmissaoRescisao(platform::db::Database& db, const Gravacao& g);

// The SELECT texts of the dialog's datasets, with their parameters:
// the period row (:ID, :EmpresaID, :ColaboradorID);
QString SqlPeriodo();
// the person's job title and career step (:ColaboradorID, :EmpresaID);
QString SqlColaborador();
// the company's job titles not hidden, by name (:EmpresaID);
QString SqlTitulos();
// the steps of the company's job titles, lowest first (Ordem descending) (:EmpresaID).
QString SqlPlanosCarreira();

// Salary adjustments recorded on the company's period: while there is any, the period's
// salary and its type stay as they are.
int ReajustesDoPeriodo(platform::db::Database& db, int EmpresaID, int ColaboradorID, qint64 AdmissaoRescisaoID);

// The trial periods written for the company's period, by start date.
QList<PeriodoExperiencia> ExperienciasDoPeriodo(platform::db::Database& db, int EmpresaID, qint64 AdmissaoRescisaoID);

// The salary advance shown beside "Recebe Vale Adiantamento?": 40 % of the salary of the
// person's open period (the first one by key); nullopt without a positive salary.
std::optional<platform::Money> ValorValeAdiantamento(platform::db::Database& db, int EmpresaID, int ColaboradorID);

// A rule of the trial periods broken: its message (the dialog shows it as "Atenção").
// Before a trial row is added: at most two rows (one extension).
std::optional<QString> RecusaNovaExperiencia(int Quantidade);
// Before the 30/30 or 45/45 option: no row yet, and an admission date.
std::optional<QString> RecusaOpcaoExperiencia(int Quantidade, const QDate& DataAdmissao);
// A trial row being posted, Quantidade rows held with it: both dates, and a row held alone
// (the first period) starts on the admission date. Campo names the date to bring forward.
struct FalhaExperiencia {
    QString Mensagem;
    QString Campo; // "DataInicio" or "DataTermino"
};
std::optional<FalhaExperiencia> ConfereExperiencia(const QDate& DataInicio, const QDate& DataTermino, int Quantidade,
                                                   const QDate& DataAdmissao);

// The message of a restart refused because of periods in use.
QString MensagemFeriasEmUso(int Quantidade);

} // namespace admissao
