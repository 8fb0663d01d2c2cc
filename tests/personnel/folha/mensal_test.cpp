// The month view of the payroll: which months a year shows, staff and paid counts against
// a twin company, the staff of a month, and the copy to the next month (one, several, a
// failure leaving nothing, the end of January, twice, recomputed by the new month's
// tables and salary, refused for a month without tables).
#include "FolhaTest.h"

#include "personnel/folha/FolhaMensal.h"
#include "platform/Error.h"

using kvtest::FolhaTest;
using kvtest::M;
using namespace folha;

TEST(FolhaMensalMeses, MonthsShownByYear)
{
    struct Caso {
        int ano;
        QDate hoje;
        int meses;
    };
    for (const Caso& c : {Caso{2026, QDate(2026, 12, 5), 12}, Caso{2026, QDate(2026, 1, 31), 2},
                          Caso{2026, QDate(2026, 11, 1), 12}, Caso{2026, QDate(2026, 3, 10), 4},
                          Caso{2025, QDate(2026, 1, 1), 12}, Caso{2027, QDate(2026, 3, 10), 0}}) {
        SCOPED_TRACE(c.hoje.toString(Qt::ISODate).toStdString() + " / " + std::to_string(c.ano));
        const QList<int> meses = mesesDoAno(c.ano, c.hoje);
        ASSERT_EQ(meses.size(), c.meses);
        if (c.meses > 0) {
            EXPECT_EQ(meses.first(), 1);
            EXPECT_EQ(meses.last(), c.meses);
        }
    }
}

class FolhaMensalTest : public FolhaTest {
protected:
    void SetUp() override
    {
        FolhaTest::SetUp();
        // March 2026: Ana and Bruno (open periods); Jonas leaves on 15 March; Lara comes on
        // 31 March; Kátia has no job title; Mauro has two periods valid in March.
        jonas = criaPessoa(empresa, QStringLiteral("Jonas Saindo"), empresa);
        periodo(empresa, jonas, QDate(2024, 1, 2), QDate(2026, 3, 15));
        lara = criaPessoa(empresa, QStringLiteral("Lara Chegando"), empresa);
        periodo(empresa, lara, QDate(2026, 3, 31), {});
        katia = criaPessoa(empresa, QStringLiteral("Kátia Sem Cargo"), empresa);
        periodo(empresa, katia, QDate(2025, 5, 5), {});
        db().execute(QStringLiteral("UPDATE Colaborador SET TituloID = NULL WHERE ColaboradorID = :c"), {{"c", katia}});
        mauro = criaPessoa(empresa, QStringLiteral("Mauro Dois Períodos"), empresa);
        periodo(empresa, mauro, QDate(2025, 1, 6), QDate(2026, 3, 2));
        periodo(empresa, mauro, QDate(2026, 3, 20), {});
        for (int p : {pessoas.ana, pessoas.bruno, jonas, lara, mauro})
            db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 2000 WHERE ColaboradorID = :c"), {{"c", p}});
    }

    qint64 confirmada(int pessoa, const QDate& referencia)
    {
        FolhaAberta a = folha().criaFolha(pessoa, referencia);
        folha().salvaFolha(a);
        return a.folha.FolhaPagamentoID;
    }

    int jonas = 0, lara = 0, katia = 0, mauro = 0;
};

TEST_F(FolhaMensalTest, StaffAndPaidCountsPerMonth)
{
    confirmada(pessoas.ana, QDate(2026, 3, 1));
    confirmada(pessoas.ana, QDate(2026, 3, 1)); // a second payslip of one employee: still one paid employee
    confirmada(jonas, QDate(2026, 3, 15));
    folha().criaFolha(pessoas.bruno, QDate(2026, 3, 1)); // not confirmed: not counted
    // The twin company's people and payslips never count here.
    dm->EmpresaID = gemea;
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 1000 WHERE EmpresaID = :e"), {{"e", gemea}});
    confirmada(pessoasGemea.ana, QDate(2026, 3, 1));
    dm->EmpresaID = empresa;

    const QList<MesFolha> meses = listaMeses(db(), empresa, 2026, QDate(2026, 3, 10));
    ASSERT_EQ(meses.size(), 4);
    const MesFolha& fevereiro = meses[1];
    const MesFolha& marco = meses[2];
    const MesFolha& abril = meses[3];
    EXPECT_EQ(marco.Referencia, QDate(2026, 3, 1));
    // Ana, Bruno, Jonas, Lara and Mauro twice; not Kátia (no job title), not Daniel (no admission).
    EXPECT_EQ(fevereiro.QtdFunc, 4); // Ana, Bruno, Jonas, Mauro
    EXPECT_EQ(marco.QtdFunc, 6);
    EXPECT_EQ(abril.QtdFunc, 4);     // Jonas gone, Mauro's first period gone
    EXPECT_EQ(marco.QtdFolha, 2);
    EXPECT_TRUE(marco.incompleto());
    EXPECT_EQ(fevereiro.QtdFolha, 0);

    const QList<MesFolha> gemeos = listaMeses(db(), gemea, 2026, QDate(2026, 3, 10));
    EXPECT_EQ(gemeos[2].QtdFolha, 1);
}

TEST_F(FolhaMensalTest, StaffOfTheMonthWithTheirPayslips)
{
    confirmada(pessoas.ana, QDate(2026, 3, 1));
    confirmada(pessoas.ana, QDate(2026, 3, 31));
    const QList<FuncionarioMes> marco = funcionariosDoMes(db(), empresa, QDate(2026, 3, 1));
    QStringList nomes;
    for (const FuncionarioMes& f : marco)
        nomes << f.Nome;
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Ana Contratada"), QStringLiteral("Bruno Recontratado"),
                                  QStringLiteral("Jonas Saindo"), QStringLiteral("Kátia Sem Cargo"),
                                  QStringLiteral("Lara Chegando"), QStringLiteral("Mauro Dois Períodos")}));
    for (const FuncionarioMes& f : marco) {
        SCOPED_TRACE(f.Nome.toStdString());
        EXPECT_EQ(f.QtdPagamentos, f.ColaboradorID == pessoas.ana ? 2 : 0);
        EXPECT_EQ(f.Titulo.isEmpty(), f.ColaboradorID == katia);
    }
    EXPECT_EQ(funcionariosDoMes(db(), empresa, QDate(2026, 4, 1)).size(), 5); // Jonas left in March
}

TEST_F(FolhaMensalTest, CopyToTheNextMonth)
{
    const qint64 janeiro = confirmada(pessoas.ana, QDate(2026, 1, 31));
    const qint64 bruno = confirmada(pessoas.bruno, QDate(2026, 1, 1));
    const QList<qint64> copias = folha().copiaPagamentoProximoMes({janeiro, bruno});
    ASSERT_EQ(copias.size(), 2);
    const auto r = db().records(QStringLiteral("SELECT Referencia, Validado, SalarioLiquido, FGTS, Demissao, UsuarioID "
                                               "FROM FolhaPagamento WHERE FolhaPagamentoID = :id"),
                                {{"id", copias[0]}});
    EXPECT_EQ(platform::db::Database::toDate(r[0].value(0)), QDate(2026, 2, 28));
    EXPECT_EQ(r[0].value(1).toInt(), 1);
    EXPECT_EQ(platform::Money::fromDatabase(r[0].value(2)).value(), figura(janeiro, QStringLiteral("SalarioLiquido")));
    EXPECT_EQ(platform::Money::fromDatabase(r[0].value(3)).value(), M("160"));
    EXPECT_EQ(r[0].value(4).toInt(), 0);
    EXPECT_TRUE(r[0].value(5).isNull());
    EXPECT_EQ(contaLinhas(copias[0]), contaLinhas(janeiro));
    // The lines keep their amounts and kinds.
    const auto linhas = folha().carregaLinhas(copias[0]);
    const auto originais = folha().carregaLinhas(janeiro);
    ASSERT_EQ(linhas.size(), originais.size());
    for (size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].Descricao, originais[i].Descricao);
        EXPECT_EQ(linhas[i].Desconto, originais[i].Desconto);
        EXPECT_EQ(linhas[i].Origem, originais[i].Origem);
    }
    // Copying again gives a second payslip in February.
    folha().copiaPagamentoProximoMes({janeiro});
    EXPECT_EQ(listaMeses(db(), empresa, 2026, QDate(2026, 3, 10))[1].QtdFolha, 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamento WHERE ColaboradorID = :c"), {{"c", pessoas.ana}}).toInt(), 3);
}

TEST_F(FolhaMensalTest, AFailedCopyCopiesNothing)
{
    const qint64 ana = confirmada(pessoas.ana, QDate(2026, 1, 1));
    dm->EmpresaID = gemea;
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 1000 WHERE EmpresaID = :e"), {{"e", gemea}});
    const qint64 gemeo = confirmada(pessoasGemea.ana, QDate(2026, 1, 1));
    dm->EmpresaID = empresa;
    const int antes = contaFolhas();
    const int linhasAntes = db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoDetalhe")).toInt();
    // The second key is another company's payslip: refused, and the first copy is undone.
    EXPECT_THROW(folha().copiaPagamentoProximoMes({ana, gemeo}), platform::Error);
    EXPECT_EQ(contaFolhas(), antes);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoDetalhe")).toInt(), linhasAntes);
}

// The copy takes the salary in force in the new month and the new month's tables:
// December 2025 → January 2026 brings the INSS table of 2026 and the reduction of
// Lei nº 15.270/2025; an adjustment from February raises the February copy.
TEST_F(FolhaMensalTest, CopyRecomputesWithTheNewMonthsTablesAndSalary)
{
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 5500 WHERE ColaboradorID = :c"),
                 {{"c", pessoas.ana}});
    const qint64 dezembro = confirmada(pessoas.ana, QDate(2025, 12, 1));
    auto linha = [&](qint64 folhaID, const char* descricao) {
        for (const LinhaFolha& l : folha().carregaLinhas(folhaID))
            if (l.Descricao == QString::fromUtf8(descricao))
                return l;
        return LinhaFolha();
    };
    EXPECT_EQ(linha(dezembro, "INSS").Desconto, M("579.60"));
    EXPECT_EQ(linha(dezembro, "IRRF").Desconto, M("436.79"));

    const qint64 janeiro = folha().copiaPagamentoProximoMes({dezembro}).value(0);
    EXPECT_EQ(linha(dezembro, "INSS").ValorReferencia, M("0.1054")); // 579,60 of 5.500,00
    EXPECT_EQ(linha(janeiro, "INSS").Desconto, M("571.51"));
    EXPECT_EQ(linha(janeiro, "INSS").ValorReferencia, M("0.1039"));
    EXPECT_EQ(linha(janeiro, "IRRF").Desconto, M("190.47")); // 436,79 − (978,62 − 0,133145 × 5500)
    EXPECT_EQ(linha(janeiro, "IRRF").ValorReferencia, M("27.5"));
    EXPECT_EQ(figura(janeiro, QStringLiteral("SalarioLiquido")), M("4738.02"));
    EXPECT_EQ(figura(janeiro, QStringLiteral("TotalDesconto")), M("761.98"));
    EXPECT_EQ(figura(janeiro, QStringLiteral("FGTS")), M("440"));

    // 3.000,00 until January, 3.300,00 from 1 February.
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 3300 WHERE ColaboradorID = :c"),
                 {{"c", pessoas.ana}});
    db().insertReturningId(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
                           {{"EmpresaID", empresa},
                            {"ColaboradorID", pessoas.ana},
                            {"ColaboradorAdmissaoRescisaoID", anaPeriodo},
                            {"SalarioAnterior", QStringLiteral("3000")},
                            {"TipoAnterior", QStringLiteral("M")},
                            {"SalarioPosterior", QStringLiteral("3300")},
                            {"TipoPosterior", QStringLiteral("M")},
                            {"Motivo", QStringLiteral("D")},
                            {"DataReajuste", QDate(2026, 2, 1)}});
    const qint64 janeiroNovo = confirmada(pessoas.ana, QDate(2026, 1, 1));
    EXPECT_EQ(linha(janeiroNovo, "SALÁRIO").Vencimento, M("3000"));
    const qint64 fevereiro = folha().copiaPagamentoProximoMes({janeiroNovo}).value(0);
    EXPECT_EQ(linha(fevereiro, "SALÁRIO").Vencimento, M("3300"));
    EXPECT_EQ(figura(fevereiro, QStringLiteral("SalarioBase")), M("3300"));
    EXPECT_EQ(linha(fevereiro, "INSS").Desconto, M("284.60"));
    EXPECT_EQ(linha(fevereiro, "IRRF").Desconto, Money()); // 19,80 by the table, reduced to 0
    EXPECT_EQ(figura(fevereiro, QStringLiteral("FGTS")), M("264"));
    EXPECT_EQ(figura(fevereiro, QStringLiteral("SalarioLiquido")), M("3015.40"));
}

// No tables for 2027: the copy of December 2026 tells which one is missing and copies
// nothing, also of the other payslips copied with it.
TEST_F(FolhaMensalTest, ACopyIntoAMonthWithoutTablesCopiesNothing)
{
    const qint64 novembro = confirmada(pessoas.bruno, QDate(2026, 11, 1));
    const qint64 dezembro = confirmada(pessoas.ana, QDate(2026, 12, 1));
    const int antes = contaFolhas();
    platform::ui::MensagemScript mensagens;
    EXPECT_THROW(folha().copiaPagamentoProximoMes({novembro, dezembro}), platform::Abort);
    EXPECT_EQ(mensagens.ultima().texto,
              QStringLiteral("Tabela de INSS não configurada para o ano de 2027\r\rEntre em contrato com o suporte."));
    EXPECT_EQ(contaFolhas(), antes);

    // With an INSS table for 2027 the IRRF table is the one missing.
    db().execute(QStringLiteral("INSERT INTO INSS (Ano, ValorInicio, ValorFinal, Aliquota) VALUES (2027, 0, 9000, 0.075)"));
    db().execute(QStringLiteral("INSERT INTO FGTS (Ano, Aliquota) VALUES (2027, 0.08)"));
    TdmFolhaPagamento modulo;
    EXPECT_THROW(modulo.copiaPagamentoProximoMes({dezembro}), platform::Abort);
    EXPECT_EQ(mensagens.ultima().texto,
              QStringLiteral("Tabela de IRRF não configurada para o ano de 2027\r\rEntre em contrato com o suporte."));
    EXPECT_EQ(contaFolhas(), antes);
}

// The month grid's staff counts come from steps the database keeps as periods and people
// change: after each kind of change they equal a count of the periods themselves, month by
// month, for the company and its twin.
TEST_F(FolhaMensalTest, KeptHeadcountsEqualARecount)
{
    // Every month from 2009 to 2027 counted from the periods: admitted by the month's last
    // day, not terminated before its first, person of the company with an existing job title.
    const auto recontagem = [&](int e, int ano) {
        const auto periodos = db().records(
            QStringLiteral("SELECT p.DataAdmissao, p.DataRescisao FROM ColaboradorAdmissaoRescisao p "
                           "JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID JOIN Titulo t ON t.TituloID = c.TituloID "
                           "WHERE p.EmpresaID = :e AND c.EmpresaID = :e"),
            {{"e", e}});
        QList<int> meses;
        for (int m = 1; m <= 12; ++m) {
            const QDate primeiro(ano, m, 1);
            const QDate ultimo = primeiro.addMonths(1).addDays(-1);
            int n = 0;
            for (const QSqlRecord& r : periodos) {
                const QDate admissao = platform::db::Database::toDate(r.value(0));
                const QDate rescisao = platform::db::Database::toDate(r.value(1));
                if (admissao.isValid() && admissao <= ultimo && (!rescisao.isValid() || rescisao >= primeiro))
                    ++n;
            }
            meses << n;
        }
        return meses;
    };
    const auto confere = [&](const char* passo) {
        SCOPED_TRACE(passo);
        for (int e : {empresa, gemea})
            for (int ano = 2009; ano <= 2027; ++ano) {
                QList<int> mantidos;
                for (const MesFolha& m : listaMeses(db(), e, ano, QDate(2030, 1, 1)))
                    mantidos << m.QtdFunc;
                ASSERT_EQ(mantidos, recontagem(e, ano)) << "empresa " << e << ", " << ano;
            }
    };
    const auto executa = [&](const QString& sql, const platform::db::Params& p) { db().execute(sql, p); };

    confere("as made");
    // Admissions: one in the middle of a month, one on the last day of a month.
    const int nova = criaPessoa(empresa, QStringLiteral("Nina Nova"), empresa);
    periodo(empresa, nova, QDate(2026, 5, 31), {});
    periodo(empresa, nova, QDate(2011, 2, 14), QDate(2011, 2, 20));
    confere("admissions");
    // Terminations: an open period closed, a closed one closed later, one closed before its
    // month began (it never counts).
    executa(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :d WHERE ColaboradorID = :c AND DataRescisao IS NULL"),
            {{"d", QDate(2025, 12, 31)}, {"c", pessoas.ana}});
    executa(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :d WHERE ColaboradorID = :c AND DataRescisao IS NOT NULL"),
            {{"d", QDate(2019, 1, 1)}, {"c", pessoas.bruno}});
    periodo(empresa, nova, QDate(2024, 3, 10), QDate(2024, 2, 27));
    confere("terminations");
    // A termination undone, an admission moved to another month.
    executa(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = NULL WHERE ColaboradorID = :c"), {{"c", pessoas.ana}});
    executa(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataAdmissao = :d WHERE ColaboradorID = :c AND DataAdmissao = :antes"),
            {{"d", QDate(2017, 7, 1)}, {"c", pessoas.carla}, {"antes", QDate(2016, 4, 4)}});
    confere("changes");
    // Transfers: a person to the twin company (his periods stay behind and stop counting),
    // then his periods after him; a period alone moved to the twin.
    executa(QStringLiteral("UPDATE Colaborador SET EmpresaID = :g WHERE ColaboradorID = :c"), {{"g", gemea}, {"c", pessoas.bruno}});
    confere("a person transferred");
    executa(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET EmpresaID = :g WHERE ColaboradorID = :c"), {{"g", gemea}, {"c", pessoas.bruno}});
    executa(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET EmpresaID = :g WHERE ColaboradorID = :c"), {{"g", gemea}, {"c", jonas}});
    confere("periods transferred");
    // Job titles: one taken away, one given back, one given to whom had none, one deleted.
    executa(QStringLiteral("UPDATE Colaborador SET TituloID = NULL WHERE ColaboradorID = :c"), {{"c", mauro}});
    confere("a job title taken away");
    executa(QStringLiteral("UPDATE Colaborador SET TituloID = :t WHERE ColaboradorID IN (:c, :k)"),
            {{"t", titulo}, {"c", mauro}, {"k", katia}});
    confere("job titles given");
    const int temporario = criaTitulo(empresa, QStringLiteral("Temporário"));
    executa(QStringLiteral("UPDATE Colaborador SET TituloID = :t WHERE ColaboradorID = :c"), {{"t", temporario}, {"c", lara}});
    executa(QStringLiteral("DELETE FROM Titulo WHERE TituloID = :t"), {{"t", temporario}});
    confere("a job title deleted");
    // Deletes: one period, then every period of a person.
    executa(QStringLiteral("DELETE FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND DataAdmissao = :d"),
            {{"c", pessoas.carla}, {"d", QDate(2012, 3, 1)}});
    executa(QStringLiteral("DELETE FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c"), {{"c", nova}});
    confere("deletes");
    // A company left without periods: its steps add up to nothing.
    executa(QStringLiteral("DELETE FROM ColaboradorAdmissaoRescisao WHERE EmpresaID = :g"), {{"g", gemea}});
    confere("the twin emptied");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COALESCE(SUM(Delta), 0) FROM FolhaQuadroMes WHERE EmpresaID = :g"), {{"g", gemea}}).toInt(), 0);
}
