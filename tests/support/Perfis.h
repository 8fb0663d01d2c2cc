#pragma once
// Fixture of the behavioural-profile screens: the people of ColaboradoresTest (the session
// company and its twin), the profile data module, and helpers that write what arrives
// from outside the program: functions of a family, ideal profiles with their options,
// profile analyses of a person and the files published for them.
//
//   const int funcao = criaFuncao(empresa, "Vendedor");
//   const int perfil = criaPerfilIdeal(empresa, funcao, {{"PermitirValidar", 1}, {"ATipoPos", "Fundamental"}});
//   criaOpcao(perfil, 1, {10, -5, 0, -8});
//   const int analise = criaAnalise(empresa, pessoas.ana, {12, 3, -2, -6}, {{"ECP", 50}});
#include "support/Colaboradores.h"

#include "profiles/udmNexum.h"

#include <QDateTime>

#include <memory>

namespace kvtest {

class PerfisTest : public ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        nexum = std::make_unique<TdmNexum>();
        familia = criaFamilia(empresa, QStringLiteral("Comercial"));
        familiaGemea = criaFamilia(gemea, QStringLiteral("Comercial Gêmeo"));
    }

    void TearDown() override
    {
        nexum.reset();
        ColaboradoresTest::TearDown();
    }

    int criaFamilia(int e, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                          {{"EmpresaID", e}, {"Familia", nome}, {"flag_Exibir", 1}}));
    }

    int criaFuncao(int e, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                          {{"EmpresaID", e}, {"FamiliaID", e == empresa ? familia : familiaGemea}, {"Area", nome}}));
    }

    // An ideal profile released for validation unless the columns say otherwise.
    int criaPerfilIdeal(int e, int funcao, platform::db::Params colunas = {})
    {
        colunas.insert(QStringLiteral("EmpresaID"), e);
        colunas.insert(QStringLiteral("AreaAtividadeID"), funcao);
        if (!colunas.contains(QStringLiteral("FamiliaID")))
            colunas.insert(QStringLiteral("FamiliaID"), e == empresa ? familia : familiaGemea);
        if (!colunas.contains(QStringLiteral("PermitirValidar")))
            colunas.insert(QStringLiteral("PermitirValidar"), 1);
        if (!colunas.contains(QStringLiteral("ValidadoCliente")))
            colunas.insert(QStringLiteral("ValidadoCliente"), 0);
        return int(db().insertReturningId(QStringLiteral("AreaAtividadePerfilIdeal"), QStringLiteral("AreaAtividadePerfilIdealID"),
                                          colunas));
    }

    int criaOpcao(int perfil, int opcao, const FatoresPerfil& v, const QString& relatorio = {})
    {
        return int(db().insertReturningId(QStringLiteral("PerfilIdealCargo"), QStringLiteral("PerfilIdealCargoID"),
                                          {{"AreaAtividadePerfilIdealID", perfil}, {"Opcao", opcao}, {"A", v.A}, {"C", v.C},
                                           {"E", v.E}, {"R", v.R}, {"RelatorioPerfil", relatorio}}));
    }

    int criaAnalise(int e, int pessoa, const FatoresPerfil& f, platform::db::Params outros = {},
                    const QDateTime& quando = QDateTime(QDate(2025, 7, 9), QTime(9, 30)))
    {
        outros.insert(QStringLiteral("EmpresaID"), e);
        outros.insert(QStringLiteral("ColaboradorID"), pessoa);
        outros.insert(QStringLiteral("RealizadoEm"), quando);
        outros.insert(QStringLiteral("A"), QString::number(f.A));
        outros.insert(QStringLiteral("C"), QString::number(f.C));
        outros.insert(QStringLiteral("E"), QString::number(f.E));
        outros.insert(QStringLiteral("R"), QString::number(f.R));
        return int(db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"), outros));
    }

    int criaArquivo(int analise, const QString& tipo, bool liberado)
    {
        return int(db().insertReturningId(
            QStringLiteral("HistoricoAprArquivo"), QStringLiteral("HistoricoAprArquivoID"),
            {{"HistoricoAPRID", analise},
             {"Arquivo", QStringLiteral("/arquivos/%1/%2.pdf").arg(analise).arg(tipo.left(2))},
             {"Tipo", tipo},
             {"Liberado", liberado ? 1 : 0}}));
    }

    std::unique_ptr<TdmNexum> nexum;
    int familia = 0, familiaGemea = 0;
};

} // namespace kvtest
