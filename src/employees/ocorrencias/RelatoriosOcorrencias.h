#pragma once
// The occurrence reports: the occurrences of the session company read with the user's
// choices as bound values (the ticked types and people included), then a band report
// built from those values only, grouped by employee, by type or by date; and the
// indicators, the number of occurrences per month and type.
//
//   ocorrencias::Filtro f;             // period, ticked types and people, validation, order
//   auto linhas = ocorrencias::Carrega(db, EmpresaID, f);
//   auto r = ocorrencias::Relatorio(ocorrencias::Agrupamento::Colaborador, linhas, logo);
#include <QDate>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::report {
class Report;
}

namespace ocorrencias {

enum class Agrupamento { Colaborador = 0, Tipo = 1, Data = 2, Indicadores = 3 };
enum class Exibir { Todas = 0, Validadas = 1, NaoValidadas = 2 };

inline const QString kSemRegistros = QStringLiteral("Não há nenhum registro de Ocorrencia nas Configurações selecionadas.");

struct Filtro {
    bool SemPeriodo = false;       // every date
    QDate De, Ate;                 // both days included
    QList<qint64> Tipos;           // the ticked types; none gives no occurrence
    QList<qint64> Colaboradores;   // the ticked people; none gives no occurrence
    Exibir Validacao = Exibir::Todas;
    bool Decrescente = false;      // newest date first
};

struct Ocorrencia {
    qint64 ColaboradorOcorrenciaID = 0;
    qint64 ColaboradorID = 0;
    QString Nome;
    qint64 TipoID = 0;
    QString Tipo;
    QString Texto;
    QDate DataOcorrencia;
    bool Validado = false;
    bool AviseMe = false;
    QString Obs;
    QString ApelidoUsuario;   // nickname of the person linked to the responsible user
    QString NomeUsuario;      // the responsible user's name

    // The user column of the report by employee: the nickname when not blank, else the
    // first word of the user's name.
    QString UsuarioResponsavel() const;
};

// The SELECT texts of the report form's lists (:EmpresaID bound by AbreDataSetEmpresa):
// the types used by an occurrence of the company's people;
QString SqlTiposComOcorrencia();
// the hired people of the company with an occurrence (ColaboradorID, Nome,
// EmpresaIDFilial); with PorEquipe only the members of the team bound as :EquipeID.
QString SqlColaboradoresComOcorrencia(bool PorEquipe);

// The company's occurrences of the ticked types and people meeting the period and the
// validation choice, by date in the order asked (then by name and key).
std::vector<Ocorrencia> Carrega(platform::db::Database& db, qint64 EmpresaID, const Filtro& filtro);

// "Relatório de Ocorrências" grouped by employee (by name), type (by name) or date (in the
// filter's order); each occurrence with its validation and reminder boxes and its remark.
std::unique_ptr<platform::report::Report> Relatorio(Agrupamento agrupamento, const std::vector<Ocorrencia>& linhas,
                                                    const QImage& logo);

struct Indicador {
    int Ano = 0;
    int Mes = 0;
    QString Tipo;
    int Qtd = 0;
};

// Occurrences per type, month and year of the company's people (any status) of the
// ticked types, in the period unless SemPeriodo; by year, month and type name. The
// validation choice and the people play no part.
std::vector<Indicador> CarregaIndicadores(platform::db::Database& db, qint64 EmpresaID, const Filtro& filtro);

// Per month "<Mês> de <ano> - (<total>)" and, in three columns, "<tipo> - <n>".
std::unique_ptr<platform::report::Report> RelatorioIndicadores(const std::vector<Indicador>& linhas, const QImage& logo);

} // namespace ocorrencias
