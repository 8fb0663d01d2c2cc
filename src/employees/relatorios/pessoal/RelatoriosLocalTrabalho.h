#pragma once
// The two work-place reports (the places of one person, the people of one place): data
// read for the session company in a couple of queries, then a band report built from
// those values only, under the title "Local de Trabalho".
#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::report {
class Report;
}

namespace localtrabalho {

struct Periodo {
    QString Local;        // the place's title
    QString Nome;         // the person's name
    QString Filial;       // the person's branch (NomeFantasia)
    QDate DataInicio;
    QDate DataTermino;    // null while the period is open
    QString Obs;
};

struct Pessoa {
    QString Nome;
    QString Filial;
    QByteArray Foto;      // JPEG bytes, empty when none
    std::vector<Periodo> Periodos;   // newest first
};

struct Local {
    QString Titulo;
    std::vector<Periodo> Periodos;   // of hired people, newest first
};

// The lists of the report picker: hired people with a period at a place, and the places
// where a hired person has a period (key, text), in Portuguese alphabetical order.
QString SqlPessoasComLocal();
QString SqlLocaisComPessoas();

// nullopt when the key is not of the company.
std::optional<Pessoa> CarregaPessoa(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
std::optional<Local> CarregaLocal(platform::db::Database& db, qint64 EmpresaID, qint64 LocalTrabalhoID);

// "Filial :", the photo, "Nome:", then "Locais" with one line per period and its remark.
std::unique_ptr<platform::report::Report> RelatorioPessoa(const Pessoa& pessoa, const QImage& logo);
// "Local:", one line per period and its remark, and "Total de Colaboradores :" (periods).
std::unique_ptr<platform::report::Report> RelatorioLocal(const Local& local, const QImage& logo);

} // namespace localtrabalho
