#pragma once
// People on the edges of "hired" (CondicaoSituacao, Contratados), for the tests of the lists
// that take the status rule: the two hired ones must be listed, once each, and none of the
// others.
//
//   Caso Contratada       one open period                                   hired
//   Caso Duas Abertas     two open periods of the company                   hired, one row
//   Caso Rejeitada        open period, rejected                             not hired
//   Caso Sem Admissão     open period without an admission date             not hired
//   Caso Outra Empresa    her only open period recorded under `outra`       not hired
//   Caso Demitida         closed period                                     not hired
//
//   const auto casos = kvtest::CriaCasosContratados(db(), empresa, gemea);
//   EXPECT_EQ(ids(Lista(db(), empresa)), casos.contratados());
#include "platform/db/Database.h"

#include <QDate>
#include <QList>

#include <algorithm>

namespace kvtest {

struct CasosContratados {
    qint64 contratada = 0, duasAbertas = 0, rejeitada = 0, semAdmissao = 0, outraEmpresa = 0, demitida = 0;

    // Sorted keys.
    QList<qint64> contratados() const
    {
        QList<qint64> l{contratada, duasAbertas};
        std::sort(l.begin(), l.end());
        return l;
    }
    QList<qint64> foraDaRegra() const { return {rejeitada, semAdmissao, outraEmpresa, demitida}; }
};

// Writes the six people in `empresa` (periods of `empresa` unless said), each with the extra
// columns `colunas` of Colaborador (a job title, a career step) and periods admitted on
// `admissao` with salary `salario`.
inline CasosContratados CriaCasosContratados(platform::db::Database& db, int empresa, int outra,
                                             const platform::db::Params& colunas = {}, const QDate& admissao = QDate(2020, 2, 3),
                                             const QVariant& salario = QStringLiteral("2000.0000"))
{
    const auto pessoa = [&](const QString& nome, int rejeitado) {
        platform::db::Params c = colunas;
        c.insert(QStringLiteral("EmpresaID"), empresa);
        c.insert(QStringLiteral("Nome"), nome);
        c.insert(QStringLiteral("Rejeitado"), rejeitado);
        if (!c.contains(QStringLiteral("Deficiente")))
            c.insert(QStringLiteral("Deficiente"), 0);
        return db.insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"), c);
    };
    const auto periodo = [&](int empresaDoPeriodo, qint64 id, const QDate& entrada, const QDate& saida) {
        db.insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                             {{QStringLiteral("EmpresaID"), empresaDoPeriodo},
                              {QStringLiteral("ColaboradorID"), id},
                              {QStringLiteral("Salario"), salario},
                              {QStringLiteral("DataAdmissao"), entrada.isValid() ? QVariant(entrada) : QVariant(QMetaType(QMetaType::QDate))},
                              {QStringLiteral("DataRescisao"), saida.isValid() ? QVariant(saida) : QVariant(QMetaType(QMetaType::QDate))},
                              {QStringLiteral("Tipo"), QStringLiteral("M")},
                              {QStringLiteral("DataInicioFerias"), entrada.isValid() ? entrada : admissao}});
    };
    CasosContratados c;
    c.contratada = pessoa(QStringLiteral("Caso Contratada"), 0);
    periodo(empresa, c.contratada, admissao, {});
    c.duasAbertas = pessoa(QStringLiteral("Caso Duas Abertas"), 0);
    periodo(empresa, c.duasAbertas, admissao, {});
    periodo(empresa, c.duasAbertas, admissao.addDays(1), {});
    c.rejeitada = pessoa(QStringLiteral("Caso Rejeitada"), 1);
    periodo(empresa, c.rejeitada, admissao, {});
    c.semAdmissao = pessoa(QStringLiteral("Caso Sem Admissão"), 0);
    periodo(empresa, c.semAdmissao, {}, {});
    c.outraEmpresa = pessoa(QStringLiteral("Caso Outra Empresa"), 0);
    periodo(outra, c.outraEmpresa, admissao, {});
    c.demitida = pessoa(QStringLiteral("Caso Demitida"), 0);
    periodo(empresa, c.demitida, admissao, admissao.addYears(1));
    return c;
}

} // namespace kvtest
