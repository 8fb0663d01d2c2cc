// Effecting, reversing and deleting a team-development meeting: flags and the product
// balance change together in one transaction, a meeting is debited and credited at most
// once, only the last meeting may go, nothing of another company is touched, and a failure
// at any step leaves balance, orders and flags as they were.
#include "support/FalhaGravacao.h"
#include "support/TestDatabase.h"

#include "hosted/EncontrosDesenvolvimento.h"
#include "platform/Error.h"

#include <QSqlRecord>

#include <functional>

using kvtest::DatabaseTest;

class EncontrosDesenvolvimento : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = criaEmpresa(QStringLiteral("Kavelta"));
        gemea = criaEmpresa(QStringLiteral("Gêmea"));
        saldo = criaSaldo(empresa, 10);
        saldoGemea = criaSaldo(gemea, 10);
        pacote = criaPacote(empresa, saldo);
        for (int n = 1; n <= 3; ++n)
            encontros.append(criaEncontro(pacote, n, 2));
        pacoteGemea = criaPacote(gemea, saldoGemea);
        encontroGemea = criaEncontro(pacoteGemea, 1, 1);
    }

    int criaEmpresa(const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                          {{"NomeFantasia", nome}, {"RazaoSocial", nome}}));
    }
    int criaSaldo(int e, int quantidade)
    {
        return int(db().insertReturningId(QStringLiteral("EmpresaProdutoSaldo"), QStringLiteral("EmpresaProdutoSaldoID"),
                                          {{"EmpresaID", e}, {"Saldo", quantidade}}));
    }
    int criaPacote(int e, int s)
    {
        return int(db().insertReturningId(QStringLiteral("GestaoEncontro"), QStringLiteral("GestaoEncontroID"),
                                          {{"EmpresaID", e}, {"EmpresaProdutoSaldoID", s}, {"Titulo", QStringLiteral("Meta")},
                                           {"DataMeta", QDate(2026, 6, 30)}, {"EncontroFinalizado", 0}}));
    }
    int criaEncontro(int p, int num, int qtd)
    {
        const int id = int(db().insertReturningId(QStringLiteral("GestaoEncontroEncontro"), QStringLiteral("GestaoEncontroEncontroID"),
                                                  {{"GestaoEncontroID", p}, {"EncontroNum", num}, {"Data", QDate(2026, 3, num)},
                                                   {"Passos", 10}, {"QtdProduto", qtd}, {"Efetivado", 0}, {"Preparar", 1}}));
        db().insertReturningId(QStringLiteral("GestaoEncontroEncontroTarefa"), QStringLiteral("GestaoEncontroEncontroTarefaID"),
                               {{"GestaoEncontroEncontroID", id}, {"Tarefa", QStringLiteral("Ler")}, {"Feita", 0}});
        db().insertReturningId(QStringLiteral("GestaoEncontroEncontroLicao"), QStringLiteral("GestaoEncontroEncontroLicaoID"),
                               {{"GestaoEncontroEncontroID", id}, {"Licao", QStringLiteral("Ouvir")}});
        return id;
    }

    int saldoDe(int s) { return db().scalar(QStringLiteral("select Saldo from EmpresaProdutoSaldo where EmpresaProdutoSaldoID = :s"), {{"s", s}}).toInt(); }
    int pedidos(int p) { return db().scalar(QStringLiteral("select count(*) from EmpresaPlanoPedido where GestaoEncontroID = :p"), {{"p", p}}).toInt(); }
    QString flags(int encontro)
    {
        const auto r = db().records(QStringLiteral("select Efetivado, Preparar from GestaoEncontroEncontro where GestaoEncontroEncontroID = :e"),
                                    {{"e", encontro}});
        return r.isEmpty() ? QStringLiteral("apagado") : QStringLiteral("%1%2").arg(r[0].value(0).toInt()).arg(r[0].value(1).toInt());
    }
    // Everything the three functions may write, to compare before and after.
    QString retrato()
    {
        QStringList partes;
        for (const char* sql : {"select EmpresaProdutoSaldoID, Saldo from EmpresaProdutoSaldo order by 1",
                                "select EmpresaID, GestaoEncontroID, EncontroNum, EmpresaProdutoSaldoID, QtdProduto from EmpresaPlanoPedido order by 1, 2, 3",
                                "select GestaoEncontroEncontroID, Efetivado, Preparar from GestaoEncontroEncontro order by 1",
                                "select GestaoEncontroEncontroTarefaID from GestaoEncontroEncontroTarefa order by 1",
                                "select GestaoEncontroEncontroLicaoID from GestaoEncontroEncontroLicao order by 1"})
            for (const QSqlRecord& r : db().records(QString::fromLatin1(sql))) {
                QStringList campos;
                for (int i = 0; i < r.count(); ++i)
                    campos << r.value(i).toString();
                partes << campos.join(QLatin1Char(','));
            }
        return partes.join(QLatin1Char(';'));
    }

    int empresa = 0, gemea = 0, saldo = 0, saldoGemea = 0, pacote = 0, pacoteGemea = 0, encontroGemea = 0;
    QList<int> encontros;
};

TEST_F(EncontrosDesenvolvimento, EffectingDebitsOnceAndReversingCreditsOnce)
{
    hosted::EfetivaEncontro(db(), empresa, 7, encontros[0]);
    EXPECT_EQ(flags(encontros[0]), QStringLiteral("10"));
    EXPECT_EQ(saldoDe(saldo), 8);
    const auto pedido = db().records(QStringLiteral("select EncontroNum, QtdProduto, EmpresaProdutoSaldoID, UsuarioIDEfetivado, EmpresaID "
                                                    "from EmpresaPlanoPedido where GestaoEncontroID = :p"),
                                     {{"p", pacote}});
    ASSERT_EQ(pedido.size(), 1);
    EXPECT_EQ(pedido[0].value(0).toInt(), 1);
    EXPECT_EQ(pedido[0].value(1).toInt(), 2);
    EXPECT_EQ(pedido[0].value(2).toInt(), saldo);
    EXPECT_EQ(pedido[0].value(3).toInt(), 7);
    EXPECT_EQ(pedido[0].value(4).toInt(), empresa);

    // A second effect from a stale form debits nothing.
    EXPECT_THROW(hosted::EfetivaEncontro(db(), empresa, 7, encontros[0]), platform::Error);
    EXPECT_EQ(saldoDe(saldo), 8);
    EXPECT_EQ(pedidos(pacote), 1);

    hosted::EstornaEncontro(db(), empresa, encontros[0]);
    EXPECT_EQ(flags(encontros[0]), QStringLiteral("00"));
    EXPECT_EQ(saldoDe(saldo), 10);
    EXPECT_EQ(pedidos(pacote), 0);

    // Reversing again (another desktop's stale form) credits nothing.
    try {
        hosted::EstornaEncontro(db(), empresa, encontros[0]);
        ADD_FAILURE() << "a second reversal was accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Este encontro não está efetivado: não há o que estornar."));
    }
    EXPECT_EQ(saldoDe(saldo), 10);
    EXPECT_EQ(saldoDe(saldoGemea), 10);
}

TEST_F(EncontrosDesenvolvimento, APackageWithoutBalanceOnlyChangesFlags)
{
    const int semSaldo = criaPacote(empresa, -1);
    const int e = criaEncontro(semSaldo, 1, 1);
    // A balance id of another company is no balance of this package either.
    const int alheio = criaPacote(empresa, saldoGemea);
    const int e2 = criaEncontro(alheio, 1, 1);
    hosted::EfetivaEncontro(db(), empresa, 7, e);
    hosted::EfetivaEncontro(db(), empresa, 7, e2);
    EXPECT_EQ(flags(e), QStringLiteral("10"));
    EXPECT_EQ(flags(e2), QStringLiteral("10"));
    EXPECT_EQ(pedidos(semSaldo) + pedidos(alheio), 0);
    EXPECT_EQ(saldoDe(saldoGemea), 10);
    hosted::EstornaEncontro(db(), empresa, e);
    EXPECT_EQ(flags(e), QStringLiteral("00"));
    EXPECT_EQ(saldoDe(saldo), 10);
}

TEST_F(EncontrosDesenvolvimento, OnlyTheLastMeetingGoesAndAnEffectedOneGivesItsProductBack)
{
    try {
        hosted::ExcluiEncontro(db(), empresa, encontros[1]);
        ADD_FAILURE() << "meeting 2 of 3 was deleted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impossível excluir, poís já existe um encontro após o encontro selecionado."));
    }
    EXPECT_EQ(flags(encontros[1]), QStringLiteral("01"));

    hosted::EfetivaEncontro(db(), empresa, 7, encontros[2]);
    EXPECT_EQ(saldoDe(saldo), 8);
    hosted::ExcluiEncontro(db(), empresa, encontros[2]);
    EXPECT_EQ(flags(encontros[2]), QStringLiteral("apagado"));
    EXPECT_EQ(saldoDe(saldo), 10);
    EXPECT_EQ(pedidos(pacote), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from GestaoEncontroEncontroTarefa where GestaoEncontroEncontroID = :e"),
                          {{"e", encontros[2]}}).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from GestaoEncontroEncontroLicao where GestaoEncontroEncontroID = :e"),
                          {{"e", encontros[2]}}).toInt(), 0);

    // Meeting 2 is the last one now; not effected, it gives nothing back.
    hosted::ExcluiEncontro(db(), empresa, encontros[1]);
    EXPECT_EQ(flags(encontros[1]), QStringLiteral("apagado"));
    EXPECT_EQ(saldoDe(saldo), 10);
}

TEST_F(EncontrosDesenvolvimento, AMeetingOfAnotherCompanyIsNeverTouched)
{
    const QString antes = retrato();
    EXPECT_THROW(hosted::EfetivaEncontro(db(), empresa, 7, encontroGemea), platform::Error);
    EXPECT_THROW(hosted::EstornaEncontro(db(), empresa, encontroGemea), platform::Error);
    EXPECT_THROW(hosted::ExcluiEncontro(db(), empresa, encontroGemea), platform::Error);
    EXPECT_EQ(retrato(), antes);
}

TEST_F(EncontrosDesenvolvimento, AFailureAtAnyStepLeavesBalanceOrdersAndFlagsUnchanged)
{
    // The third meeting effected, so that reversing and deleting have something to give back.
    hosted::EfetivaEncontro(db(), empresa, 7, encontros[2]);
    const struct {
        const char* caso;
        const char* tabela;
        const char* operacao;
        std::function<void()> chamada;
    } casos[] = {
        {"efetivar: flags", "GestaoEncontroEncontro", "UPDATE", [&] { hosted::EfetivaEncontro(db(), empresa, 7, encontros[0]); }},
        {"efetivar: saldo", "EmpresaProdutoSaldo", "UPDATE", [&] { hosted::EfetivaEncontro(db(), empresa, 7, encontros[0]); }},
        {"efetivar: pedido", "EmpresaPlanoPedido", "INSERT", [&] { hosted::EfetivaEncontro(db(), empresa, 7, encontros[0]); }},
        {"estornar: flags", "GestaoEncontroEncontro", "UPDATE", [&] { hosted::EstornaEncontro(db(), empresa, encontros[2]); }},
        {"estornar: saldo", "EmpresaProdutoSaldo", "UPDATE", [&] { hosted::EstornaEncontro(db(), empresa, encontros[2]); }},
        {"estornar: pedido", "EmpresaPlanoPedido", "DELETE", [&] { hosted::EstornaEncontro(db(), empresa, encontros[2]); }},
        {"excluir: saldo", "EmpresaProdutoSaldo", "UPDATE", [&] { hosted::ExcluiEncontro(db(), empresa, encontros[2]); }},
        {"excluir: pedido", "EmpresaPlanoPedido", "DELETE", [&] { hosted::ExcluiEncontro(db(), empresa, encontros[2]); }},
        {"excluir: tarefas", "GestaoEncontroEncontroTarefa", "DELETE", [&] { hosted::ExcluiEncontro(db(), empresa, encontros[2]); }},
        {"excluir: encontro", "GestaoEncontroEncontro", "DELETE", [&] { hosted::ExcluiEncontro(db(), empresa, encontros[2]); }},
    };
    const QString antes = retrato();
    for (const auto& c : casos) {
        kvtest::FalhaAoGravar(db(), QString::fromLatin1(c.tabela), QString::fromLatin1(c.operacao));
        EXPECT_THROW(c.chamada(), platform::Error) << c.caso;
        EXPECT_EQ(retrato(), antes) << c.caso;
        kvtest::RemoveFalhaAoGravar(db(), QString::fromLatin1(c.tabela));
    }
    // Without a failure each goes through.
    hosted::EstornaEncontro(db(), empresa, encontros[2]);
    EXPECT_EQ(saldoDe(saldo), 10);
}
