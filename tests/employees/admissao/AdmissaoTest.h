/*
 * Builds, before each test, one employee with an open set of related rows: a period with a salary,
 * a team membership and two career steps to move between. SetUp runs the base fixture first and
 * then adds rows that hang on its company, people and title, keeping the new keys in fields for
 * the tests. A test then makes a table fail or runs a save, and compares the text of retrato
 * before and after to prove that nothing was written.
 */
#pragma once
// Fixture of the admission tests: the people of ColaboradoresTest, career-plan steps of the
// session's job title, a team with Ana in it, and a way to make one table refuse every
// write (an injected failure), on SQLite and PostgreSQL alike.
#include "support/Colaboradores.h"
#include "support/FalhaGravacao.h"

#include "platform/Money.h"

#include <QSqlRecord>

namespace kvtest {

// The text must parse, as the result is unwrapped at once. The decimal mark is a comma, as in
// "1200,625"; amounts bound straight into SQL use a point.
inline platform::Money Dinheiro(const char* texto)
{
    return platform::Money::parse(QString::fromUtf8(texto)).value();
}

class AdmissaoTest : public ColaboradoresTest {
protected:
    void SetUp() override
    {
        // Must come first: the database, company, people and title used below come from the base
        // fixture.
        ColaboradoresTest::SetUp();
        dm->UsuarioID = 77;
        // The lower step has the higher Ordem, 3 against 2, and the salary ranges meet at 1500.
        passoI = passo("Analista I", "1000", "1500", 3);
        passoII = passo("Analista II", "1500", "2000", 2);
        equipe = db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                        {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Vidros")}});
        // Gives a save that removes the person from teams a row to delete.
        db().execute(QStringLiteral("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (:e, :p)"),
                     {{"e", equipe}, {"p", pessoas.ana}});
        // Filters by person alone, so it relies on Ana having a single period at this point; tests
        // add others later.
        anaPeriodo = db().scalar(QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID FROM ColaboradorAdmissaoRescisao "
                                                "WHERE ColaboradorID = :c"),
                                 {{"c", pessoas.ana}})
                         .toLongLong();
        // 1200 lies inside the range of the first step, 1000 to 1500.
        db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = '1200' WHERE ColaboradorAdmissaoRescisaoID = :p"),
                     {{"p", anaPeriodo}});
    }

    qint64 passo(const char* nome, const char* inicio, const char* fim, int ordem)
    {
        return db().insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                      {{"TituloID", titulo},
                                       {"Titulo", QString::fromUtf8(nome)},
                                       {"SalarioInicio", QString::fromLatin1(inicio)},
                                       {"SalarioFim", QString::fromLatin1(fim)},
                                       {"Ordem", ordem}});
    }

    // Every later write of `operacao` ("INSERT", "UPDATE", "DELETE") on `tabela` fails.
    void falhaAoGravar(const QString& tabela, const QString& operacao) { kvtest::FalhaAoGravar(db(), tabela, operacao); }

    // What a save may write, as text, to compare before and after.
    QString retrato()
    {
        // Each query sorts by key, so equal data gives equal text. NULL and empty text both come
        // out as an empty field.
        QStringList partes;
        const char* consultas[] = {
            "SELECT ColaboradorAdmissaoRescisaoID, ColaboradorID, DataAdmissao, DataRescisao, DataInicioFerias, Tipo, Salario, "
            "ValorDemissao, TipoDemissao, Observacao FROM ColaboradorAdmissaoRescisao ORDER BY ColaboradorAdmissaoRescisaoID",
            "SELECT CARExperienciaID, ColaboradorAdmissaoRescisaoID, DataInicio, DataTermino FROM ColaboradorAdmissaoRescisaoExp "
            "ORDER BY CARExperienciaID",
            "SELECT ColaboradorID, TituloID, TituloPlanoCarreiraID, SalarioVale FROM Colaborador ORDER BY ColaboradorID",
            "SELECT EquipeID, ColaboradorID FROM EquipeMembro ORDER BY EquipeID, ColaboradorID",
            "SELECT ColaboradorID, PeriodoAquisitivoInicio FROM ColaboradorFerias ORDER BY ColaboradorID, PeriodoAquisitivoInicio",
        };
        for (const char* sql : consultas)
            for (const QSqlRecord& r : db().records(QString::fromLatin1(sql))) {
                QStringList campos;
                for (int i = 0; i < r.count(); ++i)
                    campos << r.value(i).toString();
                partes << campos.join(QLatin1Char('|'));
            }
        return partes.join(QLatin1Char('\n'));
    }

    int contaExperiencias(qint64 periodo)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp WHERE ColaboradorAdmissaoRescisaoID = :p"),
                           {{"p", periodo}})
            .toInt();
    }

    // A column name cannot be a bound parameter, so it is put into the SQL text and must be a
    // literal from a test; the key is bound.
    QVariant doPeriodo(const char* coluna, qint64 periodo)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM ColaboradorAdmissaoRescisao WHERE ColaboradorAdmissaoRescisaoID = :p")
                               .arg(QString::fromLatin1(coluna)),
                           {{"p", periodo}});
    }

    // Keys filled by SetUp, zero until then.
    qint64 passoI = 0, passoII = 0, equipe = 0, anaPeriodo = 0;
};

} // namespace kvtest
