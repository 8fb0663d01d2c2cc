// The occupational-health register rules without a window: the exam-type and clinic checks
// in the order the registers show them, the renewal check of the admission and dismissal
// exams, and deletes that stop at recorded exams and at the company's edge.
#include "support/TestDatabase.h"

#include "core/colaborador/CasosContratados.h"

#include "hosted/CriaExamesPadrao.h"
#include "personnel/saude/Ocupacional.h"

#include <variant>

using namespace ocupacional;

TEST(OcupacionalRegras, ExamTypeChecksInOrder)
{
    struct Caso {
        const char* titulo;
        const char* dias;
        const char* recusa; // nullptr: accepted with `aceitos` days
        CampoTipoExame campo;
        int aceitos;
    };
    const Caso casos[] = {
        {" Exame Admissional ", "", "Impossível editar o exame padrão Exame Admissional.", CampoTipoExame::Titulo, 0},
        {"Exame Periódico", "30", "Impossível editar o exame padrão Exame Periódico.", CampoTipoExame::Titulo, 0},
        {"  ", "-5", "Necessário informar um título para o exame.", CampoTipoExame::Titulo, 0},
        {"Audiometria", " ", "Informe um número de dias para validade.\r\rCaso queira deixar sem validade informe o número 0.",
         CampoTipoExame::Dias, 0},
        {"Audiometria", "-", "Informe um número de dias para validade.\r\rCaso queira deixar sem validade informe o número 0.",
         CampoTipoExame::Dias, 0},
        {"Audiometria", "-1", "Informe um número de dias para validade maior ou igual a zero.", CampoTipoExame::Dias, 0},
        {"Audiometria", "0", nullptr, CampoTipoExame::Dias, 0},
        {"Audiometria", " 365 ", nullptr, CampoTipoExame::Dias, 365},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo + std::string(" / ") + c.dias);
        const auto r = VerificaTipoExame(QString::fromUtf8(c.titulo), QString::fromUtf8(c.dias));
        if (!c.recusa) {
            ASSERT_TRUE(std::holds_alternative<int>(r));
            EXPECT_EQ(std::get<int>(r), c.aceitos);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<RecusaTipoExame>(r));
        EXPECT_EQ(std::get<RecusaTipoExame>(r).texto.toStdString(), c.recusa);
        EXPECT_EQ(std::get<RecusaTipoExame>(r).campo, c.campo);
    }
    EXPECT_EQ(RecusaExclusaoTipoExame(ExameDemissional()).value_or(QString()),
              QStringLiteral("Impossível excluír o exame padrão Exame Demissional."));
    EXPECT_FALSE(RecusaExclusaoTipoExame(ExamePeriodico())); // the periodic exam may go
}

TEST(OcupacionalRegras, ClinicAndRenewalChecks)
{
    EXPECT_EQ(VerificaClinica(QStringLiteral(" "), QString())->texto, QStringLiteral("Necessário informar Razão Social."));
    EXPECT_FALSE(VerificaClinica(QStringLiteral(" "), QString())->nomeFantasia);
    EXPECT_EQ(VerificaClinica(QStringLiteral("Clínica SA"), QStringLiteral("  "))->texto, QStringLiteral("Necessário informar Nome Fantasia."));
    EXPECT_TRUE(VerificaClinica(QStringLiteral("Clínica SA"), QStringLiteral("  "))->nomeFantasia);
    EXPECT_FALSE(VerificaClinica(QStringLiteral("Clínica SA"), QStringLiteral("Vida")));

    const DadosExame completo{QVariant(3), QStringLiteral("CRM 1"), QStringLiteral("Dra. Ana"), QVariant(7)};
    const QString falta = QStringLiteral("Em caso de exame:\r-Admissional;\r-Demissional.\rÉ necessário preencher o Cargo, "
                                         "CRM, Nome do Médico e a Clínica.");
    EXPECT_FALSE(VerificaRenovacao(ExameAdmissional(), completo));
    for (int i = 0; i < 4; ++i) {
        DadosExame d = completo;
        if (i == 0) d.ClinicasID = QVariant();
        if (i == 1) d.CRM.clear();
        if (i == 2) d.NomeMedico.clear();
        if (i == 3) d.TituloID = QVariant();
        SCOPED_TRACE(i);
        EXPECT_EQ(VerificaRenovacao(ExameDemissional(), d).value_or(QString()), falta);
        EXPECT_FALSE(VerificaRenovacao(ExamePeriodico(), d)); // other exams need none of it
    }
}

class OcupacionalDados : public kvtest::DatabaseTest {
protected:
    kvtest::TestDatabaseOptions options() const override { return {.migrate = true}; }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (int* e : {&empresa, &gemea}) {
            *e = int(db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                            {{"NomeFantasia", QStringLiteral("E")}, {"RazaoSocial", QStringLiteral("E")}}));
            hosted::CriaExamesPadrao(db(), *e);
        }
    }

    qint64 pessoa(int e, const QString& nome, const QVariant& rescisao)
    {
        const qint64 id = db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                                 {{"EmpresaID", e}, {"Nome", nome}, {"Rejeitado", 0}, {"Deficiente", 0}});
        db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                               {{"EmpresaID", e},
                                {"ColaboradorID", id},
                                {"DataAdmissao", QDate(2020, 1, 6)},
                                {"DataRescisao", rescisao},
                                {"Tipo", QStringLiteral("M")},
                                {"DataInicioFerias", QDate(2020, 1, 6)}});
        return id;
    }

    qint64 exame(qint64 tipo, qint64 p, const QDate& data, const QVariant& clinica = QVariant(QMetaType(QMetaType::Int)))
    {
        return db().insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                      {{"MedicinaOcupacionalID", tipo}, {"ColaboradorID", p}, {"DataRealizado", data}, {"ClinicasID", clinica}});
    }

    int conta(const char* tabela, const char* chave, qint64 id)
    {
        return db().scalar(QStringLiteral("select count(*) from %1 where %2 = :id").arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)),
                           {{"id", id}})
            .toInt();
    }

    int empresa = 0, gemea = 0;
};

TEST_F(OcupacionalDados, DeletesStopAtRecordedExamsAndAtTheCompany)
{
    const qint64 nova = GravaTipoExame(db(), empresa, 0, QStringLiteral(" Audiometria "), QString(), 180, true);
    EXPECT_EQ(db().scalar(QStringLiteral("select Titulo from MedicinaOcupacional where MedicinaOcupacionalID = :id"), {{"id", nova}}).toString(),
              QStringLiteral("Audiometria"));
    Clinica c;
    c.RazaoSocial = QStringLiteral(" Vida SA ");
    c.NomeFantasia = QStringLiteral("Vida");
    const qint64 clinica = GravaClinica(db(), empresa, 0, c);
    const qint64 clinicaGemea = GravaClinica(db(), gemea, 0, c);
    EXPECT_EQ(db().scalar(QStringLiteral("select RazaoSocial from Clinicas where ClinicasID = :id"), {{"id", clinica}}).toString(),
              QStringLiteral("Vida SA"));

    // The twin company's rows are neither changed nor deleted from here.
    c.NomeFantasia = QStringLiteral("Tomada");
    GravaClinica(db(), empresa, clinicaGemea, c);
    EXPECT_EQ(db().scalar(QStringLiteral("select NomeFantasia from Clinicas where ClinicasID = :id"), {{"id", clinicaGemea}}).toString(),
              QStringLiteral("Vida"));
    EXPECT_TRUE(ExcluiClinica(db(), empresa, clinicaGemea));
    EXPECT_EQ(conta("Clinicas", "ClinicasID", clinicaGemea), 1);

    // In use: nothing deleted; free: deleted.
    const qint64 ana = pessoa(empresa, QStringLiteral("Ana"), QVariant(QMetaType(QMetaType::QDate)));
    exame(nova, ana, QDate(2026, 1, 5), clinica);
    EXPECT_FALSE(ExcluiClinica(db(), empresa, clinica));
    EXPECT_FALSE(ExcluiTipoExame(db(), empresa, nova));
    EXPECT_EQ(conta("Clinicas", "ClinicasID", clinica), 1);
    EXPECT_EQ(conta("MedicinaOcupacional", "MedicinaOcupacionalID", nova), 1);
    const qint64 livre = GravaTipoExame(db(), empresa, 0, QStringLiteral("Acuidade"), QString(), 0, false);
    EXPECT_TRUE(ExcluiTipoExame(db(), empresa, livre));
    EXPECT_EQ(conta("MedicinaOcupacional", "MedicinaOcupacionalID", livre), 0);
    EXPECT_TRUE(TipoMudaCargo(db(), empresa, nova));
    EXPECT_FALSE(TipoMudaCargo(db(), gemea, nova));
}

TEST_F(OcupacionalDados, PeopleListCountsAndFilters)
{
    const QDate hoje(2026, 3, 10);
    const qint64 tipo = GravaTipoExame(db(), empresa, 0, QStringLiteral("Audiometria"), QString(), 100, false);
    const qint64 tipoGemeo = GravaTipoExame(db(), gemea, 0, QStringLiteral("Audiometria"), QString(), 100, false);
    const qint64 vencida = pessoa(empresa, QStringLiteral("Vencida"), QVariant(QMetaType(QMetaType::QDate)));
    const qint64 vence = pessoa(empresa, QStringLiteral("Vence"), QVariant(QMetaType(QMetaType::QDate)));
    const qint64 emDia = pessoa(empresa, QStringLiteral("Em dia"), QVariant(QMetaType(QMetaType::QDate)));
    pessoa(empresa, QStringLiteral("Demitida"), QDate(2025, 1, 1));
    pessoa(gemea, QStringLiteral("Gêmea"), QVariant(QMetaType(QMetaType::QDate)));
    exame(tipo, vencida, hoje.addDays(-101));   // expired yesterday
    exame(tipo, vencida, hoje.addDays(-10));
    exame(tipo, vence, hoje.addDays(-100 + 45)); // expires on day 45
    exame(tipo, emDia, hoje.addDays(-100 + 46)); // expires on day 46
    exame(tipoGemeo, emDia, hoje.addDays(-101)); // a twin company's type never counts

    auto nomes = [&](FiltroColaboradores f) {
        QMap<QString, QPair<int, int>> r;
        for (const ColaboradorExames& c : ColaboradoresExames(db(), empresa, hoje, f))
            r.insert(c.Nome, {c.TotalExames, c.TotalVencidos});
        return r;
    };
    const auto todos = nomes(FiltroColaboradores::Todos);
    EXPECT_EQ(todos.keys(), (QStringList{QStringLiteral("Em dia"), QStringLiteral("Vence"), QStringLiteral("Vencida")}));
    EXPECT_EQ(todos.value(QStringLiteral("Vencida")), qMakePair(2, 1));
    EXPECT_EQ(todos.value(QStringLiteral("Em dia")), qMakePair(1, 0));
    EXPECT_EQ(nomes(FiltroColaboradores::ComVencido).keys(), QStringList{QStringLiteral("Vencida")});
    EXPECT_EQ(nomes(FiltroColaboradores::Vence45).keys(), QStringList{QStringLiteral("Vence")});
}

TEST_F(OcupacionalDados, PeopleListIsTheHiredOfTheStatusRule)
{
    // Before the status rule, a rejected person with an open period, an open period without
    // admission date and an open period of another company put a person on the list.
    const auto casos = kvtest::CriaCasosContratados(db(), empresa, gemea);
    QList<qint64> ids;
    for (const ColaboradorExames& c : ColaboradoresExames(db(), empresa, QDate(2026, 3, 10), FiltroColaboradores::Todos))
        ids << c.ColaboradorID;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, casos.contratados());
}
