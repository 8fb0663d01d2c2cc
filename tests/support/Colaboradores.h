#pragma once
// Fixture of the tests of people by status: a main data module over a fresh database with
// the session company (with one branch) and a twin company whose people mirror the
// session's and must never show, job titles, and people whose employment periods give
// each status and its edge cases:
//
//   Ana Contratada        open period                                    Contratados
//   Bruno Recontratado    closed period, then an open one (rehired)      Contratados
//   Carla Demitida        two closed periods                             Demitidos
//   Daniel Sem Admissão   open period without admission date             none
//   Hugo Readmitindo      closed period and an open one without admission  none
//   Eva Candidata         no period, no rejection flag at all            Processo de Seleção
//   Iara Outra Empresa    only a period recorded under the twin company  Processo de Seleção
//   Fábio Rejeitado       no period, rejected                            none
#include "support/TestDatabase.h"

#include "core/udm.h"

#include <QCoreApplication>
#include <QDate>

#include <memory>

namespace kvtest {

class ColaboradoresTest : public DatabaseTest {
protected:
    // A file, so that the module's connection and the test's see the same rows.
    TestDatabaseOptions options() const override { return {.migrate = true, .sqliteFile = true}; }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = criaEmpresa(QStringLiteral("Kavelta Matriz"), 0);
        filial = criaEmpresa(QStringLiteral("Kavelta Sul"), empresa);
        gemea = criaEmpresa(QStringLiteral("Gêmea Ltda"), 0);
        filialGemea = criaEmpresa(QStringLiteral("Gêmea Norte"), gemea);
        titulo = criaTitulo(empresa, QStringLiteral("Analista"));
        tituloGemea = criaTitulo(gemea, QStringLiteral("Analista Gêmeo"));
        for (int e : {empresa, gemea}) {
            const bool sessao = e == empresa;
            const int f = sessao ? filial : filialGemea;
            auto& ids = sessao ? pessoas : pessoasGemea;
            ids.ana = criaPessoa(e, QStringLiteral("Ana Contratada"), e);
            periodo(e, ids.ana, QDate(2020, 2, 3), {});
            ids.bruno = criaPessoa(e, QStringLiteral("Bruno Recontratado"), f);
            periodo(e, ids.bruno, QDate(2015, 1, 5), QDate(2018, 6, 30));
            periodo(e, ids.bruno, QDate(2021, 8, 2), {});
            ids.carla = criaPessoa(e, QStringLiteral("Carla Demitida"), f);
            periodo(e, ids.carla, QDate(2012, 3, 1), QDate(2013, 3, 1));
            periodo(e, ids.carla, QDate(2016, 4, 4), QDate(2019, 9, 9));
            ids.daniel = criaPessoa(e, QStringLiteral("Daniel Sem Admissão"), e);
            periodo(e, ids.daniel, {}, {});
            ids.hugo = criaPessoa(e, QStringLiteral("Hugo Readmitindo"), e);
            periodo(e, ids.hugo, QDate(2010, 1, 4), QDate(2011, 1, 4));
            periodo(e, ids.hugo, {}, {});
            ids.eva = criaPessoa(e, QStringLiteral("Eva Candidata"), e, QVariant());
            ids.iara = criaPessoa(e, QStringLiteral("Iara Outra Empresa"), f);
            ids.fabio = criaPessoa(e, QStringLiteral("Fábio Rejeitado"), e, 1);
        }
        // Iara's only period was recorded under the twin company: for her own company she
        // is still a candidate.
        periodo(gemea, pessoas.iara, QDate(2022, 1, 10), {});

        platform::db::ConnectionParams site;
        site.file = QStringLiteral(":memory:");
        m_dm = std::make_unique<Tdm>(testDb().connectAgain(), std::make_unique<platform::db::Database>(site));
        m_dm->EmpresaID = empresa;
        m_dm->cdsTitulo.close();
        m_dm->cdsTitulo.setParam(QStringLiteral("EmpresaID"), empresa);
        m_dm->cdsTitulo.open();
    }

    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dm.reset();
        DatabaseTest::TearDown();
    }

    int criaEmpresa(const QString& nome, int matriz)
    {
        return int(db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                          {{"NomeFantasia", nome},
                                           {"RazaoSocial", nome},
                                           {"EmpresaMatrizID", matriz > 0 ? QVariant(matriz) : QVariant()}}));
    }

    int criaTitulo(int empresa, const QString& nome)
    {
        const qint64 familia = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                      {{"EmpresaID", empresa}, {"Familia", nome}, {"flag_Exibir", 1}});
        return int(db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                          {{"EmpresaID", empresa}, {"FamiliaID", familia}, {"Titulo", nome}}));
    }

    int criaPessoa(int empresa, const QString& nome, int filialDaPessoa, const QVariant& rejeitado = 0)
    {
        return int(db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                          {{"EmpresaID", empresa},
                                           {"TituloID", empresa == this->empresa ? titulo : tituloGemea},
                                           {"Nome", nome},
                                           {"Email", nome.section(QLatin1Char(' '), 0, 0).toLower() + QStringLiteral("@kavelta.com.br")},
                                           {"EmpresaIDFilial", filialDaPessoa},
                                           {"Rejeitado", rejeitado},
                                           {"Deficiente", 0}}));
    }

    int periodo(int empresa, int pessoa, const QDate& admissao, const QDate& rescisao)
    {
        return int(db().insertReturningId(
            QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
            {{"EmpresaID", empresa},
             {"ColaboradorID", pessoa},
             {"DataAdmissao", admissao.isValid() ? QVariant(admissao) : QVariant(QMetaType(QMetaType::QDate))},
             {"DataRescisao", rescisao.isValid() ? QVariant(rescisao) : QVariant(QMetaType(QMetaType::QDate))},
             {"Tipo", QStringLiteral("M")},
             {"DataInicioFerias", admissao.isValid() ? admissao : QDate(2020, 1, 1)}}));
    }

    struct Pessoas {
        int ana = 0, bruno = 0, carla = 0, daniel = 0, hugo = 0, eva = 0, iara = 0, fabio = 0;
    };

    int empresa = 0, filial = 0, gemea = 0, filialGemea = 0;
    int titulo = 0, tituloGemea = 0;
    Pessoas pessoas, pessoasGemea;

private:
    std::unique_ptr<Tdm> m_dm;
};

} // namespace kvtest
