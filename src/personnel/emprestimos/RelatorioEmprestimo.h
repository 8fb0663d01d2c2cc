#pragma once
// The instalments of the company's loans that fall due in a period, per loan, with each
// loan's totals (always over all its instalments, whatever the filters).
#include "platform/Money.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace platform::db {
class Database;
}
namespace platform::report {
class Report;
}

namespace emprestimo {

enum class Pagamento { Ambas = 0, AReceber = 1, JaRecebido = 2 };

struct Filtro {
    std::optional<QSet<qint64>> emprestimos; // the marked loans; none: every loan of the company
    Pagamento pagamento = Pagamento::Ambas;
    bool ignorarPeriodo = false;
    QDate inicio, termino;                    // both included
};

struct ParcelaImpressa {
    QString numTotal; // its place among all the loan's instalments by due date, "/" and their count
    platform::Money valor;
    QDate vencimento, pagamento;
    QString descricao, formaPag;
};

struct EmprestimoImpresso {
    qint64 EmprestimoID = 0;
    QString titulo, colaborador;
    int totalParcelas = 0, totalPagas = 0;
    platform::Money total, totalPago, totalRestante;
    QList<ParcelaImpressa> parcelas; // those that meet the filters, by due date then value
};

// An amount as the loan screens show it: "R$ 1.234,56".
QString Moeda(const platform::Money& valor);

// The loans with at least one instalment meeting the filters, in key order.
QList<EmprestimoImpresso> Carrega(platform::db::Database& db, qint64 EmpresaID, const Filtro& filtro);

std::unique_ptr<platform::report::Report> Relatorio(const QList<EmprestimoImpresso>& emprestimos, const QImage& logo);

} // namespace emprestimo
