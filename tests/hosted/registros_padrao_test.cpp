// The default records a company receives at login besides its occurrence types: the exam
// types with the clean-up of exams never taken, and the example pay items, once. Each is
// one transaction: a failure leaves the company as it was.
#include "support/TestDatabase.h"

#include "hosted/CriaExamesPadrao.h"
#include "hosted/CriaItensFolhaPagamentoExemplo.h"
#include "hosted/CriaTiposOcorrenciaPadrao.h"

#include <QSqlRecord>

#include <gtest/gtest.h>

using kvtest::DatabaseTest;

namespace {

class RegistrosPadrao : public DatabaseTest {
protected:
    qint64 empresa(const QVariant& itensExemplo = QVariant())
    {
        return db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                      {{"NomeFantasia", QStringLiteral("Nova")}, {"FolhaPagamentoItemExemplo", itensExemplo}});
    }
    qint64 pessoa(qint64 e)
    {
        return db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                      {{"EmpresaID", e}, {"Nome", QStringLiteral("Pessoa")}, {"Rejeitado", 0}, {"Deficiente", 0}});
    }
    qint64 tipoExame(qint64 e, const QString& titulo, int dias, int mudaCargo = 0)
    {
        return db().insertReturningId(QStringLiteral("MedicinaOcupacional"), QStringLiteral("MedicinaOcupacionalID"),
                                      {{"EmpresaID", e}, {"Titulo", titulo}, {"DiasValidade", dias}, {"MudaCargo", mudaCargo}});
    }
    qint64 exame(qint64 tipo, qint64 p, const QVariant& realizado)
    {
        return db().insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                      {{"MedicinaOcupacionalID", tipo}, {"ColaboradorID", p}, {"DataRealizado", realizado}});
    }
    bool existeExame(qint64 id)
    {
        return db().scalar(QStringLiteral("select count(*) from MedicinaOcupacionalExam where MedicinaOcupacionalExamID = :i"),
                           {{"i", id}}).toInt() == 1;
    }
    // "Titulo/DiasValidade/MudaCargo" of the company's exam types, in key order.
    QStringList tiposExame(qint64 e)
    {
        QStringList out;
        for (const QSqlRecord& r : db().records(QStringLiteral("select Titulo, DiasValidade, MudaCargo from MedicinaOcupacional "
                                                               "where EmpresaID = :e order by MedicinaOcupacionalID"), {{"e", e}}))
            out << QStringLiteral("%1/%2/%3").arg(r.value(0).toString()).arg(r.value(1).toInt()).arg(r.value(2).toInt());
        return out;
    }
    // Every column the defaults write, in key order.
    QStringList itens(qint64 e)
    {
        QStringList out;
        for (const QSqlRecord& r : db().records(
                 QStringLiteral("select Descricao, Bonificacao, TipoValor, Padrao, TipoDesconto, ValorReferencia, Codigo "
                                "from FolhaPagamentoItem where EmpresaID = :e order by FolhaPagamentoItemID"), {{"e", e}}))
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(r.value(0).toString()).arg(r.value(1).toInt()).arg(r.value(2).toString())
                       .arg(r.value(3).toInt()).arg(r.value(4).toString()).arg(r.value(5).toDouble()).arg(r.value(6).toInt());
        return out;
    }
    int flagItens(qint64 e)
    {
        return db().scalar(QStringLiteral("select coalesce(FolhaPagamentoItemExemplo, -1) from Empresa where EmpresaID = :e"),
                           {{"e", e}}).toInt();
    }
};

} // namespace

TEST_F(RegistrosPadrao, ExamTypesWhereMissingAndExamsNeverTakenOfTheCompanyGo)
{
    const qint64 e = empresa(), outra = empresa();
    // The company keeps its own "Exame Periódico" as it is.
    tipoExame(e, QStringLiteral("Exame Periódico"), 180);
    const qint64 tipoProprio = tipoExame(e, QStringLiteral("Audiometria"), 730);
    const qint64 tipoOutra = tipoExame(outra, QStringLiteral("Audiometria"), 730);
    const qint64 p = pessoa(e), q = pessoa(outra);
    const qint64 pendente = exame(tipoProprio, p, QVariant());
    const qint64 feito = exame(tipoProprio, p, QDate(2026, 3, 2));
    const qint64 pendenteDaOutra = exame(tipoOutra, q, QVariant());

    EXPECT_EQ(hosted::CriaExamesPadrao(db(), e), 2);
    EXPECT_EQ(tiposExame(e), (QStringList{"Exame Periódico/180/0", "Audiometria/730/0", "Exame Admissional/0/1",
                                          "Exame Demissional/0/0"}));
    EXPECT_FALSE(existeExame(pendente));
    EXPECT_TRUE(existeExame(feito));
    EXPECT_TRUE(existeExame(pendenteDaOutra));
    EXPECT_EQ(tiposExame(outra), QStringList{"Audiometria/730/0"});

    // Checked again at every login: nothing new, and a new company gets all three.
    EXPECT_EQ(hosted::CriaExamesPadrao(db(), e), 0);
    EXPECT_EQ(tiposExame(e).size(), 4);
    const qint64 nova = empresa();
    EXPECT_EQ(hosted::CriaExamesPadrao(db(), nova), 3);
    EXPECT_EQ(tiposExame(nova), (QStringList{"Exame Admissional/0/1", "Exame Demissional/0/0", "Exame Periódico/365/0"}));
}

TEST_F(RegistrosPadrao, ExamplePayItemsOncePerCompany)
{
    const qint64 nova = empresa(), comZero = empresa(0), pronta = empresa(1);
    const QStringList esperados{QStringLiteral("Exemplo CONTRIBUIÇÃO SINDICAL|0|N|0|D|50|2"),
                                QStringLiteral("Exemplo RETRIBUITIVA|0|P|0|D|2.5|3"),
                                QStringLiteral("Exemplo CONTRIBUIÇÃO ASSISTENCIAL|0|N|0|D|15|1")};

    EXPECT_TRUE(hosted::CriaItensFolhaPagamentoExemplo(db(), nova));
    EXPECT_EQ(itens(nova), esperados);
    EXPECT_EQ(flagItens(nova), 1);
    // A second login, and a company whose items were already made, get nothing more.
    EXPECT_FALSE(hosted::CriaItensFolhaPagamentoExemplo(db(), nova));
    EXPECT_FALSE(hosted::CriaItensFolhaPagamentoExemplo(db(), pronta));
    EXPECT_EQ(itens(nova).size(), 3);
    EXPECT_TRUE(itens(pronta).isEmpty());
    // 0 counts as not yet.
    EXPECT_TRUE(hosted::CriaItensFolhaPagamentoExemplo(db(), comZero));
    EXPECT_EQ(itens(comZero), esperados);
}

// Each default in turn meets a row the database refuses partway through (a unique index the
// test adds): the routine throws and the company keeps exactly what it had.
TEST_F(RegistrosPadrao, AFailureLeavesTheCompanyAsItWas)
{
    const qint64 e = empresa();
    const qint64 p = pessoa(e);

    // Pay items: the second item's code is taken.
    db().execute(QStringLiteral("create unique index UX_Teste_Item on FolhaPagamentoItem (EmpresaID, Codigo)"));
    db().insertReturningId(QStringLiteral("FolhaPagamentoItem"), QStringLiteral("FolhaPagamentoItemID"),
                           {{"EmpresaID", e}, {"Codigo", 3}, {"Descricao", QStringLiteral("Vale")}, {"TipoValor", "N"},
                            {"TipoDesconto", "D"}, {"ValorReferencia", 10}, {"Padrao", 0}, {"Bonificacao", 0}});
    EXPECT_THROW(hosted::CriaItensFolhaPagamentoExemplo(db(), e), platform::db::DbError);
    EXPECT_EQ(itens(e), QStringList{"Vale|0|N|0|D|10|3"});
    EXPECT_EQ(flagItens(e), -1);

    // Exam types: the third type repeats the validity of one the company has.
    db().execute(QStringLiteral("create unique index UX_Teste_Exame on MedicinaOcupacional (EmpresaID, DiasValidade, MudaCargo)"));
    const qint64 anual = tipoExame(e, QStringLiteral("Anual"), 365);
    const qint64 pendente = exame(anual, p, QVariant());
    EXPECT_THROW(hosted::CriaExamesPadrao(db(), e), platform::db::DbError);
    EXPECT_EQ(tiposExame(e), QStringList{"Anual/365/0"});
    EXPECT_TRUE(existeExame(pendente));

    // Occurrence types: a second default type of the company is refused.
    db().execute(QStringLiteral("create unique index UX_Teste_Tipo on ColaboradorOcorrenciaTipo (EmpresaID, Padrao)"));
    const qint64 comum = db().insertReturningId(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"),
                                                {{"EmpresaID", QVariant()}, {"Tipo", QStringLiteral("Saúde")}, {"Padrao", 0}});
    const qint64 oc = db().insertReturningId(QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"),
                                             {{"ColaboradorID", p}, {"ColaboradorOcorrenciaTipoID", comum},
                                              {"Ocorrencia", QStringLiteral("x")}, {"Validado", 0}, {"AviseMe", 0}});
    EXPECT_THROW(hosted::CriaTiposOcorrenciaPadrao(db(), e), platform::db::DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ColaboradorOcorrenciaTipo where EmpresaID = :e"), {{"e", e}}).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ColaboradorOcorrenciaTipoControl where EmpresaID = :e"), {{"e", e}}).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select ColaboradorOcorrenciaTipoID from ColaboradorOcorrencia where ColaboradorOcorrenciaID = :o"),
                          {{"o", oc}}).toLongLong(), comum);

    // Once the obstacles are gone, the next login creates everything.
    for (const char* indice : {"UX_Teste_Item", "UX_Teste_Exame", "UX_Teste_Tipo"})
        db().execute(QStringLiteral("drop index %1").arg(QLatin1String(indice)));
    EXPECT_TRUE(hosted::CriaItensFolhaPagamentoExemplo(db(), e));
    EXPECT_EQ(itens(e).size(), 4);
    EXPECT_EQ(hosted::CriaExamesPadrao(db(), e), 3);
    EXPECT_FALSE(existeExame(pendente));
    EXPECT_TRUE(hosted::CriaTiposOcorrenciaPadrao(db(), e));
    EXPECT_NE(db().scalar(QStringLiteral("select ColaboradorOcorrenciaTipoID from ColaboradorOcorrencia where ColaboradorOcorrenciaID = :o"),
                          {{"o", oc}}).toLongLong(), comum);
}
