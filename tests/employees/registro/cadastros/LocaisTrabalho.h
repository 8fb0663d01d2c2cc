/*
 * Builds on the people of the base fixture and adds work places and dated stays at them for two
 * companies. SetUp creates the places first, since each stay needs the id of its place, and then
 * links people to them. The ids stay in members for the tests to use, and the helpers can add
 * further places and stays in a test.
 */
#pragma once
// Fixture of the work-place tests: the people of ColaboradoresTest, a company logo, places
// of both companies and periods at them:
//
//   Obra Centro     Ana 10/01/2024–30/06/2024 "Turno da noite"; Bruno 01/03/2023–31/12/2023
//                   and 01/01/2025– (twice, hired); Carla 2019 (dismissed)
//   Planta Norte    Ana 01/07/2024–
//   Depósito Antigo Carla 2018 (dismissed only)
//   Vazio           nobody
//   Gêmea Obra      the twin's Ana
#include "support/Colaboradores.h"

#include <QBuffer>
#include <QImage>

namespace kvtest {

class LocaisTrabalhoTest : public ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        defineLogotipo(empresa);
        obraCentro = local(empresa, QStringLiteral("Obra Centro"));
        plantaNorte = local(empresa, QStringLiteral("Planta Norte"));
        deposito = local(empresa, QStringLiteral("Depósito Antigo"));
        vazio = local(empresa, QStringLiteral("Vazio"));
        obraGemea = local(gemea, QStringLiteral("Gêmea Obra"));
        // Ana's second stay begins the day after this one ends, so her periods neither overlap nor
        // leave a gap.
        periodoLocal(pessoas.ana, obraCentro, QDate(2024, 1, 10), QDate(2024, 6, 30), QStringLiteral("Turno da noite"));
        periodoLocal(pessoas.ana, plantaNorte, QDate(2024, 7, 1), {});
        periodoLocal(pessoas.bruno, obraCentro, QDate(2023, 3, 1), QDate(2023, 12, 31));
        periodoLocal(pessoas.bruno, obraCentro, QDate(2025, 1, 1), {});
        periodoLocal(pessoas.carla, obraCentro, QDate(2019, 2, 1), QDate(2019, 8, 1));
        periodoLocal(pessoas.carla, deposito, QDate(2018, 2, 1), QDate(2018, 8, 1));
        periodoLocal(pessoasGemea.ana, obraGemea, QDate(2024, 2, 1), {});
    }

    // Encodes a small picture as a real JPEG in memory, so code that decodes the logo gets a valid
    // image.
    void defineLogotipo(int e)
    {
        QImage imagem(40, 20, QImage::Format_RGB32);
        imagem.fill(Qt::darkBlue);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "JPG");
        db().execute(QStringLiteral("update Empresa set Logotipo = :l where EmpresaID = :e"), {{"l", jpeg}, {"e", e}});
    }

    int local(int e, const QString& titulo)
    {
        return int(db().insertReturningId(QStringLiteral("LocalTrabalho"), QStringLiteral("LocalTrabalhoID"),
                                          {{"EmpresaID", e}, {"Titulo", titulo}}));
    }

    // Returns the new row's id. An invalid termino means the stay is still open.
    int periodoLocal(int pessoa, int lugar, const QDate& inicio, const QDate& termino, const QString& obs = {})
    {
        // Missing dates and an empty note are bound as typed nulls, so the columns hold NULL and
        // not an empty value.
        const auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); };
        return int(db().insertReturningId(QStringLiteral("ColaboradorLocalTrabalho"), QStringLiteral("ColaboradorLocalTrabalhoID"),
                                          {{"ColaboradorID", pessoa},
                                           {"LocalTrabalhoID", lugar},
                                           {"DataInicio", data(inicio)},
                                           {"DataTermino", data(termino)},
                                           {"Obs", obs.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(obs)}}));
    }

    int obraCentro = 0, plantaNorte = 0, deposito = 0, vazio = 0, obraGemea = 0;
};

} // namespace kvtest
