#pragma once
// The month's birthdays of the session company: people (with or without photos), people by
// team, employees' dependants, and admission anniversaries by person or by team, each as one
// band layout with its variant; and the per-team birthday sheet drawn in code. Data are
// read with bound values and ordered in C++ (day, then Portuguese name order); the years
// reached are this year's (current year less the year of the date).
#include <QByteArray>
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

namespace aniversarios {

enum class Tipo { Colaborador, Equipe, Dependente, AdmissaoColaborador, AdmissaoEquipe };

struct Linha {
    qint64 ColaboradorID = 0;
    QString Nome;          // the employee
    QDate Data;            // birth date (of the dependant for Dependente) or admission date
    QString Equipe;        // the team (empty without one)
    QString Dependente;
    QString Parentesco;
    int Anos = 0;          // years reached this year
    QByteArray Foto;
};

// The month after today's, December giving January.
int ProximoMes(const QDate& hoje);

// The rows of one kind for month Mes (1-12), hired people only (open period of the company,
// not rejected). EquipeID > 0 keeps one team (team kinds and dependants). Dependants born
// and people admitted in Hoje's year are left out. Team kinds give one row per person and
// team (people without a team under an empty team for Equipe; only team members for
// AdmissaoEquipe), ordered by team, then day.
std::vector<Linha> Carrega(platform::db::Database& db, qint64 EmpresaID, Tipo tipo, int Mes, qint64 EquipeID, const QDate& Hoje);

// The printout: logo and title, grey column heads, the rows (a heading per team or per
// employee where the kind groups), and the message centred in a grey summary.
std::unique_ptr<platform::report::Report> Relatorio(Tipo tipo, bool comFoto, const std::vector<Linha>& linhas,
                                                    const QString& titulo, const QString& mensagem, const QImage& logo);

// ---- The per-team sheet ---------------------------------------------------------------

struct Membro {
    qint64 ColaboradorID = 0;
    QString Nome;
    qint64 EquipeID = 0;
    QDate DataAdmissao;    // of the open period
    QString Cargo;
    QDate DataNascimento;
    bool Lider = false;
    QByteArray Foto;
};

// The company's logo (Empresa.Logotipo); a null image without one. These reports print
// without it and say nothing.
QImage Logotipo(platform::db::Database& db, qint64 EmpresaID);

// Teams of the company (:EmpresaID) with EquipeID, Nome and Qtd (member rows, plus the
// leader when the team has one).
QString SqlEquipes();
// Every member row and every leader (marked) of the company's teams.
std::vector<Membro> Membros(platform::db::Database& db, qint64 EmpresaID);

struct BlocoEquipe {
    QString Nome;
    std::vector<Membro> Pessoas;   // may be empty: a team without birthdays still takes a page break
};
// One block per team (in the order given), then the message; Ano is the year printed with
// each day. Photos that are no picture raise platform::Error.
std::unique_ptr<platform::report::Report> FolhaPorEquipe(const std::vector<BlocoEquipe>& blocos, int Mes, int Ano,
                                                         const QString& mensagem, const QImage& logo);

} // namespace aniversarios
