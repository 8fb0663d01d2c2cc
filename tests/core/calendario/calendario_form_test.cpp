// The month calendar, its day cells and tiles, the detail windows and the day's list,
// used as a user does (offscreen): clicks, the legend, the months, the branches.
#include "Calendario.h"

#include "core/calendario/ufraCalendario.h"
#include "core/calendario/ufraCalendarioEvento.h"
#include "core/calendario/ufrmCalendario.h"
#include "core/calendario/ufrmCalendarioDetalheAniversario.h"
#include "core/calendario/ufrmCalendarioDetalheOcorrencia.h"
#include "core/calendario/ufrmCalendarioDetalhesEmprestimo.h"
#include "core/calendario/ufrmCalendarioVerTudo.h"
#include "core/udm.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

// Holds the one calendar form of a test, opened by abre after the rows are in place. Tests of a
// single cell, tile or detail window build that widget directly and leave the form null.
class CalendarioFormTest : public kvtest::CalendarioTest {
protected:
    void SetUp() override
    {
        CalendarioTest::SetUp();
        // This is the name the form shows for the head office before any branch is chosen, so the
        // label check depends on it.
        dm->NomeFantasia = QStringLiteral("Kavelta Matriz");
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, so it does not outlive the data it
        // works on. When a test never called abre the pointer is null and the delete does nothing.
        delete form.data();
        CalendarioTest::TearDown();
    }

    // Rows written before this call are the ones the form shows; later ones need Atualizar. The
    // ASSERT inside returns from abre alone, not from the test.
    void abre()
    {
        form = new TfrmCalendario();
        // Clearing the window state lets the fixed size take effect; a maximised window would
        // follow the screen, and the number of tiles per cell would follow it too.
        form->setWindowState(Qt::WindowNoState);
        form->resize(1280, 720);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // Runs the delayed resize work at once instead of waiting for its timer, so the cells have
        // their final size before the test looks at them.
        form->tmrResizeTimer();
    }

    // The grid covers consecutive days, so at most one cell matches. A date outside the grid gives
    // null, and most callers use the result unchecked, so ask only for days the open month shows.
    TfraCalendario* celula(const QDate& d) const
    {
        for (TfraCalendario* c : form->Dias())
            if (c->MinhaData == d)
                return c;
        return nullptr;
    }

    // Loans and occurrences are identified by their title, the other types by the person or
    // holiday name. The order is the cell's own, so comparing the list also checks the order.
    static QStringList nomes(const TfraCalendario* c)
    {
        QStringList r;
        for (const EventoCalendario& e : c->Eventos())
            r << (e.Tipo == TipoEvento::Emprestimo || e.Tipo == TipoEvento::Ocorrencia ? e.Titulo : e.Nome);
        return r;
    }

    // Eventos of one day, in a day cell of the given size.
    static std::unique_ptr<TfraCalendario> celulaAvulsa(int largura, int altura)
    {
        auto c = std::make_unique<TfraCalendario>();
        c->resize(largura, altura);
        c->show();
        return c;
    }

    // The key doubles as the person's id and the name as the title, so the same helper serves
    // types that show either. The date is fixed at 10 March, whatever day the cell receiving the
    // event is set to.
    static EventoCalendario evento(TipoEvento t, qint64 chave, const QString& nome, const QString& texto = {})
    {
        EventoCalendario e;
        e.Tipo = t;
        e.Chave = e.ColaboradorID = chave;
        e.Nome = nome;
        e.Titulo = nome;
        e.Texto = texto;
        e.Data = QDate(2026, 3, 10);
        return e;
    }

    // A QPointer turns null when the form is deleted by other means, so TearDown cannot delete it
    // twice.
    QPointer<TfrmCalendario> form;
};

// The rows cover the cases to show and to hide: the head office person appears, while the branch
// and the twin company have birthdays on the same day and must not.
TEST_F(CalendarioFormTest, AbreNoMesDeHojeComAGradeEOsEventosDaMatriz)
{
    nascimento(pessoas.ana, QDate(1996, 3, 15));
    nascimento(pessoas.bruno, QDate(1990, 3, 15));        // at the branch
    nascimento(pessoasGemea.ana, QDate(1996, 3, 15));
    // Exactly one year before the pinned day, so the company anniversary falls in today's cell and
    // reads "1 ano", in the singular.
    admissao(pessoas.ana, QDate(2025, 3, 10));
    const int e1 = emprestimo(empresa, pessoas.ana, QStringLiteral("Empréstimo Carro"));
    parcela(e1, QDate(2026, 4, 2), QStringLiteral("300"));   // a day of April in the grid
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Calendário"));
    EXPECT_EQ(form->lblDataControle->text(), QStringLiteral("Março de 2026"));
    EXPECT_EQ(form->lblFilial->text(), QStringLiteral("Kavelta Matriz"));
    EXPECT_FALSE(form->chkTreinamentos->isVisible());
    EXPECT_FALSE(form->chkTreinamentos->isChecked());
    // 1 March 2026 is itself a Sunday, yet the grid starts a full week earlier. Seven days of
    // February, 31 of March and four of April fill the 42 cells.
    EXPECT_EQ(form->Dias().front()->MinhaData, QDate(2026, 2, 22));
    EXPECT_EQ(form->Dias().back()->MinhaData, QDate(2026, 4, 4));
    // The name holds the column, then the row, both from 1, while the list runs week by week:
    // index 41 is the seventh column of the sixth row.
    EXPECT_EQ(form->Dias()[0]->objectName(), QStringLiteral("fraCalendario1_1"));
    EXPECT_EQ(form->Dias()[41]->objectName(), QStringLiteral("fraCalendario7_6"));
    EXPECT_EQ(nomes(celula(QDate(2026, 3, 15))), QStringList{QStringLiteral("Ana Contratada")});
    EXPECT_EQ(nomes(celula(QDate(2026, 3, 10))), QStringList{QStringLiteral("Ana Contratada")});
    EXPECT_EQ(nomes(celula(QDate(2026, 4, 2))), QStringList{QStringLiteral("Empréstimo Carro")});
    EXPECT_TRUE(celula(QDate(2026, 3, 14))->Eventos().isEmpty());
    // An empty day hides its list area altogether, not just the tiles.
    EXPECT_FALSE(celula(QDate(2026, 3, 14))->pnParteLista->isVisible());
    // The tiles the cell shows, with their texts.
    const QList<TfraCalendarioEvento*> tiles = celula(QDate(2026, 3, 15))->Tiles();
    // A fatal check, because the lines below take the first tile and would read past an empty
    // list.
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles.first()->TextoNome(), QStringLiteral("Ana Contratada"));
    EXPECT_EQ(tiles.first()->TextoSegundo(), QStringLiteral("30 anos"));
    EXPECT_EQ(celula(QDate(2026, 3, 10))->Tiles().first()->TextoSegundo(), QStringLiteral("1 ano"));

    // Today bold and underlined, the days of other months thin.
    const QFont hoje = celula(QDate(2026, 3, 10))->lblDia->font();
    EXPECT_TRUE(hoje.bold());
    EXPECT_TRUE(hoje.underline());
    // family() gives the name that was asked for, not the font actually found, so this holds on
    // machines without these fonts.
    EXPECT_EQ(hoje.family(), QStringLiteral("Arial Black"));
    EXPECT_FALSE(celula(QDate(2026, 3, 11))->lblDia->font().underline());
    EXPECT_EQ(celula(QDate(2026, 2, 28))->lblDia->font().family(), QStringLiteral("Segoe UI Light"));
    EXPECT_EQ(celula(QDate(2026, 4, 1))->lblDia->font().family(), QStringLiteral("Segoe UI Light"));
}

// Follows the form through a legend click and month changes, including the moment when month
// changes are ignored. The birthday and the licence share a day so that switching off one type can
// be told apart from emptying the cell.
TEST_F(CalendarioFormTest, LegendaDesligaUmTipoEMesesAndamEVoltam)
{
    nascimento(pessoas.ana, QDate(1996, 3, 15));
    nascimento(pessoas.hugo, QDate(1996, 5, 20));   // no admission date: no status, but an open period
    cnh(pessoas.ana, QDate(2026, 3, 15));
    abre();
    EXPECT_EQ(celula(QDate(2026, 3, 15))->Eventos().size(), 2);
    QCheckBox* aniversarios = form->CaixaDoTipo(TipoEvento::Aniversario);
    ASSERT_NE(aniversarios, nullptr);
    EXPECT_EQ(aniversarios->text(), QStringLiteral("Aniversariantes"));
    // Clicks near the left edge at mid height, on the box itself; the default click point is the
    // middle of the widget, which may lie beyond the text of a wide check box.
    QTest::mouseClick(aniversarios, Qt::LeftButton, {}, QPoint(6, aniversarios->height() / 2));
    EXPECT_FALSE(aniversarios->isChecked());
    // The cell has already changed by the time the click returns, with no call to Atualizar.
    ASSERT_EQ(celula(QDate(2026, 3, 15))->Eventos().size(), 1);
    EXPECT_EQ(celula(QDate(2026, 3, 15))->Eventos().first().Tipo, TipoEvento::CNH);

    // Two months on, then back to the current month through the title.
    form->ProximoMes();
    form->ProximoMes();
    EXPECT_EQ(form->lblDataControle->text(), QStringLiteral("Maio de 2026"));
    // 1 May 2026 is a Friday, so here the first row mixes both months, starting on Sunday, 26
    // April.
    EXPECT_EQ(form->Dias().front()->MinhaData, QDate(2026, 4, 26));
    // The title returns to the month of the pinned clock, not to the previous month shown, which
    // would be April.
    QTest::mouseClick(form->lblDataControle, Qt::LeftButton);
    EXPECT_EQ(form->lblDataControle->text(), QStringLiteral("Março de 2026"));
    form->MesAnterior();
    EXPECT_EQ(form->lblDataControle->text(), QStringLiteral("Fevereiro de 2026"));
    // February 2026 also begins on a Sunday, and again a whole week of the month before comes
    // first.
    EXPECT_EQ(form->Dias().front()->MinhaData, QDate(2026, 1, 25));
    // While the cells are being resized the months stay.
    form->resize(1200, 700);
    // Delivers the resize, which starts the timer. Unlike abre, nothing here runs the timer's
    // work, so the form stays in its resizing state.
    QCoreApplication::processEvents();
    // Without a running timer the next check would prove nothing, so the test stops here if it has
    // already fired.
    ASSERT_TRUE(form->tmrResize.isActive());
    form->ProximoMes();
    EXPECT_EQ(form->lblDataControle->text(), QStringLiteral("Fevereiro de 2026"));
}

// Ana is at the head office and Bruno at the branch, on neighbouring days, so each choice of
// branches shows as one cell filling and another emptying.
TEST_F(CalendarioFormTest, FiliaisEscolhidasTrocamAsPessoasMostradas)
{
    nascimento(pessoas.ana, QDate(1996, 3, 15));
    nascimento(pessoas.bruno, QDate(1990, 3, 16));
    abre();
    EXPECT_EQ(form->FiliaisAtuais(), QList<int>{empresa});
    // The choice is handed over first and Atualizar then reads with it. The list replaces the
    // previous choice instead of adding to it: the head office drops out here.
    form->RecebeFiliais({{filial, QStringLiteral("Kavelta Sul")}});
    form->Atualizar();
    EXPECT_EQ(form->lblFilial->text(), QStringLiteral("Kavelta Sul"));
    // The same choice is also kept as text, in two fields that must agree with it.
    EXPECT_EQ(form->vFilialID, QString::number(filial));
    EXPECT_EQ(form->listaFilialSelecionada, QStringList{QString::number(filial)});
    EXPECT_TRUE(celula(QDate(2026, 3, 15))->Eventos().isEmpty());
    EXPECT_EQ(nomes(celula(QDate(2026, 3, 16))), QStringList{QStringLiteral("Bruno Recontratado")});
    form->RecebeFiliais({{empresa, QStringLiteral("Kavelta Matriz")}, {filial, QStringLiteral("Kavelta Sul")}});
    form->Atualizar();
    // The names are joined in the order they were given.
    EXPECT_EQ(form->lblFilial->text(), QStringLiteral("Kavelta Matriz, Kavelta Sul"));
    EXPECT_EQ(celula(QDate(2026, 3, 15))->Eventos().size(), 1);
    EXPECT_EQ(celula(QDate(2026, 3, 16))->Eventos().size(), 1);
}

TEST_F(CalendarioFormTest, CelulaMostraOLinkSoQuandoOsTilesNaoCabem)
{
    // A cell on its own, without the form, so its size is exactly what the test sets and the
    // number of tiles can be worked out.
    auto c = celulaAvulsa(240, 140);
    c->MudaDia(QDate(2026, 3, 10), QDate(2026, 3, 1), QDate(2026, 3, 10));
    EXPECT_FALSE(c->pnParteLista->isVisible());
    // With integer division the bounds are 240 / 3 * 2 = 160 and 240 - 240 / 5 = 192: the list
    // area takes between two thirds and four fifths of the cell, even while hidden.
    EXPECT_GE(c->pnParteLista->width(), 240 / 3 * 2);
    EXPECT_LE(c->pnParteLista->width(), 240 - 240 / 5);
    QList<EventoCalendario> seis;
    for (int i = 1; i <= 6; ++i)
        seis << evento(TipoEvento::Aniversario, i, QStringLiteral("Pessoa %1").arg(i), QStringLiteral("30 anos"));
    // A list area of 100 pixels: 6 tiles of 18 do not fit.
    c->resize(240, 102);
    // The layout settles before the events arrive, so the cell counts what fits in the new height
    // and not in the 140 pixels it had.
    QCoreApplication::processEvents();
    c->PreencheEventos(seis);
    QCoreApplication::processEvents();
    EXPECT_TRUE(c->pnParteLista->isVisible());
    EXPECT_TRUE(c->pnVerMais->isVisible());
    // The link counts the events of the day, not the tiles left out.
    EXPECT_EQ(c->lblVerTudo->text(), QStringLiteral("Ver Tudo(6)"));
    EXPECT_LT(c->Tiles().size(), 6);   // only what shows is made
    // Every tile showing lies whole inside the list (none cut by the cell's bottom after the
    // link took its row), and those are the cell's tiles.
    const int visiveis = int(std::count_if(c->pnListagem->children().cbegin(), c->pnListagem->children().cend(), [](QObject* o) {
        // children() also returns objects that are not tiles, such as a layout; the cast gives
        // null for those and they are not counted.
        auto* t = qobject_cast<TfraCalendarioEvento*>(o);
        return t && t->isVisible();
    }));
    EXPECT_EQ(visiveis, c->Tiles().size());
    // Whole tiles only, after the link has taken its share of the height. At 18 pixels each, a
    // list left with 80 pixels would hold 80 / 18 = 4.
    EXPECT_EQ(c->Tiles().size(), c->pnListagem->height() / TfraCalendarioEvento::Altura);
    for (TfraCalendarioEvento* t : c->Tiles())
        EXPECT_LE(t->geometry().bottom(), c->pnListagem->height());
    // Taller again: the hidden ones show.
    c->resize(240, 200);
    QCoreApplication::processEvents();
    // The cell makes the further tiles from the events it kept: PreencheEventos is not called
    // again.
    EXPECT_EQ(c->Tiles().size(), 6);
    c->resize(240, 102);
    QCoreApplication::processEvents();
    // Shrinking must drop the extra tiles, back to the same rule as before growing.
    EXPECT_EQ(c->Tiles().size(), c->pnListagem->height() / TfraCalendarioEvento::Altura);
    // Two tiles fit: no link, though it still counts them.
    c->MudaDia(QDate(2026, 3, 11), QDate(2026, 3, 1), QDate(2026, 3, 10));
    // The cell still has the small height, and moving it to another day first removes the six
    // earlier events. Two tiles need 36 pixels, which fit without a link.
    c->PreencheEventos(seis.mid(0, 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(c->pnVerMais->isVisible());
    EXPECT_EQ(c->lblVerTudo->text(), QStringLiteral("Ver Tudo(2)"));
    EXPECT_EQ(c->Tiles().size(), 2);
}

// Keys come from different tables, so a loan and a person can both be 7. The last event repeats
// even the type of the first, which means type plus key is not enough to name a tile.
TEST_F(CalendarioFormTest, DoisTiposComAMesmaChaveNaMesmaCelulaNaoColidem)
{
    auto c = celulaAvulsa(300, 200);
    c->MudaDia(QDate(2026, 3, 10), QDate(2026, 3, 1), QDate(2026, 3, 10));
    c->PreencheEventos({evento(TipoEvento::Aniversario, 7, QStringLiteral("Ana")),
                        evento(TipoEvento::Emprestimo, 7, QStringLiteral("Empréstimo")),
                        evento(TipoEvento::AniversarioCasa, 7, QStringLiteral("Ana")),
                        evento(TipoEvento::Aniversario, 7, QStringLiteral("Ana de novo"))});
    QCoreApplication::processEvents();
    const QStringList nomes = c->ListaObjetos();
    EXPECT_EQ(nomes.size(), 4);
    // A set drops repeated names, so four left means four different ones.
    EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.end()).size(), 4);
    ASSERT_EQ(c->Tiles().size(), 4);
    // findChild returns one match for a name, so each name leading to the tile at the same
    // position proves both that names are unique and that the two lists run in step.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c->findChild<TfraCalendarioEvento*>(nomes[i]), c->Tiles()[i]);
    // A new day frees them all.
    c->MudaDia(QDate(2026, 3, 12), QDate(2026, 3, 1), QDate(2026, 3, 10));
    // No events are processed after MudaDia, so the old tiles have to be gone at once and not
    // merely scheduled for deletion.
    EXPECT_TRUE(c->findChildren<TfraCalendarioEvento*>().isEmpty());
    EXPECT_TRUE(c->ListaObjetos().isEmpty());
}

TEST_F(CalendarioFormTest, FonteDosTilesSegueALarguraSemFicarIlegivel)
{
    struct Caso {
        TipoEvento tipo;
        int largura;
        int pontos;
    };
    // Birthday tiles grow from 8 points at 104 pixels to 10 at 260, while licence and loan tiles
    // stay at 8 even at 260. The 40-pixel case checks the lower end, where the font stops at 7.
    const Caso casos[] = {
        {TipoEvento::Aniversario, 104, 8},  {TipoEvento::Aniversario, 260, 10}, {TipoEvento::PeriodoExp, 117, 9},
        {TipoEvento::FeriasSaida, 40, 7},   {TipoEvento::CNH, 260, 8},          {TipoEvento::Emprestimo, 260, 8},
    };
    for (const Caso& c : casos) {
        TfraCalendarioEvento tile(evento(c.tipo, 1, QStringLiteral("Ana")), nullptr);
        tile.resize(c.largura, TfraCalendarioEvento::Altura);
        tile.show();
        // The type and width are printed on failure, since the loop gives each case the same line.
        EXPECT_EQ(tile.FonteTexto().pointSize(), c.pontos) << int(c.tipo) << " " << c.largura;
    }
}

// The windows are built without a parent and never shown, so their labels must already be filled
// by the constructor.
TEST_F(CalendarioFormTest, DetalhesDeAniversarioDeCasaEDeEmprestimo)
{
    nascimento(pessoas.ana, QDate(1996, 3, 15));
    admissao(pessoas.ana, QDate(2025, 3, 10));
    {
        // The third argument chooses the kind: 1 counts from the birth date and 2 from the
        // admission date. The last is the day being celebrated, and the years are the difference:
        // 2026 - 1996 = 30.
        TfrmCalendarioDetalheAniversario d(nullptr, pessoas.ana, 1, QDate(2026, 3, 15));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes do Aniversariante"));
        EXPECT_EQ(d.lblTitulo->text(), QStringLiteral("Aniversário de 30 Anos"));
        EXPECT_EQ(d.lblRotuloData->text(), QStringLiteral("Data de Nascimento: "));
        EXPECT_EQ(d.lblData->text(), QStringLiteral("15/03/1996"));
        EXPECT_EQ(d.lblNome->text(), QStringLiteral("Ana Contratada"));
    }
    {
        TfrmCalendarioDetalheAniversario d(nullptr, pessoas.ana, 2, QDate(2026, 3, 10));
        // One year takes the singular "Ano", here and in the birthday title checked below.
        EXPECT_EQ(d.lblTitulo->text(), QStringLiteral("Aniversário de 1 Ano de Empresa"));
        EXPECT_EQ(d.lblRotuloData->text(), QStringLiteral("Data de Admissão: "));
        EXPECT_EQ(d.lblData->text(), QStringLiteral("10/03/2025"));
    }
    EXPECT_EQ(TituloAniversario(1, 1), QStringLiteral("Aniversário de 1 Ano"));
    EXPECT_EQ(TituloAniversario(2, 7), QStringLiteral("Aniversário de 7 Anos de Empresa"));
    // Another company's person is not found.
    EXPECT_THROW(TfrmCalendarioDetalheAniversario(nullptr, pessoasGemea.ana, 1, QDate(2026, 3, 15)), std::exception);

    const int e1 = emprestimo(empresa, pessoas.ana, QStringLiteral("Empréstimo Carro"));
    // Stored with a dot and no grouping; the window must show it the Brazilian way, as 1.234,50.
    const int aberta = parcela(e1, QDate(2026, 3, 20), QStringLiteral("1234.5"), {}, QStringLiteral("Parcela 1/3"),
                               QStringLiteral("Desconto em folha"));
    // Paid the day before it fell due, so the window's payment date can be told apart from the due
    // date.
    const int paga = parcela(e1, QDate(2026, 2, 20), QStringLiteral("1234.5"), QDate(2026, 2, 19));
    {
        TfrmCalendarioDetalhesEmprestimo d(nullptr, aberta, QDate(2026, 3, 20));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes do Empréstimo"));
        EXPECT_EQ(d.lblTitulo->text(), QStringLiteral("Empréstimo Carro"));
        EXPECT_EQ(d.lblNome->text(), QStringLiteral("Ana Contratada"));
        EXPECT_EQ(d.lblDescricao->text(), QStringLiteral("Parcela 1/3"));
        EXPECT_EQ(d.lblValor->text(), QStringLiteral("R$ 1.234,50"));
        EXPECT_EQ(d.lblPagoDia->text(), QStringLiteral("Ainda não foi pago."));
        EXPECT_EQ(d.memObs->toPlainText(), QStringLiteral("Desconto em folha"));
        EXPECT_TRUE(d.memObs->isReadOnly());
    }
    {
        TfrmCalendarioDetalhesEmprestimo d(nullptr, paga, QDate(2026, 2, 20));
        EXPECT_EQ(d.lblPagoDia->text(), QStringLiteral("Quinta-Feira, 19 de Fevereiro de 2026"));
    }
    // The loan exists, but under the twin company, so the window must refuse it even though the
    // instalment id is valid.
    const int eg = emprestimo(gemea, pessoasGemea.ana, QStringLiteral("Gêmeo"));
    EXPECT_THROW(TfrmCalendarioDetalhesEmprestimo(nullptr, parcela(eg, QDate(2026, 3, 20), QStringLiteral("1")), QDate(2026, 3, 20)),
                 std::exception);
}

TEST_F(CalendarioFormTest, CliqueNoTileAbreODetalheEEmFecharFecha)
{
    nascimento(pessoas.ana, QDate(1996, 3, 15));
    abre();
    TfraCalendario* c = celula(QDate(2026, 3, 15));
    ASSERT_EQ(c->Tiles().size(), 1);
    QString titulo;
    // Queued before the click because the click does not return until the dialog closes. The title
    // is copied out while the window still exists.
    naJanelaModal([&titulo](QWidget* janela) {
        auto* d = qobject_cast<TfrmCalendarioDetalheAniversario*>(janela);
        ASSERT_NE(d, nullptr);
        titulo = d->lblTitulo->text();
        // Closing through its own button is part of the test; it also releases the click that is
        // waiting below.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnFechar")), Qt::LeftButton);
    });
    QTest::mouseClick(c->Tiles().first(), Qt::LeftButton);
    // titulo stays empty if the callback did not run or met another window, so this check also
    // proves that the right dialog opened.
    EXPECT_EQ(titulo, QStringLiteral("Aniversário de 30 Anos"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Compares two scopes for the same day: the cell follows the branches chosen in the calendar,
// while the window opened from it lists the whole company. Bruno, at the branch, is the
// difference.
TEST_F(CalendarioFormTest, DiaAbreEventosDaDataComAsContagensEDaEmpresaInteira)
{
    nascimento(pessoas.ana, QDate(1996, 3, 15));
    nascimento(pessoas.bruno, QDate(1990, 3, 15));         // branch not shown in the calendar
    nascimento(pessoasGemea.ana, QDate(1996, 3, 15));
    admissao(pessoas.ana, QDate(2025, 3, 15));
    admissao(pessoas.bruno, QDate(2026, 3, 15));            // admitted this very year: not listed
    const int e1 = emprestimo(empresa, pessoas.ana, QStringLiteral("Empréstimo Carro"));
    parcela(e1, QDate(2026, 3, 15), QStringLiteral("300"), QDate(2026, 3, 14), QStringLiteral("Parcela 2/3"),
            QStringLiteral("Paga adiantada"));
    // Leaves on the day Ana returns, so the vacation page gets one row of each direction.
    ferias(pessoas.bruno, QDate(2026, 3, 15), QDate(2026, 4, 4));
    ferias(pessoas.ana, QDate(2026, 2, 23), QDate(2026, 3, 15));
    abre();
    EXPECT_EQ(celula(QDate(2026, 3, 15))->Eventos().size(), 4);   // Ana's birthday, anniversary, loan, return

    QStringList abas;
    QString pagina, data, obs;
    bool pago = false;
    int linhasFerias = 0;
    // Everything is copied into locals inside the callback, because the window is closed before
    // the expectations below run.
    naJanelaModal([&](QWidget* janela) {
        auto* d = qobject_cast<TfrmCalendarioVerTudo*>(janela);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < d->pgcEventos->count(); ++i)
            abas << d->pgcEventos->tabText(i);
        pagina = d->pgcEventos->tabText(d->pgcEventos->currentIndex());
        data = d->lblData->text();
        const auto* emp = d->PaginaDe(QStringLiteral("Empréstimos"));
        obs = emp->memObs->toPlainText();
        // The tick column stands for "paid"; it is read before and after the click, and both
        // readings must be true.
        pago = emp->cds->value(platform::ui::DataSetModel::tickField()).toBool();
        // A click on the box does not change it.
        const QRect caixa = emp->grd->visualRect(emp->grd->model()->index(0, 0));
        // The offset from the cell's corner aims at the tick box inside it. The click goes to the
        // viewport, which is the widget that receives a grid's mouse events.
        QTest::mouseClick(emp->grd->viewport(), Qt::LeftButton, {}, caixa.topLeft() + QPoint(14, 5));
        pago = pago && emp->cds->value(platform::ui::DataSetModel::tickField()).toBool();
        const auto* ferias = d->PaginaDe(QStringLiteral("Férias"));
        linhasFerias = ferias->cds->recordCount();
        // Moves to the first row explicitly, so the check does not depend on where the page left
        // its cursor.
        ferias->cds->first();
        EXPECT_EQ(ferias->cds->value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana Contratada"));
        EXPECT_EQ(ferias->cds->value(QStringLiteral("EntradaSaida")).toString(), QStringLiteral("Retorno Férias"));
        d->close();
    });
    QTest::mouseClick(celula(QDate(2026, 3, 15))->lblDia, Qt::LeftButton);
    // The tabs total six rows against four in the cell: Bruno adds a birthday and a vacation
    // departure. His admission this year adds none, and neither does the twin's birthday.
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Treinamento [0]"), QStringLiteral("Aniversário [2]"),
                                 QStringLiteral("Aniver de Casa [1]"), QStringLiteral("Ocorrências [0]"),
                                 QStringLiteral("Empréstimos [1]"),
                                 QStringLiteral("Venc. Exp. [0]"), QStringLiteral("Férias [2]"), QStringLiteral("Exames [0]"),
                                 QStringLiteral("CNH [0]"), QStringLiteral("Plano Carreira [0]")}));
    // The page opened is not simply the first one with rows: the birthday tab comes earlier and
    // has two, yet the company anniversary is the current one.
    EXPECT_EQ(pagina, QStringLiteral("Aniver de Casa [1]"));
    EXPECT_EQ(data, QStringLiteral("15/03/2026 - Domingo"));
    EXPECT_EQ(obs, QStringLiteral("Paga adiantada"));
    EXPECT_TRUE(pago);
    EXPECT_EQ(linhasFerias, 2);
}

TEST_F(CalendarioFormTest, DiaSemEventosAbreNaPrimeiraPaginaComTudoZero)
{
    // Built directly instead of through a click, so the window needs no calendar form and no modal
    // loop.
    TfrmCalendarioVerTudo d(nullptr, QDate(2026, 3, 14));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Eventos da Data"));
    EXPECT_EQ(d.pgcEventos->currentIndex(), 0);
    for (int i = 0; i < d.pgcEventos->count(); ++i)
        EXPECT_TRUE(d.pgcEventos->tabText(i).endsWith(QStringLiteral(" [0]"))) << d.pgcEventos->tabText(i).toStdString();
    // A person born on the day itself: "0 anos".
    nascimento(pessoas.ana, QDate(2026, 3, 14));
    // A second window is needed because the first one read its rows before the birth date was
    // changed.
    TfrmCalendarioVerTudo d2(nullptr, QDate(2026, 3, 14));
    const auto* aniver = d2.PaginaDe(QStringLiteral("Aniversário"));
    ASSERT_EQ(aniver->cds->recordCount(), 1);
    EXPECT_EQ(aniver->cds->value(QStringLiteral("calcAniver")).toString(), QStringLiteral("0 anos"));
    // With a single page holding rows, that page opens instead of the first tab.
    EXPECT_EQ(d2.pgcEventos->currentWidget(), aniver->tab);
}

// Each row tests one limit: a training with people and one without, a second session on another
// day, one of the twin company, and a holiday that has no page in the window.
TEST_F(CalendarioFormTest, TreinamentosDoDiaAbremPrimeiroComSeusParticipantesESemFeriados)
{
    nascimento(pessoas.ana, QDate(1996, 3, 12));
    const int t1 = treinamento(empresa, QStringLiteral("NR-35 Trabalho em Altura"), {pessoas.ana, pessoas.bruno});
    const int t2 = treinamento(empresa, QStringLiteral("Atendimento ao Cliente"), {});
    const int tg = treinamento(gemea, QStringLiteral("Gêmeo"), {pessoasGemea.ana});
    sessao(t1, QDate(2026, 3, 12), QTime(8, 0), QTime(12, 0), QTime(0, 15));
    // Same training, next day: it must not raise the count for the 12th.
    sessao(t1, QDate(2026, 3, 13), QTime(8, 0), QTime(12, 0), QTime(0, 15));
    sessao(t2, QDate(2026, 3, 12), QTime(14, 0), QTime(17, 30), QTime(0, 0));
    sessao(tg, QDate(2026, 3, 12), QTime(8, 0), QTime(9, 0), QTime(0, 0));
    feriado(empresa, QDate(2026, 3, 12), QStringLiteral("N"), QStringLiteral("Feriado Teste"));
    TfrmCalendarioVerTudo d(nullptr, QDate(2026, 3, 12));
    const auto* pagina = d.PaginaDe(QStringLiteral("Treinamento"));
    // The birthday page has a row as well, so this shows that trainings take precedence when the
    // window chooses its page.
    EXPECT_EQ(d.pgcEventos->currentWidget(), pagina->tab);
    EXPECT_EQ(d.pgcEventos->tabText(0), QStringLiteral("Treinamento [2]"));
    ASSERT_EQ(pagina->cds->recordCount(), 2);
    // "Atendimento" comes first although it starts at 14:00 and the other at 8:00, so the list is
    // not in order of time.
    pagina->cds->first();
    EXPECT_EQ(pagina->cds->value(QStringLiteral("Titulo")).toString(), QStringLiteral("Atendimento ao Cliente"));
    EXPECT_EQ(pagina->cds->value(QStringLiteral("TotalParticipantes")).toInt(), 0);
    // Times are compared as text of hours and minutes, without seconds.
    EXPECT_EQ(pagina->cds->value(QStringLiteral("Inicio")).toString(), QStringLiteral("14:00"));
    pagina->cds->next();
    EXPECT_EQ(pagina->cds->value(QStringLiteral("Titulo")).toString(), QStringLiteral("NR-35 Trabalho em Altura"));
    EXPECT_EQ(pagina->cds->value(QStringLiteral("TotalParticipantes")).toInt(), 2);
    EXPECT_EQ(pagina->cds->value(QStringLiteral("Termino")).toString(), QStringLiteral("12:00"));
    EXPECT_EQ(pagina->cds->value(QStringLiteral("Intervalo")).toString(), QStringLiteral("00:15"));
    // The holiday has no page: the pages count less than the cell's link.
    int soma = 0;
    for (const auto& p : d.Paginas())
        soma += p.cds->recordCount();
    // Two trainings and Ana's birthday; the holiday is on the same day but adds nothing.
    EXPECT_EQ(soma, 3);

    // The month calendar never shows trainings, but shows the holiday; its click says what it is.
    abre();
    const TfraCalendario* c = celula(QDate(2026, 3, 12));
    // The birthday and the holiday. The two trainings of the day are left out, which is why this
    // differs from the window's total of three.
    ASSERT_EQ(c->Eventos().size(), 2);
    EXPECT_EQ(c->Eventos()[1].Tipo, TipoEvento::Feriado);
    ASSERT_EQ(c->Tiles().size(), 2);
    EXPECT_EQ(c->Tiles()[1]->TextoNome(), QStringLiteral("Feriado Teste"));
    EXPECT_TRUE(c->Tiles()[1]->TextoSegundo().isEmpty());
    // Must exist before the click: it collects the messages so that the test can read them
    // afterwards.
    platform::ui::MensagemScript script;
    QTest::mouseClick(c->Tiles()[1], Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    // A carriage return alone separates the name from the note, so comparing with a line feed
    // would fail.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Feriado Teste\rObservação de Feriado Teste"));
}

// Follows two occurrences of the same day through the cell, the detail window and the day's list.
// They differ in each optional part: one is validated, has a reminder and a user linked to an
// employee; the other has none of these.
TEST_F(CalendarioFormTest, OcorrenciasNoCalendarioNoDetalheENaListaDoDia)
{
    const int saude = tipoOcorrencia(empresa, QStringLiteral("Saúde"));
    // Same type name as in the head company, so a lookup by name instead of id would mix the two.
    const int tipoGemeo = tipoOcorrencia(gemea, QStringLiteral("Saúde"));
    const int comApelido = usuario(empresa, QStringLiteral("Beatriz Lima"), pessoas.carla);
    // The user is called Beatriz but is linked to Carla's record, so seeing "Carlinha" proves that
    // the nickname of the linked employee wins over the user's name.
    db().execute(QStringLiteral("update Colaborador set Apelido = 'Carlinha' where ColaboradorID = :c"), {{"c", pessoas.carla}});
    // No linked employee, so the first word of the user's own name is shown: "Rafael" out of
    // "Rafael Souza Neto".
    const int semPessoa = usuario(empresa, QStringLiteral("Rafael Souza Neto"));
    const int atestado = ocorrencia(pessoas.ana, saude, QDate(2026, 3, 18), QStringLiteral("Atestado médico"), comApelido, true,
                                    QDate(2026, 3, 25), QStringLiteral("rh@kavelta.com.br"));
    const int atraso = ocorrencia(pessoas.bruno, saude, QDate(2026, 3, 18), QStringLiteral("Atraso"), semPessoa);   // branch
    ocorrencia(pessoasGemea.ana, tipoGemeo, QDate(2026, 3, 18), QStringLiteral("Da gêmea"));

    // The calendar of the head office: Ana's occurrence only.
    abre();
    const TfraCalendario* c = celula(QDate(2026, 3, 18));
    EXPECT_EQ(nomes(c), QStringList{QStringLiteral("Atestado médico")});
    ASSERT_EQ(c->Tiles().size(), 1);
    EXPECT_EQ(c->Tiles().first()->toolTip(), QStringLiteral("Clique para ver Detalhes da Ocorrência"));

    {
        TfrmCalendarioDetalheOcorrencia d(nullptr, atestado);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes da Ocorrência"));
        EXPECT_EQ(d.lblTitulo->text(), QStringLiteral("Atestado médico"));
        EXPECT_EQ(d.lblNome->text(), QStringLiteral("Ana Contratada"));
        EXPECT_EQ(d.lblTipo->text(), QStringLiteral("Saúde"));
        EXPECT_EQ(d.lblData->text(), QStringLiteral("18/03/2026"));
        EXPECT_EQ(d.lblResponsavel->text(), QStringLiteral("Carlinha"));
        EXPECT_TRUE(d.Validado);
        // isHidden and not isVisible: the window is never shown, so isVisible would be false for
        // each of its children, whether or not the panel was hidden on purpose.
        EXPECT_FALSE(d.pnAviso->isHidden());
        EXPECT_EQ(d.lblEmailAviso->text(), QStringLiteral("rh@kavelta.com.br"));
        EXPECT_EQ(d.lblDataAviso->text(), QStringLiteral("25/03/2026"));
        EXPECT_EQ(d.memObs->toPlainText(), QStringLiteral("Obs de Atestado médico"));
    }
    {
        TfrmCalendarioDetalheOcorrencia d(nullptr, atraso);
        EXPECT_EQ(d.lblResponsavel->text(), QStringLiteral("Rafael"));
        EXPECT_FALSE(d.Validado);
        EXPECT_TRUE(d.pnAviso->isHidden());   // no reminder
    }

    // The day's list: every person of the company, " - " without a reminder.
    TfrmCalendarioVerTudo dia(nullptr, QDate(2026, 3, 18));
    const auto* p = dia.PaginaDe(QStringLiteral("Ocorrências"));
    EXPECT_EQ(dia.pgcEventos->currentWidget(), p->tab);
    // Ana and Bruno; the branch counts here, unlike in the calendar cell, and the twin's
    // occurrence does not.
    ASSERT_EQ(p->cds->recordCount(), 2);
    p->cds->first();
    EXPECT_EQ(p->cds->value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana Contratada"));
    EXPECT_EQ(p->cds->value(QStringLiteral("calcResp")).toString(), QStringLiteral("Carlinha"));
    // This column holds the reminder date, the 25th, and not the day of the occurrence, the 18th.
    EXPECT_EQ(p->cds->value(QStringLiteral("calcData")).toString(), QStringLiteral("25/03/2026"));
    EXPECT_EQ(p->cds->value(QStringLiteral("TipoOcorrencia")).toString(), QStringLiteral("Saúde"));
    // The note shown belongs to the current row of the list, here the first.
    EXPECT_EQ(p->memObs->toPlainText(), QStringLiteral("Obs de Atestado médico"));
    p->cds->next();
    EXPECT_EQ(p->cds->value(QStringLiteral("Nome")).toString(), QStringLiteral("Bruno Recontratado"));
    EXPECT_EQ(p->cds->value(QStringLiteral("calcData")).toString(), QStringLiteral(" - "));
    EXPECT_EQ(p->cds->value(QStringLiteral("calcEmail")).toString(), QStringLiteral(" - "));
    EXPECT_EQ(p->cds->value(QStringLiteral("calcResp")).toString(), QStringLiteral("Rafael"));
    EXPECT_THROW(TfrmCalendarioDetalheOcorrencia(nullptr, ocorrencia(pessoasGemea.ana, tipoGemeo, QDate(2026, 3, 1), QStringLiteral("X"))),
                 std::exception);
}

} // namespace

namespace {

// The form keeps what it knows of people between month changes, so a change in the database shows
// only after Atualizar. The test changes a name and adds a person, then checks that moving between
// months does not bring the old data back.
TEST_F(CalendarioFormTest, AtualizarLeDeNovoAsPessoasQueOsMesesGuardam)
{
    cnh(pessoas.ana, QDate(2026, 3, 15));
    abre();
    EXPECT_EQ(nomes(celula(QDate(2026, 3, 15))), QStringList{QStringLiteral("Ana Contratada")});
    // Renamed, and another licence of a person hired meanwhile (Hugo's open period gets its
    // admission date): "Atualizar" shows both, and the months keep showing them.
    db().execute(QStringLiteral("update Colaborador set Nome = 'Ana Renomeada' where ColaboradorID = :c"), {{"c", pessoas.ana}});
    // The licence alone is not enough for Hugo to appear; the admission date set next makes him
    // count as hired.
    cnh(pessoas.hugo, QDate(2026, 3, 15));
    admissao(pessoas.hugo, QDate(2026, 3, 2));
    form->Atualizar();
    // A fatal check, so that first() below is not called on an empty list.
    ASSERT_EQ(nomes(celula(QDate(2026, 3, 15))).size(), 2);
    EXPECT_EQ(nomes(celula(QDate(2026, 3, 15))).first(), QStringLiteral("Ana Renomeada"));
    // Leaves the month and returns, so the cell is filled again from what the form kept after
    // Atualizar.
    form->ProximoMes();
    form->MesAnterior();
    EXPECT_EQ(celula(QDate(2026, 3, 15))->lblVerTudo->text(), QStringLiteral("Ver Tudo(2)"));
    EXPECT_EQ(nomes(celula(QDate(2026, 3, 15))).first(), QStringLiteral("Ana Renomeada"));
}

} // namespace

// A busy month as shown: every cell's count ("Ver Tudo(n)") and its tiles, in order, are those
// of the whole reading of its day, for the head office alone and for every branch; a cell made
// taller later shows the further tiles of its day.
TEST_F(CalendarioFormTest, MesCheioMostraAsContagensEOsPrimeirosTilesDaLeituraInteira)
{
    diasCheios();
    abre();
    // Reads the same days in full, straight from the loader, and compares each cell with that
    // reading. The form itself loads only the first events of a day plus a count, so the two
    // routes must agree. caso names the failing round.
    const auto confere = [&](const QList<int>& filiais, const char* caso) {
        FiltroEventos f;
        f.EmpresaID = empresa;
        f.Filiais = filiais;
        // The range is the whole grid and not the month, since the cells of the neighbouring
        // months show events too.
        f.Inicio = form->Dias().front()->MinhaData;
        f.Fim = form->Dias().back()->MinhaData;
        f.Tipos = todos();
        // The calendar leaves trainings out, so they must be missing from the reference as well.
        f.Tipos.remove(TipoEvento::Treinamento);
        const EventosPorDia inteiro = AgrupaPorDia(CarregaEventos(db(), f));
        // The comparison means something only if the busy day has more events than the form loads
        // at first. At the head office alone, eight people with a birthday, an anniversary, an
        // instalment and a departure already give 32.
        ASSERT_GT(inteiro.value(QDate(2026, 3, 12)).size(), form->PrimeirosPorDia()) << caso;
        for (TfraCalendario* c : form->Dias()) {
            const QList<EventoCalendario> dia = inteiro.value(c->MinhaData);
            // The total covers the whole day, including the events the cell has not loaded.
            EXPECT_EQ(c->Total(), dia.size()) << caso;
            if (!dia.isEmpty()) {
                EXPECT_EQ(c->lblVerTudo->text(), QStringLiteral("Ver Tudo(%1)").arg(dia.size())) << caso;
            }
            const QList<TfraCalendarioEvento*> tiles = c->Tiles();
            // A day with events shows at least one tile, and an empty day shows none.
            EXPECT_EQ(tiles.isEmpty(), dia.isEmpty()) << caso;
            for (int i = 0; i < tiles.size(); ++i) {
                const EventoCalendario& e = dia[i];
                // Position by position, so the short reading must sort exactly as the full one
                // does, accents and capitals included; a different order would put other people in
                // the first places.
                EXPECT_EQ(tiles[i]->TextoNome(), e.Tipo == TipoEvento::Emprestimo || e.Tipo == TipoEvento::Ocorrencia ? e.Titulo : e.Nome)
                    << caso << " " << c->MinhaData.toString(Qt::ISODate).toStdString() << " " << i;
                // Names and tiles must keep the same order here too, with real events of many
                // types.
                EXPECT_EQ(tiles[i]->objectName(), c->ListaObjetos()[i]) << caso;
            }
        }
    };
    confere({empresa}, "matriz");
    QList<FilialEscolhida> todas{{empresa, QStringLiteral("Kavelta Matriz")}, {filial, QStringLiteral("Kavelta Sul")}};
    form->RecebeFiliais(todas);
    form->Atualizar();
    // The branch people now fall between those of the head office, so the first tiles of the day
    // change and not just the count.
    confere({empresa, filial}, "matriz e filial");
    // Taller cells: more of the busy day's tiles, read again.
    const int antes = form->PrimeirosPorDia();
    // Tall enough for each of the six rows to hold more tiles than the form loaded per day before.
    form->resize(1280, 2400);
    QApplication::processEvents();
    // Runs the delayed work that follows a resize, where the form works out its new number of
    // events per day.
    form->tmrResizeTimer();
    EXPECT_GT(form->PrimeirosPorDia(), antes);
    // More tiles than the earlier limit per day can only come from a further reading: the cell did
    // not have those events before.
    EXPECT_GT(celula(QDate(2026, 3, 12))->Tiles().size(), antes);
    confere({empresa, filial}, "células altas");
}
