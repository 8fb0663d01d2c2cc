#pragma once
// Fixture of the occurrence report tests: the occurrences of OcorrenciasTest spread over
// dates, one validated, one with a remark, the users linked to people (one with a
// nickname), and more types:
//
//   Ana     "Atestado"  Saúde       02/03/2026  validated, by the logged user (Ana, "Aninha")
//   Ana     "Vale"      Financeiro  15/02/2026  by the colleague ("Marta Lima", Bruno, no nickname)
//   Ana     "Ônibus"    Transporte  01/06/2025
//   Bruno   "Atraso"    Financeiro  02/03/2026  "Chegou 40 minutos depois"
//   Bruno   "Sem aviso" Saúde       20/12/2025
//   Carla   "Diária"    Viagem      05/03/2026  (dismissed)
//   Carla   "Exame"     Saúde       05/03/2026  (dismissed)
//   the twin's Ana "Gêmea" 28/02/2026
#include "Ocorrencias.h"

namespace kvtest {

class RelatoriosOcorrenciasTest : public OcorrenciasTest {
protected:
    void SetUp() override
    {
        OcorrenciasTest::SetUp();
        data(ocAna, QDate(2026, 3, 2));
        data(ocAnaColega, QDate(2026, 2, 15));
        data(ocBruno, QDate(2026, 3, 2));
        data(ocBrunoSemAviso, QDate(2025, 12, 20));
        db().execute(QStringLiteral("update ColaboradorOcorrencia set Validado = 1 where ColaboradorOcorrenciaID = :o"), {{"o", ocAna}});
        db().execute(QStringLiteral("update ColaboradorOcorrencia set Obs = 'Chegou 40 minutos depois' where ColaboradorOcorrenciaID = :o"),
                     {{"o", ocBruno}});
        db().execute(QStringLiteral("update Colaborador set Apelido = 'Aninha' where ColaboradorID = :c"), {{"c", pessoas.ana}});
        db().execute(QStringLiteral("update Usuario set ColaboradorID = :c where UsuarioID = :u"), {{"c", pessoas.ana}, {"u", usuario}});
        db().execute(QStringLiteral("update Usuario set ColaboradorID = :c, Nome = 'Marta Lima' where UsuarioID = :u"),
                     {{"c", pessoas.bruno}, {"u", colega}});
        tipoTransporte = criaTipo(empresa, QStringLiteral("Transporte"), false);
        tipoViagem = criaTipo(empresa, QStringLiteral("Viagem"), false);
        ocOnibus = criaOcorrencia(pessoas.ana, tipoTransporte, usuario, QStringLiteral("Ônibus"), {});
        data(ocOnibus, QDate(2025, 6, 1));
        data(criaOcorrencia(pessoas.carla, tipoViagem, usuario, QStringLiteral("Diária"), {}), QDate(2026, 3, 5));
        data(criaOcorrencia(pessoas.carla, tipoSaude, usuario, QStringLiteral("Exame"), {}), QDate(2026, 3, 5));
    }

    void data(int ocorrencia, const QDate& d)
    {
        db().execute(QStringLiteral("update ColaboradorOcorrencia set DataOcorrencia = :d where ColaboradorOcorrenciaID = :o"),
                     {{"d", d}, {"o", ocorrencia}});
    }

    int tipoTransporte = 0, tipoViagem = 0, ocOnibus = 0;
};

} // namespace kvtest
