#pragma once
// Fixture of the knowledge and skill catalogue tests (a kvtest::OcupacaoTest, so a
// DatabaseTest with the session company and its twin): the company's groups "Comunicação"
// (its own), "Gestão" (a copy of a shared group) and "Técnico" (empty), the shared
// catalogue's group and the twin's group, none of which may show in the company's lists.
#include "jobs/estrutura/Ocupacao.h"

#include "jobs/cha/ufrmCHA.h"
#include "platform/ui/Grid.h"

namespace kvtest {

class CatalogoCHATest : public OcupacaoTest {
protected:
    void SetUp() override
    {
        OcupacaoTest::SetUp();
        const qint64 modelo = grupo(QVariant(), QStringLiteral("Modelo Compartilhado"));
        generico(QVariant(), modelo, QStringLiteral("Conhecimento do modelo"), "C");
        comunicacao = grupo(empresa, QStringLiteral("Comunicação"));
        gestao = grupo(empresa, QStringLiteral("Gestão"), modelo);
        tecnico = grupo(empresa, QStringLiteral("Técnico"));
        oratoria = generico(empresa, comunicacao, QStringLiteral("Oratória"), "C");
        redacao = generico(empresa, comunicacao, QStringLiteral("Redação"), "C");
        escuta = generico(empresa, comunicacao, QStringLiteral("Escuta ativa"), "H");
        empatia = generico(empresa, comunicacao, QStringLiteral("Empatia"), "H");
        tecnica = especialista(empresa, redacao, QStringLiteral("Redação técnica"));
        oficial = especialista(empresa, redacao, QStringLiteral("Redação oficial"));
        generico(empresa, gestao, QStringLiteral("Planejamento"), "C");
        const qint64 g2 = grupo(gemea, QStringLiteral("Grupo da Gêmea"));
        especialista(gemea, generico(gemea, g2, QStringLiteral("Redação da Gêmea"), "C"), QStringLiteral("Especialista da Gêmea"));
        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
    }

    qint64 grupo(const QVariant& e, const QString& nome, const QVariant& pai = {})
    {
        return db().insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                      {{"EmpresaID", e}, {"Nome", nome}, {"GrupoCHAIDPai", pai}});
    }
    qint64 generico(const QVariant& e, qint64 g, const QString& descricao, const char* tipo)
    {
        return db().insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                                      {{"EmpresaID", e}, {"GrupoCHAID", g}, {"Descricao", descricao},
                                       {"Tipo", QString::fromLatin1(tipo)}});
    }
    qint64 especialista(const QVariant& e, qint64 g, const QString& descricao)
    {
        return db().insertReturningId(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                                      {{"EmpresaID", e}, {"GenericoCHAID", g}, {"Descricao", descricao}});
    }
    // A function of the company that demands an item (and, optionally, a specialist item under it).
    void funcaoExige(qint64 item, const QVariant& especialistaItem = {})
    {
        const qint64 funcao = db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                                     {{"EmpresaID", empresa}, {"FamiliaID", adm}, {"Area", QStringLiteral("Função")}});
        const qint64 ligacao = db().insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"),
                                                      QStringLiteral("AreaAtividadeCHAGenericoID"),
                                                      {{"AreaAtividadeID", funcao}, {"GenericoCHAID", item}});
        if (!especialistaItem.isNull())
            db().insertReturningId(QStringLiteral("AreaAtividadeCHAEspecialista"),
                                   QStringLiteral("AreaAtividadeCHAEspecialistaID"),
                                   {{"AreaAtividadeCHAGenericoID", ligacao}, {"EspecialistaCHAID", especialistaItem}});
    }
    qint64 pessoa(const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                      {{"EmpresaID", empresa}, {"Nome", nome}});
    }
    // A person who holds an item (and, optionally, a specialist item under it).
    qint64 pessoaPossui(qint64 item, const QVariant& especialistaItem = {})
    {
        const qint64 p = pessoa(QStringLiteral("Ana"));
        const qint64 ligacao = db().insertReturningId(QStringLiteral("ColaboradorCHAGenerico"),
                                                      QStringLiteral("ColaboradorCHAGenericoID"),
                                                      {{"ColaboradorID", p}, {"GenericoCHAID", item}});
        if (!especialistaItem.isNull())
            db().insertReturningId(QStringLiteral("ColaboradorCHAEspecialista"), QStringLiteral("ColaboradorCHAEspecialistaID"),
                                   {{"ColaboradorCHAGenericoID", ligacao}, {"EspecialistaCHAID", especialistaItem}});
        return p;
    }

    // The access level of the session's group on the catalogue.
    void nivelAcessoCHA(int nivel)
    {
        const QVariant item = db().scalar(QStringLiteral("select ItemID from Item where Nome = 'actCHA'"));
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, :n)"),
                     {{"g", empresa * 10}, {"i", item}, {"n", nivel}});
    }

    std::unique_ptr<TfrmCHA> abre(bool admin = false)
    {
        auto f = std::make_unique<TfrmCHA>(nullptr, admin);
        f->resize(1280, 720);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }

    // The group's items, on the tab "Conhecimentos e Habilidades" (a double click on it).
    void abreGrupo(TfrmCHA& f, qint64 g)
    {
        ASSERT_TRUE(f.cdsGrupo.locate(QStringLiteral("GrupoCHAID"), g));
        const QModelIndex linha = f.dbgGrupo->dataSetModel()->index(f.cdsGrupo.currentRow(), 0);
        const QPoint ponto = f.dbgGrupo->visualRect(linha).center();
        QTest::mouseClick(f.dbgGrupo->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(f.dbgGrupo->viewport(), Qt::LeftButton, {}, ponto);
        ASSERT_EQ(f.pgcCHA->currentWidget(), f.tabCHA);
    }

    int linhas(const QString& tabela, const QString& condicao = QStringLiteral("1 = 1"))
    {
        return conta(QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where ") + condicao);
    }

    qint64 adm = 0, comunicacao = 0, gestao = 0, tecnico = 0;
    qint64 oratoria = 0, redacao = 0, escuta = 0, empatia = 0, tecnica = 0, oficial = 0;
};

} // namespace kvtest
