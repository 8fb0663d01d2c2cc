#pragma once
// The training form opened offscreen over the training fixture, with helpers that click,
// type and answer the dialogs its commands open.
#include "Treinamentos.h"

#include "support/Interacao.h"

#include "jobs/treinamento/ufraTreinamentoNotificacoes.h"
#include "jobs/treinamento/ufraTreinamentoParticipantes.h"
#include "jobs/treinamento/ufrmGestaoTreinamento.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kvtest {

class FormTreinamentoTest : public TreinamentoTest {
protected:
    void TearDown() override
    {
        delete form.data();
        TreinamentoTest::TearDown();
    }

    void abre()
    {
        form = new TfrmGestaoTreinamento(nullptr);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    QStringList titulos() const
    {
        QStringList out;
        const int f = form->cdsTreinamento.fieldIndex(QStringLiteral("Titulo"));
        for (int r = 0; r < form->cdsTreinamento.recordCount(); ++r)
            out << form->cdsTreinamento.value(r, f).toString();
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

    void clicaAba(QTabWidget* abas, QWidget* pagina)
    {
        QTabBar* barra = abas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
    }

    void seleciona(int treinamento) { ASSERT_TRUE(form->cdsTreinamento.locate(QStringLiteral("TreinamentoID"), treinamento)); }

    // The selected training's details, as a user opens them.
    void detalhes(int treinamento, QWidget* aba = nullptr)
    {
        seleciona(treinamento);
        clicaAba(form->pgcPrincipal, form->tabDetalhes);
        ASSERT_EQ(form->pgcPrincipal->currentWidget(), form->tabDetalhes);
        if (aba) {
            clicaAba(form->pgcDetalhe, aba);
            ASSERT_EQ(form->pgcDetalhe->currentWidget(), aba);
        }
    }

    // The cell editor a grid has open (closed ones may linger until deleted).
    static QLineEdit* editorAberto(QAbstractItemView* g)
    {
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    bool abaVisivel(QWidget* aba) const { return form->pgcDetalhe->isTabVisible(form->pgcDetalhe->indexOf(aba)); }

    // Runs what the test does with the modal dialog the next command opens.
    template <class D>
    void quandoAbrir(std::function<void(D*)> passos)
    {
        kvtest::quandoAbrir<D>(abriu, std::move(passos));
    }

    QPointer<TfrmGestaoTreinamento> form;
    bool abriu = false;
};

} // namespace kvtest
