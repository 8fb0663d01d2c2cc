#pragma once
// Fixture of the job structure editor tests: a main data module over a fresh database with
// the session company and a twin company whose families, titles and teams mirror the
// session's and must never show, and helpers that write the job structure directly.
#include "support/EmpresaGemea.h"

#include "jobs/estrutura/ufrmOcupacao.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace kvtest {

// Clicks the tab of a page, as the user does.
inline void clicaAba(QTabWidget* abas, QWidget* pagina)
{
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
}

// A column of the rows a dataset shows, in their order.
inline QStringList coluna(const platform::db::DataSet& ds, const QString& campo)
{
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.value(r, ds.fieldIndex(campo)).toString();
    return out;
}

// Types a text into a cell of a grid edited in place.
inline void digitaNaCelula(platform::ui::Grid* grade, int linha, const QString& campo, const QString& texto)
{
    const QModelIndex celula = grade->dataSetModel()->index(linha, grade->dataSetModel()->columnOfField(campo));
    ASSERT_TRUE(grade->dataSetModel()->setData(celula, texto, Qt::EditRole));
}

// Runs what the user does in the modal dialog the command opens; the command returns when
// the dialog has closed (a dialog left open is closed so that the test goes on).
template <class Dialogo>
void noDialogo(QAction* comando, const std::function<void(Dialogo&)>& passos)
{
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<Dialogo*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "the dialog did not open";
            return;
        }
        visto = true;
        passos(*d);
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            d->reject();
        }
    });
    comando->trigger();
    EXPECT_TRUE(visto);
}

class OcupacaoTest : public EmpresaGemeaTest {
protected:
    void SetUp() override
    {
        EmpresaGemeaTest::SetUp();
        for (int e : {empresa, gemea}) {
            db().execute(QStringLiteral("insert into GrupoAcesso (GrupoAcessoID, EmpresaID, Grupo) values (:g, :e, 'Geral')"),
                         {{"g", e * 10}, {"e", e}});
        }
        // The twin's structure, with the same names as the session's.
        const qint64 f = familia(gemea, QStringLiteral("GEM"), QStringLiteral("Administração"), 1);
        const qint64 t = titulo(gemea, f, QStringLiteral("G1"), QStringLiteral("Analista"));
        titulo(gemea, f, QStringLiteral("G2"), QStringLiteral("Assistente"));
        ligaEquipe(equipe(gemea, QStringLiteral("Comercial")), t);
        equipe(gemea, QStringLiteral("Equipe da Gêmea"));
        m_dm->GrupoAcessoID = empresa * 10;
    }

    // The companies' names as the job structure's tests know them.
    platform::db::Params colunasEmpresa(bool sessao) const override
    {
        return {{QStringLiteral("NomeFantasia"), QStringLiteral("Empresa %1").arg(sessao ? empresa : gemea)}};
    }

    // The editor shown at 1280 × 720 on the detail of a family, on one of its titles.
    std::unique_ptr<TfrmOcupacao> abreEditor(qint64 familia, qint64 titulo)
    {
        auto f = std::make_unique<TfrmOcupacao>();
        f->setWindowState(Qt::WindowNoState);
        f->resize(1280, 720);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        EXPECT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), familia));
        clicaAba(f->pgcOcupacao, f->tabDetalhe);
        EXPECT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), titulo));
        return f;
    }

    qint64 familia(int e, const QString& codigo, const QString& nome, const QVariant& padrao = 0,
                   const QVariant& idPai = {})
    {
        return db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                      {{"EmpresaID", e}, {"Codigo", codigo}, {"Familia", nome}, {"flag_Exibir", padrao},
                                       {"FamiliaIDPai", idPai}, {"Matriz", idPai.isNull() ? 0 : 1}});
    }

    qint64 titulo(int e, qint64 f, const QString& codigo, const QString& nome, const QVariant& ocultar = 0,
                  const QVariant& idPai = {}, const QVariant& revisao = {})
    {
        return db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                      {{"EmpresaID", e}, {"FamiliaID", f}, {"Codigo", codigo}, {"Titulo", nome},
                                       {"Ocultar", ocultar}, {"TituloIDPai", idPai}, {"Revisao", revisao},
                                       {"Descricao", QStringLiteral("Descrição de ") + nome}});
    }

    qint64 nivel(qint64 t, int ordem)
    {
        return db().insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                      {{"TituloID", t}, {"Titulo", QStringLiteral("Nível %1").arg(ordem)}, {"Ordem", ordem}});
    }

    qint64 equipe(int e, const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"), {{"EmpresaID", e}, {"Nome", nome}});
    }

    void ligaEquipe(qint64 eq, qint64 t)
    {
        db().execute(QStringLiteral("insert into EquipeTitulo (EquipeID, TituloID) values (:e, :t)"), {{"e", eq}, {"t", t}});
    }

    void reporte(qint64 t, qint64 r)
    {
        db().execute(QStringLiteral("insert into TituloReporte (TituloID, TituloIDReporte) values (:t, :r)"),
                     {{"t", t}, {"r", r}});
    }

    // The access level of the session's group on the editor.
    void nivelAcesso(int nivel)
    {
        const QVariant item = db().scalar(QStringLiteral("select ItemID from Item where Nome = 'actOcupacoes'"));
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, :n)"),
                     {{"g", empresa * 10}, {"i", item}, {"n", nivel}});
    }

    QVariant valor(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p); }
    int conta(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p).toInt(); }

};

} // namespace kvtest
