// The default occurrence types of a company created once at login, with the company's
// occurrences moved off the old shared types; and the reminder address lists.
#include "support/TestDatabase.h"

#include "hosted/CriaTiposOcorrenciaPadrao.h"
#include "hosted/ListaEmails.h"

#include <gtest/gtest.h>

using kvtest::DatabaseTest;

namespace {

class TiposOcorrenciaPadrao : public DatabaseTest {
protected:
    qint64 empresa(const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"), {{"NomeFantasia", nome}});
    }
    qint64 pessoa(qint64 e)
    {
        return db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                      {{"EmpresaID", e}, {"Nome", QStringLiteral("Pessoa")}, {"Rejeitado", 0}, {"Deficiente", 0}});
    }
    qint64 tipo(const QVariant& e, const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"),
                                      {{"EmpresaID", e}, {"Tipo", nome}, {"Padrao", 0}});
    }
    qint64 ocorrencia(qint64 p, qint64 t)
    {
        return db().insertReturningId(QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"),
                                      {{"ColaboradorID", p}, {"ColaboradorOcorrenciaTipoID", t}, {"Ocorrencia", QStringLiteral("x")},
                                       {"Validado", 0}, {"AviseMe", 0}});
    }
    QStringList tipos(qint64 e)
    {
        QStringList out;
        for (const QSqlRecord& r : db().records(QStringLiteral("select Tipo, Padrao from ColaboradorOcorrenciaTipo where EmpresaID = :e "
                                                               "order by ColaboradorOcorrenciaTipoID"), {{"e", e}}))
            out << r.value(0).toString() + QLatin1Char('/') + r.value(1).toString();
        return out;
    }
    qint64 tipoDe(qint64 oc)
    {
        return db().scalar(QStringLiteral("select ColaboradorOcorrenciaTipoID from ColaboradorOcorrencia where ColaboradorOcorrenciaID = :o"),
                           {{"o", oc}}).toLongLong();
    }
};

TEST_F(TiposOcorrenciaPadrao, CriaOsQueFaltamMoveAsOcorrenciasEMarcaAEmpresa)
{
    const qint64 e = empresa(QStringLiteral("Kavelta")), outra = empresa(QStringLiteral("Outra"));
    const qint64 propria = tipo(e, QStringLiteral("Transporte"));
    const qint64 saudeComum = tipo(QVariant(), QStringLiteral("Saúde"));
    const qint64 antigaComum = tipo(QVariant(), QStringLiteral("Antiga"));
    const qint64 p = pessoa(e), q = pessoa(outra);
    const qint64 ocSaude = ocorrencia(p, saudeComum), ocAntiga = ocorrencia(p, antigaComum), ocOutra = ocorrencia(q, saudeComum);

    EXPECT_TRUE(hosted::CriaTiposOcorrenciaPadrao(db(), e));
    EXPECT_EQ(tipos(e), (QStringList{"Transporte/0", "Saúde/1", "Carga Horária/1", "Outras/1", "Financeiro/1"}));
    const qint64 saudeDaEmpresa = db().scalar(QStringLiteral("select ColaboradorOcorrenciaTipoID from ColaboradorOcorrenciaTipo "
                                                             "where EmpresaID = :e and Tipo = 'Saúde'"), {{"e", e}}).toLongLong();
    EXPECT_EQ(tipoDe(ocSaude), saudeDaEmpresa);
    EXPECT_EQ(tipoDe(ocAntiga), antigaComum);   // the company has no "Antiga"
    EXPECT_EQ(tipoDe(ocOutra), saudeComum);     // another company's occurrence stays
    EXPECT_TRUE(tipos(outra).isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("select JaInserido from ColaboradorOcorrenciaTipoControl where EmpresaID = :e"), {{"e", e}}).toInt(), 1);
    Q_UNUSED(propria);

    // Done once: a default deleted afterwards does not come back.
    db().execute(QStringLiteral("delete from ColaboradorOcorrenciaTipo where EmpresaID = :e and Tipo = 'Outras'"), {{"e", e}});
    EXPECT_FALSE(hosted::CriaTiposOcorrenciaPadrao(db(), e));
    EXPECT_EQ(tipos(e).size(), 4);
}

TEST(ListaEmails, SeparaNormalizaEApontaOsInvalidos)
{
    const struct {
        QString texto;
        QStringList emails;
        QStringList invalidos;
    } casos[] = {
        {QStringLiteral(" Ana@Kavelta.com.BR , rh@kavelta.com.br,"), {"ana@kavelta.com.br", "rh@kavelta.com.br"}, {}},
        {QStringLiteral("ana@kavelta.com.br,ANA@kavelta.com.br"), {"ana@kavelta.com.br"}, {}},
        {QStringLiteral(" , "), {}, {}},
        {QStringLiteral("ana@kavelta.com.br, rh@, @x.com"), {"ana@kavelta.com.br", "rh@", "@x.com"}, {"rh@", "@x.com"}},
        {QStringLiteral("ana@kavelta.com.br;rh@kavelta.com.br"), {"ana@kavelta.com.br;rh@kavelta.com.br"}, {"ana@kavelta.com.br;rh@kavelta.com.br"}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(hosted::SeparaEmails(c.texto), c.emails) << c.texto.toStdString();
        EXPECT_EQ(hosted::EmailsInvalidos(c.texto), c.invalidos) << c.texto.toStdString();
    }
}

} // namespace
