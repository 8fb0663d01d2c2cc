#pragma once
// When a participant's training with a validity falls due, and what the screens say of it.
//
// The due date of a course record is its last renewal (ColaboradorCursos.DataRenovacao) plus
// the training's validity in days ("D"), months ("M") or years (any other code); a month or
// a year that ends on a shorter month lands on that month's last day (31/01 + 1 month is
// 28/02). No renewal date, no due date.
//
// The status compares the due date (at midnight) with the local clock: past it the
// training is due ("Vencido" on the renewal screen, "Venceu" on the expiry report), so a
// record due today is already due just after midnight; otherwise "Valido por " and the
// calendar days left, as for the other deadlines ("1 dia" all day before the due date,
// "9 dias"; "0 dias" only at the due date's midnight). A record without a due date is due.
// The renewal screen, the expiry report and the participants tab all ask `Vencimento`.
//
//   const auto v = treinamento::Vencimento(renovacao, validade, tipo, Clock::local());
//   grid text: v.Texto(treinamento::kVencido)        report: v.Texto(treinamento::kVenceu)
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace treinamento {

inline const QString kVencido = QStringLiteral("Vencido");
inline const QString kVenceu = QStringLiteral("Venceu");

// DataRenovacao + Validade units of TipoValidade; null without a renewal date or a validity.
QDate DataVencimento(const QDate& DataRenovacao, const QVariant& Validade, const QString& TipoValidade);

struct SituacaoVencimento {
    QDate Data;          // the due date; null when there is no renewal date
    bool Vencido = true; // the local clock is past the due date (or there is none)
    int Dias = 0;        // calendar days left while not due

    // PalavraVencido while due, else "Valido por " with the days left.
    QString Texto(const QString& PalavraVencido) const;
};

// The due date of a course record and its status at Agora (the local clock).
SituacaoVencimento Vencimento(const QDate& DataRenovacao, const QVariant& Validade, const QString& TipoValidade,
                              const QDateTime& Agora);
// The status of a due date already known.
SituacaoVencimento Vencimento(const QDate& DataVencimento, const QDateTime& Agora);

// A course record of one of the company's trainings with a validity, with its due date.
struct CursoComValidade {
    qint64 ColaboradorCursosID = 0;
    qint64 ColaboradorID = 0;
    qint64 TreinamentoID = 0;
    QString Nome;           // the person's
    QString Titulo;         // the course record's (not the training's: it may have changed)
    QDate DataRenovacao;
    QDate DataVencimento;
};

// The query of the course records of the company's trainings with a validity (bound
// :EmpresaID) of the company's people: ColaboradorCursosID, ColaboradorID, TreinamentoID,
// Nome, Titulo, DataRenovacao, ValidadeTreinamento and TipoValidade, in no order.
QString SqlCursosComValidade();
// Those course records in Portuguese order of title, then name. One query; the due dates
// are computed here.
QList<CursoComValidade> CursosComValidade(platform::db::Database& db, qint64 EmpresaID);
// The rank of each course record in that order, by key, for a list read by SqlCursosComValidade
// (titles and names given row by row, keys beside).
QHash<qint64, int> OrdemCursos(const QList<qint64>& Chaves, const QList<QString>& Titulos, const QList<QString>& Nomes);
// The titles of the company's trainings with a validity, in Portuguese order, once each.
QStringList TitulosComValidade(platform::db::Database& db, qint64 EmpresaID);

// The filter of the renewal screen: "Vencidos" keeps the due dates before today,
// "Vencendo" those after today (a record due today, or without a due date, only under
// "Todos"); a course other than empty keeps its title (letter case ignored); the name
// must contain the searched text (letter case ignored).
enum class StatusRenovacao { Todos, Vencidos, Vencendo };
struct FiltroRenovacao {
    StatusRenovacao Status = StatusRenovacao::Todos;
    QString Curso; // empty: "Todos"
    QString Nome;

    bool passa(const CursoComValidade& c, const QDate& Hoje) const;
};

// The filter of the expiry report. Expired rows are due before today; "vencendo" rows are
// due from today on, up to the limit (today + Dias) when AteDias, with no end otherwise.
// Both boxes ticked with a limit keep every row due up to the limit; with "Todas ainda não
// vencidas", every row, those without a due date included. A row without a due date passes
// no other choice.
struct FiltroRelatorioVencimento {
    bool Vencidas = true;
    bool Vencendo = true;
    bool AteDias = true; // "Exibir vencendo em até:" (else "Todas ainda não vencidas")
    int Dias = 15;

    bool passa(const QDate& DataVencimento, const QDate& Hoje) const;
};

} // namespace treinamento
