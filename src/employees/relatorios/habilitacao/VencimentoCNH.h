#pragma once
// Driving-licence ("CNH") expiry of the session company: the hired people whose licence has
// expired, expires in a month of a year or is still to expire; and per team, the leader
// and the members whose licence expires in a period, or has expired, with a coloured status.
// "Today" is the server's date; a licence whose validity is today has expired (it is no
// longer valid later today). Day counts are whole calendar days, computed in C++.
#include <QDate>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::report {
class Report;
}

namespace cnh {

enum class Opcao { Vencidas = 0, MesAno = 1, AVencer = 2 };

struct Licenca {
    QString Nome;
    QDate Validade;
    QString Categoria;
    int Dias = 0;      // days of delay (Vencidas) or days left (negative when past)
};

// Soonest expiry first, then by name. Mes and Ano only for MesAno.
std::vector<Licenca> Colaboradores(platform::db::Database& db, qint64 EmpresaID, Opcao opcao, int Mes, int Ano, const QDate& Hoje);
// "CNH Vencidas", "CNH Vencidas em <mês> de <ano>" or "CNH a Vencer"; the days column's head
// "Venceu a (Dias)" or "Restam (Dias)".
QString TituloColaboradores(Opcao opcao, int Mes, int Ano);
std::unique_ptr<platform::report::Report> RelatorioColaboradores(Opcao opcao, const std::vector<Licenca>& linhas, const QString& titulo,
                                                                 const QImage& logo);

// Teams of the company (:EmpresaID) where a member or the leader has a licence validity:
// EquipeID, Nome, QtdMembros (member rows), ColaboradorID (the leader), Lider ("Sim" with one).
QString SqlEquipesComCNH();

struct LinhaEquipe {
    QString Nome;
    QDate Validade;
    QString Categoria;
    int Controle = 1;      // 0 expires today, 1 not yet expired, -1 expired
    QString Status;        // "Vence Hoje", "Vence em n Dias", "Venceu à n Dias"
    bool Lider = false;
};

// The status of a licence that expires Dias days from today.
LinhaEquipe Status(int Dias);
// The leader's row(s) first (also when he is a member row too), then the members by name;
// licences from Inicio to Termino, or, SomenteVencidas, up to today. Empty when the team
// is not of the company.
std::vector<LinhaEquipe> CarregaEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID, const QDate& Inicio,
                                       const QDate& Termino, bool SomenteVencidas, const QDate& Hoje);
// "CNH Vencidas Anterior à dd/mm/yyyy" or "Período de dd/mm/yyyy à dd/mm/yyyy".
QString TituloEquipe(const QDate& Inicio, const QDate& Termino, bool SomenteVencidas, const QDate& Hoje);
std::unique_ptr<platform::report::Report> RelatorioEquipe(const std::vector<LinhaEquipe>& linhas, const QString& titulo, const QImage& logo);

} // namespace cnh
