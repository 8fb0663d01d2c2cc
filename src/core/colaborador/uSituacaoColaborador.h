#pragma once
// A person's status, read from the employment periods (ColaboradorAdmissaoRescisao):
//   Contratados      an open period: an admission date and no termination date;
//   Demitidos        closed periods (admission and termination dates) and no open one;
//   ProcessoSelecao  no period at all: a candidate in selection.
// Rejected candidates (Rejeitado = 1; a person without the flag is not rejected) are listed
// under no status, and so is a person whose only open period has no admission date. Every
// list or count of people by status takes its SQL from here. The person and every period
// sub-query are limited to the company bound as :EmpresaID; no option leaves that out.
//
//   cds.setCommandText(SqlColaboradoresPorSituacao(SituacaoColaborador::Demitidos));
//   AbreDataSetEmpresa(cds);   // binds :EmpresaID
//   QStringLiteral("select count(*) from Colaborador C where ")
//       + CondicaoSituacao(SituacaoColaborador::Contratados) + QStringLiteral(" and C.DataNascimento is not null")
#include <QString>

enum class SituacaoColaborador { Contratados = 0, Demitidos = 1, ProcessoSelecao = 2 };

// Deliberate variants of a status list; the defaults are the employee record's lists.
struct OpcoesSituacao {
    // Alias of Colaborador in the caller's query: an identifier written in code.
    QString alias = QStringLiteral("C");
    // Also the rejected candidates.
    bool incluiRejeitados = false;
    // The periods tested person by person (exists): for a query that reads a few people of
    // a large company (a window of birthdays), which would otherwise read all its periods
    // first. The default reads the company's periods once, for lists of many people.
    bool porPessoa = false;
};

// The condition on the person, for the WHERE clause of the caller's query.
QString CondicaoSituacao(SituacaoColaborador situacao, const OpcoesSituacao& opcoes = {});
// Every column of the people of a status, ordered by name in the database's order (a list
// shown to people sorts again with DataSet::sortBy, for Portuguese order).
QString SqlColaboradoresPorSituacao(SituacaoColaborador situacao, const OpcoesSituacao& opcoes = {});
// How many people a status holds, in the column Qtd.
QString SqlTotalPorSituacao(SituacaoColaborador situacao, const OpcoesSituacao& opcoes = {});

// "An employed person of the company", the one rule of every analysis screen (best person for
// a function, team building, team statistics, reports): a person of the company bound as
// :EmpresaID with an open period of that company (admission date set, no termination date)
// who is not rejected (a null Rejeitado is not rejected). It tests the person, so a person
// with two open periods is still one row of the caller's query; joins the caller adds
// (teams, functions) give the rows they give.
//   "select C.ColaboradorID, C.Nome from Colaborador C where " + CondicaoColaboradorEmpregado()
QString CondicaoColaboradorEmpregado(const QString& alias = QStringLiteral("C"));
