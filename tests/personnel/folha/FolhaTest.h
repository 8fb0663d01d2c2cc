/*
 * Fills the database with small known rows, lets the payroll module work on them, and reads the
 * stored results back with plain SQL. The order matters: a test adds its tax rows first and then
 * calls folha(), whose first call makes the module and whose later calls return the same one.
 * SetUp leaves Ana with a salary of 900 and her period key in anaPeriodo. The reading helpers
 * query the tables and not the module, so a check sees what was really saved.
 */
#pragma once
// Fixture of the payroll tests: the people of ColaboradoresTest (session company and its
// twin), salaries on their periods, benefits, and the payroll data module on the main
// data module's connection. Tax rows of test years (2030 and later) are added before the
// module is made, since it reads the INSS and FGTS tables once.
#include "support/Colaboradores.h"

#include "personnel/folha/udmFolhaPagamento.h"
#include "platform/ui/Mensagem.h"

#include <memory>

namespace kvtest {

// The text must be a valid decimal number, because the result is unwrapped with no fallback.
inline platform::Money M(const char* decimal)
{
    return platform::Money::fromDecimalText(QString::fromLatin1(decimal)).value();
}

class FolhaTest : public ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        dm->UsuarioID = 77;
        anaPeriodo = db().scalar(QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID FROM ColaboradorAdmissaoRescisao "
                                                "WHERE ColaboradorID = :c"),
                                 {{"c", pessoas.ana}})
                         .toLongLong();
        // Filters by person and not by period, so every period of Ana gets 900.
        db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = :s WHERE ColaboradorID = :c"),
                     {{"s", QStringLiteral("900")}, {"c", pessoas.ana}});
    }

    void TearDown() override
    {
        // The module goes before the base fixture takes the connection down; left to the member's
        // destructor, it would outlive that step.
        m_folha.reset();
        ColaboradoresTest::TearDown();
    }

    // The tables of the worked example for 2030: INSS 8 %, IRRF 10 % less 50 with 100 per
    // dependant, FGTS 8 %.
    void tabelasDoExemplo(int ano = 2030)
    {
        // Rates are stored as fractions. The single bracket takes in any salary up to 99999, so
        // 900 gives 72.
        db().execute(QStringLiteral("INSERT INTO INSS (Ano, ValorInicio, ValorFinal, Aliquota) VALUES (:a, 0, 99999, 0.08)"),
                     {{"a", ano}});
        db().execute(QStringLiteral("INSERT INTO FGTS (Ano, Aliquota) VALUES (:a, 0.08)"), {{"a", ano}});
        // IRRF rows are valid by dates, the other two by year. For 900 with one dependant: 900 −
        // 72 − 100 = 728, and 72.80 − 50 = 22.80.
        db().execute(QStringLiteral("INSERT INTO IRRF (DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                                    "DescontoDependente) VALUES (:i, :f, 0, 99999, 0.1, 50, 100)"),
                     {{"i", QDate(ano, 1, 1)}, {"f", QDate(ano, 12, 31)}});
    }

    TdmFolhaPagamento& folha()
    {
        if (!m_folha)
            m_folha = std::make_unique<TdmFolhaPagamento>();
        return *m_folha;
    }

    // The company sits on the benefit's type, so each call makes a type of its own; another
    // company's ID gives a benefit of that company.
    int beneficio(int empresaDoTipo, const QString& nome)
    {
        const qint64 tipo = db().insertReturningId(QStringLiteral("BeneficioTipo"), QStringLiteral("BeneficioTipoID"),
                                                   {{"EmpresaID", empresaDoTipo}, {"Titulo", QStringLiteral("Tipo ") + nome}});
        return int(db().insertReturningId(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"),
                                          {{"BeneficioTipoID", tipo}, {"Nome", nome}}));
    }

    qint64 daPessoa(int pessoa, int beneficioID, const QVariant& desconto, const QVariant& valorDesconto,
                    const QVariant& planoSaude = {}, const QVariant& variavel = {})
    {
        return db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                                      {{"ColaboradorID", pessoa},
                                       {"BeneficioID", beneficioID},
                                       {"Desconto", desconto},
                                       {"ValorDesconto", valorDesconto},
                                       {"PlanoSaudeID", planoSaude},
                                       {"BeneficioVariavelID", variavel}});
    }

    void dependente(int pessoa, const QString& nome)
    {
        db().insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                               {{"ColaboradorID", pessoa}, {"Nome", nome}});
    }

    // A value that cannot be read as money comes back as zero, so an expected zero does not prove
    // that the payslip exists.
    platform::Money figura(qint64 folhaID, const QString& coluna)
    {
        // Column names come from the tests only.
        return platform::Money::fromDatabase(db().scalar(QStringLiteral("SELECT %1 FROM FolhaPagamento WHERE FolhaPagamentoID = :id").arg(coluna),
                                                         {{"id", folhaID}}))
            .value_or(platform::Money());
    }

    // Counts by key alone, so it still works after the payslip itself is deleted.
    int contaLinhas(qint64 folhaID)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :id"),
                           {{"id", folhaID}})
            .toInt();
    }

    // Counts payslips of everyone, validated or not.
    int contaFolhas()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamento")).toInt();
    }

    qint64 anaPeriodo = 0;

private:
    std::unique_ptr<TdmFolhaPagamento> m_folha;
};

} // namespace kvtest
