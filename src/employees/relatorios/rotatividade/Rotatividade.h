#pragma once
// Staff turnover of the session company, read from the employment periods: admissions
// (DataAdmissao), dismissals (DataRescisao) and their cost (ValorDemissao), for the whole
// company or the people of one branch. The list report, the month-by-month report drawn
// in code and the three monthly charts all read the same movements, so that they agree:
// a period from Inicio to Termino includes both days, and a month that begins on Termino
// is one of its months.
#include "platform/Money.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::report {
class Report;
}

namespace rotatividade {

struct Admissao {
    QString Cargo;        // "Nenhum" without a job title
    QString Nome;
    QDate DataAdmissao;
};
struct Demissao {
    QString Cargo;
    QString Nome;
    QDate DataAdmissao, DataRescisao;
    platform::Money ValorDemissao;
};
struct Movimentos {
    std::vector<Admissao> Admissoes;   // newest admission first
    std::vector<Demissao> Demissoes;   // newest admission first
    int Ativos = 0;                    // people employed today (CondicaoColaboradorEmpregado)
    platform::Money Custo() const;
};

// FilialID > 0: only the people of that branch (of the company); otherwise the company's.
// The picker's check: admissions in the period of people who have an open period, plus
// dismissals in the period of people without an open period lacking its admission.
// The branch choices: the company first, then its branches by name (key, NomeFantasia).
QList<QPair<qint64, QString>> Filiais(platform::db::Database& db, qint64 EmpresaID);

int ContaMovimentos(platform::db::Database& db, qint64 EmpresaID, qint64 FilialID, const QDate& Inicio, const QDate& Termino);
Movimentos Carrega(platform::db::Database& db, qint64 EmpresaID, qint64 FilialID, const QDate& Inicio, const QDate& Termino);

// "Rotatividade": "Período de dd/mm/yyyy à dd/mm/yyyy", admissions, dismissals, totals.
std::unique_ptr<platform::report::Report> Lista(const Movimentos& m, const QDate& Inicio, const QDate& Termino, const QImage& logo);
// "Rotatividade de Colaboradores" month by month, from the month of Inicio to that of
// Termino; months without movements print nothing; then the totals.
std::unique_ptr<platform::report::Report> PorMes(const Movimentos& m, const QDate& Inicio, const QDate& Termino, const QImage& logo);

// The charts' months, from the month of De to that of Ate.
struct Meses {
    QStringList Nomes;                 // month names without the year
    QList<int> Admitidos, Demitidos;
    QList<platform::Money> Custos;
    int Quantidade() const { return int(Nomes.size()); }
    int TotalAdmitidos() const;
    int TotalDemitidos() const;
    platform::Money TotalCustos() const;
};
Meses CarregaMeses(platform::db::Database& db, qint64 EmpresaID, const QDate& De, const QDate& Ate);

enum class Grafico { Admitidos, Demitidos, Custos };
// The chart as a picture (line or bar), and its landscape page: title, picture, averages
// and totals. Todos: the three pages in order.
QImage Imagem(const Meses& meses, Grafico g, bool barras, const QSize& tamanho);
std::unique_ptr<platform::report::Report> Paginas(const Meses& meses, const QList<Grafico>& graficos, bool barras);
// The average of a count over the months, "##0.00": "12,50", "1300,00" (no thousands
// separator).
QString Media(int total, int meses);

} // namespace rotatividade
