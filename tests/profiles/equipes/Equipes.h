#pragma once
// Fixture of the team tests: the people of ColaboradoresTest (session company and twin) plus
// employed people with profile analyses, two functions with approved ideal profiles and one
// not approved, the profile data module, and helpers for teams, members, budgets, functions
// held, analyses and database failures. Nothing of the twin company may ever show.
//
//   Ana Contratada, Bruno Recontratado      employed (ColaboradoresTest), analysed
//   Gil Dois Períodos                       employed through two open periods, Rejeitado null, analysed
//   Lia Sem Análise                         employed, no analysis
//   Carla Demitida                          dismissed, analysed
#include "support/Colaboradores.h"
#include "support/FalhaGravacao.h"
#include "support/Interacao.h"

#include "core/uRegistro.h"
#include "platform/db/Database.h"
#include "platform/ui/Mensagem.h"
#include "profiles/RegistroPerfis.h"
#include "profiles/udmNexum.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace kvtest {

class EquipesTest : public ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        RegistraPerfis();
        nexum = std::make_unique<TdmNexum>();
        gil = criaPessoa(empresa, QStringLiteral("Gil Dois Períodos"), empresa, QVariant());
        periodo(empresa, gil, QDate(2019, 1, 7), {});
        periodo(empresa, gil, QDate(2022, 3, 1), {});
        lia = criaPessoa(empresa, QStringLiteral("Lia Sem Análise"), empresa);
        periodo(empresa, lia, QDate(2023, 5, 2), {});
        for (int p : {pessoas.ana, pessoas.bruno, gil, pessoas.carla})
            analise(empresa, p, {10, -5, 0, -8});
        for (int p : {pessoasGemea.ana, pessoasGemea.bruno})
            analise(gemea, p, {10, -5, 0, -8});

        familia = int(db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                             {{"EmpresaID", empresa}, {"Familia", QStringLiteral("Comercial")}}));
        vendas = funcao(empresa, QStringLiteral("Vendas"));
        suporte = funcao(empresa, QStringLiteral("Suporte"));
        compras = funcao(empresa, QStringLiteral("Compras"));
        perfilVendas = perfilIdeal(empresa, vendas, true, {{10, -5, 0, -8}, {5, 5, 5, 5}});
        perfilSuporte = perfilIdeal(empresa, suporte, true, {{-8, 6, 4, 2}});
        perfilCompras = perfilIdeal(empresa, compras, false, {{1, 1, 1, 1}});
        const int familiaGemea = int(db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                            {{"EmpresaID", gemea}, {"Familia", QStringLiteral("Gêmea")}}));
        vendasGemea = int(db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                                 {{"EmpresaID", gemea}, {"FamiliaID", familiaGemea}, {"Area", QStringLiteral("Vendas Gêmeas")}}));
        perfilIdeal(gemea, vendasGemea, true, {{10, -5, 0, -8}});
    }

    void TearDown() override
    {
        nexum.reset();
        ColaboradoresTest::TearDown();
    }

    void analise(int e, int pessoa, const FatoresPerfil& f, const QDateTime& quando = QDateTime(QDate(2025, 3, 1), QTime(9, 0)))
    {
        db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
                               {{"EmpresaID", e}, {"ColaboradorID", pessoa}, {"RealizadoEm", quando},
                                {"A", QString::number(f.A)}, {"C", QString::number(f.C)}, {"E", QString::number(f.E)},
                                {"R", QString::number(f.R)}});
    }
    int funcao(int e, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                          {{"EmpresaID", e}, {"FamiliaID", familia}, {"Area", nome}}));
    }
    int perfilIdeal(int e, int area, bool aprovado, const QList<FatoresPerfil>& opcoes)
    {
        const int perfil = int(db().insertReturningId(
            QStringLiteral("AreaAtividadePerfilIdeal"), QStringLiteral("AreaAtividadePerfilIdealID"),
            {{"EmpresaID", e}, {"AreaAtividadeID", area}, {"FamiliaID", familia}, {"AprovadoCliente", aprovado ? 1 : 0},
             {"ValidadoCliente", 1}, {"ATipoPos", QStringLiteral("fundamental")}}));
        for (int o = 0; o < opcoes.size(); ++o)
            db().insertReturningId(QStringLiteral("PerfilIdealCargo"), QStringLiteral("PerfilIdealCargoID"),
                                   {{"AreaAtividadePerfilIdealID", perfil}, {"Opcao", o + 1}, {"A", opcoes[o].A},
                                    {"C", opcoes[o].C}, {"E", opcoes[o].E}, {"R", opcoes[o].R}});
        return perfil;
    }
    void exerce(int pessoa, int area, int e = 0)
    {
        db().insertReturningId(QStringLiteral("ColaboradorArea"), QStringLiteral("ColaboradorAreaID"),
                               {{"EmpresaID", e ? e : empresa}, {"ColaboradorID", pessoa}, {"AreaAtividadeID", area}});
    }
    int equipe(int e, const QString& nome, int lider = 0)
    {
        return int(db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                          {{"EmpresaID", e}, {"Nome", nome}, {"ColaboradorID", lider > 0 ? QVariant(lider) : QVariant()}}));
    }
    void membro(int eq, int pessoa)
    {
        db().execute(QStringLiteral("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (:e, :c)"), {{"e", eq}, {"c", pessoa}});
    }
    int budget(int e, int eq, const QString& titulo)
    {
        return int(db().insertReturningId(QStringLiteral("Budget"), QStringLiteral("BudgetID"),
                                          {{"EmpresaID", e}, {"EquipeID", eq > 0 ? QVariant(eq) : QVariant()}, {"Titulo", titulo},
                                           {"DataInicio", QDate(2026, 1, 1)}, {"DataTermino", QDate(2026, 1, 31)}}));
    }
    int conta(const QString& sql, const platform::db::Params& p = {})
    {
        return db().scalar(sql, p).toInt();
    }
    QList<int> membros(int eq)
    {
        QList<int> out;
        for (const QSqlRecord& r : db().records(QStringLiteral("SELECT ColaboradorID FROM EquipeMembro WHERE EquipeID = :e "
                                                               "ORDER BY ColaboradorID"),
                                                {{"e", eq}}))
            out << r.value(0).toInt();
        return out;
    }

    static QStringList textos(const QListWidget* lista)
    {
        QStringList out;
        for (int i = 0; i < lista->count(); ++i)
            out << lista->item(i)->text();
        return out;
    }
    static QStringList coluna(const platform::db::DataSet& ds, const char* campo)
    {
        QStringList out;
        const int f = ds.fieldIndex(QString::fromLatin1(campo));
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.displayText(r, f);
        return out;
    }
    static void digita(QLineEdit* edit, const QString& texto) { kvtest::digita(edit, texto); }
    static void clicaAba(QTabWidget* abas, QWidget* pagina)
    {
        QTabBar* barra = abas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
    }

    // What the test does in the modal dialog the next command opens (support/Interacao.h).
    template <class D>
    void quandoAbrir(std::function<void(D*)> passos)
    {
        kvtest::quandoAbrir<D>(abriu, std::move(passos));
    }
    void falhaAoGravar(const QString& tabela, const QString& evento, const QString& condicao)
    {
        FalhaAoGravar(db(), tabela, evento, condicao);
    }

    std::unique_ptr<TdmNexum> nexum;
    int gil = 0, lia = 0;
    int familia = 0, vendas = 0, suporte = 0, compras = 0, vendasGemea = 0;
    int perfilVendas = 0, perfilSuporte = 0, perfilCompras = 0;
    bool abriu = false;
};

} // namespace kvtest
