// "Importar Feriados" against the loopback SOAP server: the search of a year by Enter or
// "&Processar", the tick list and its buttons, the service's failures shown in Portuguese
// with the list kept, and the import of the ticked holidays skipping dates already taken,
// reached from the register's "&Buscar Feriados Oficiais".
#include "FeriadosTest.h"
#include "support/Ambiente.h"
#include "support/TestServices.h"

#include "core/feriados/ufrmFeriado.h"
#include "core/feriados/ufrmFeriadoWebServiceSeleciona.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using platform::ui::DataSetModel;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

class FeriadoWebServiceTest : public kvtest::FeriadosTest {
protected:
    void SetUp() override
    {
        FeriadosTest::SetUp();
        KV_REQUIRE_SERVICE("KV_TEST_HTTP");
        ambiente.define("KV_HOLIDAY_URL", (kvtest::service("KV_TEST_HTTP") + QStringLiteral("/soap/holiday")).toUtf8());
        ambiente.define("KV_HOLIDAY_USER", "feriados");
        ambiente.define("KV_HOLIDAY_PASSWORD", "s3nha-feriados");
        ambiente.define("KV_HOLIDAY_ALLOW_HTTP", "1");
    }

    void TearDown() override
    {
        delete dialogo.data();
        FeriadosTest::TearDown();
    }

    void abre()
    {
        dialogo = new TfrmFeriadoWebServiceSeleciona();
        dialogo->resize(700, 500);
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    }

    // Types the year and presses Enter, as a user searches.
    void busca(const QString& ano)
    {
        dialogo->edtAno->setFocus();
        dialogo->edtAno->selectAll();
        QTest::keyClick(dialogo->edtAno, Qt::Key_Backspace);
        QTest::keyClicks(dialogo->edtAno, ano);
        QTest::keyClick(dialogo->edtAno, Qt::Key_Return);
    }

    QStringList lista(const char* campo = "Feriado") const
    {
        QStringList out;
        const int f = dialogo->cdsF.fieldIndex(QString::fromLatin1(campo));
        for (int r = 0; r < dialogo->cdsF.recordCount(); ++r)
            out << dialogo->cdsF.displayText(r, f);
        return out;
    }

    QList<bool> marcas() const
    {
        QList<bool> out;
        const int f = dialogo->cdsF.fieldIndex(DataSetModel::tickField());
        for (int r = 0; r < dialogo->cdsF.recordCount(); ++r)
            out << dialogo->cdsF.value(r, f).toBool();
        return out;
    }

    bool botoesHabilitados() const
    {
        const bool todos = dialogo->btnSelecionarTodos->isEnabled();
        EXPECT_EQ(dialogo->btnRemoverSelecao->isEnabled(), todos);
        EXPECT_EQ(dialogo->btnImportar->isEnabled(), todos);
        return todos;
    }

    kvtest::Ambiente ambiente;
    QPointer<TfrmFeriadoWebServiceSeleciona> dialogo;
    QPointer<TfrmFeriado> form;
};

} // namespace

TEST_F(FeriadoWebServiceTest, SearchesAYearAndListsItsHolidaysTicked)
{
    abre();
    MensagemScript script;
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Importar Feriados"));
    EXPECT_FALSE(botoesHabilitados());

    // Nothing to search without a year; letters are not taken.
    dialogo->actProcessar->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar um ano de busca."));
    QTest::keyClicks(dialogo->edtAno, "2a02x7");
    EXPECT_EQ(dialogo->edtAno->text(), QStringLiteral("2027"));

    QTest::keyClick(dialogo->edtAno, Qt::Key_Return);
    EXPECT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(lista(), (QStringList{"Confraternização Universal", "Tiradentes"}));
    EXPECT_EQ(lista("Data"), (QStringList{"01/01/2027", "21/04/2027"}));
    EXPECT_EQ(marcas(), (QList<bool>{true, true}));
    EXPECT_EQ(dialogo->cdsF.recNo(), 1);
    EXPECT_EQ(dialogo->mmoDescricao->toPlainText(), QStringLiteral("Dia da Paz & do Ano Novo"));
    EXPECT_TRUE(botoesHabilitados());
    EXPECT_EQ(dialogo->grdFeriados->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Selecionado?"));

    // "&Remover Selecao" clears every box and keeps the current row; "&Selecionar Todos" ticks them again.
    dialogo->cdsF.moveTo(2);
    EXPECT_EQ(dialogo->mmoDescricao->toPlainText(), QStringLiteral("Homenagem a Tiradentes"));
    QTest::mouseClick(dialogo->btnRemoverSelecao, Qt::LeftButton);
    EXPECT_EQ(marcas(), (QList<bool>{false, false}));
    EXPECT_EQ(dialogo->cdsF.recNo(), 2);
    QTest::mouseClick(dialogo->btnSelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(marcas(), (QList<bool>{true, true}));
    EXPECT_EQ(dialogo->cdsF.recNo(), 2);

    // Another year shows only its own; a year without holidays empties the list.
    busca(QStringLiteral("2025"));
    EXPECT_EQ(lista("Data"), (QStringList{"01/01/2025", "21/04/2025"}));
    busca(QStringLiteral("1900"));
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_FALSE(botoesHabilitados());
    EXPECT_EQ(dialogo->mmoDescricao->toPlainText(), QString());
    EXPECT_EQ(script.mostradas().size(), 1);
}

TEST_F(FeriadoWebServiceTest, FailuresAreShownAndTheListKeepsWhatItHad)
{
    abre();
    MensagemScript script;
    busca(QStringLiteral("2027"));
    ASSERT_EQ(lista().size(), 2);

    const struct {
        QString ano;
        QString trecho;
    } casos[] = {
        {QStringLiteral("1998"), QStringLiteral("Serviço temporariamente indisponível")},
        {QStringLiteral("1997"), QStringLiteral("respondeu num formato inesperado")},
        {QStringLiteral("1996"), QStringLiteral("faltou o resultado da operação GetNationalHolidays")},
        {QStringLiteral("99999999999"), QStringLiteral("Ano de busca inválido")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano.toStdString());
        script.limpa();
        busca(c.ano);
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(script.ultima().icone, Icone::Erro);
        EXPECT_TRUE(script.ultima().texto.contains(c.trecho)) << script.ultima().texto.toStdString();
        EXPECT_EQ(lista("Data"), (QStringList{"01/01/2027", "21/04/2027"}));
        EXPECT_TRUE(botoesHabilitados());
    }

    // A refused password and a missing address too.
    ambiente.define("KV_HOLIDAY_PASSWORD", "errada");
    script.limpa();
    busca(QStringLiteral("2026"));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_TRUE(script.ultima().texto.contains(QStringLiteral("recusou o usuário ou a senha"))) << script.ultima().texto.toStdString();
    ambiente.define("KV_HOLIDAY_URL", "");
    script.limpa();
    busca(QStringLiteral("2026"));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_TRUE(script.ultima().texto.contains(QStringLiteral("não está configurado"))) << script.ultima().texto.toStdString();
    EXPECT_EQ(lista().size(), 2);
}

TEST_F(FeriadoWebServiceTest, ImportsTheTickedHolidaysAsNationalSkippingTakenDates)
{
    feriado(empresa, QStringLiteral("Natal já cadastrado"), QDate(2027, 12, 25), QStringLiteral("M"), mg, bh);
    feriado(gemea, QStringLiteral("Ano Novo da Gêmea"), QDate(2027, 1, 1), QStringLiteral("N"));
    abre();
    MensagemScript script;
    busca(QStringLiteral("2027"));
    ASSERT_EQ(lista().size(), 2);

    // Nothing ticked: nothing to import.
    QTest::mouseClick(dialogo->btnRemoverSelecao, Qt::LeftButton);
    QTest::mouseClick(dialogo->btnImportar, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum feriado selecionado para importar."));
    EXPECT_EQ(total(empresa), 1);
    EXPECT_TRUE(dialogo->isVisible());

    // Only New Year's Day, ticked by a click on its box.
    platform::ui::Grid* grade = dialogo->grdFeriados;
    const QPoint caixa = grade->visualRect(grade->model()->index(0, 0)).topLeft() + QPoint(16, 7);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, caixa);
    ASSERT_EQ(marcas(), (QList<bool>{true, false}));
    QTest::mouseClick(dialogo->btnImportar, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("1 feriado(s) importado(s) como feriado(s) nacional(is)."));
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(dialogo->Importados(), 1);
    EXPECT_EQ(linhas(empresa, 2027),
              (QList<Linha>{{QStringLiteral("Confraternização Universal"), QDate(2027, 1, 1), 2027, QStringLiteral("N"), 0, 0,
                             QStringLiteral("Dia da Paz & do Ano Novo")},
                            {QStringLiteral("Natal já cadastrado"), QDate(2027, 12, 25), 2027, QStringLiteral("M"), mg, bh, {}}}));

    // From the register: everything ticked, New Year's Day already there.
    form = new TfrmFeriado();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->edtAno->setValue(2027);
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<TfrmFeriadoWebServiceSeleciona*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        dialogo = d;
        busca(QStringLiteral("2027"));
        QTest::mouseClick(d->btnImportar, Qt::LeftButton);
    });
    form->actBuscarFeriados->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("1 feriado(s) importado(s) como feriado(s) nacional(is).\r\r"
                                                    "1 feriado(s) não importado(s): já existe feriado cadastrado nessa data."));
    QStringList nomes;
    const int f = form->cdsF.fieldIndex(QStringLiteral("Feriado"));
    for (int r = 0; r < form->cdsF.recordCount(); ++r)
        nomes << form->cdsF.value(r, f).toString();
    EXPECT_EQ(nomes, (QStringList{"Confraternização Universal", "Tiradentes", "Natal já cadastrado"}));
    EXPECT_EQ(total(gemea), 1);
    delete form.data();
}

// A service that does not answer (1994 takes 30 s): the search shows its progress with
// "Cancelar", which ends the wait at once and keeps the list shown; the dialog goes on.
TEST_F(FeriadoWebServiceTest, ASlowSearchShowsProgressAndCancelarEndsItAtOnce)
{
    abre();
    MensagemScript script;
    busca(QStringLiteral("2027"));
    ASSERT_EQ(lista(), (QStringList{"Confraternização Universal", "Tiradentes"}));
    QString rotulo;
    bool cancelou = false;
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* progresso = dialogo->findChild<QProgressDialog*>(QStringLiteral("dlgBuscaFeriados"));
        if (cancelou || !progresso || !progresso->isVisible())
            return;
        rotulo = progresso->labelText();
        auto* botao = progresso->findChild<QPushButton*>();
        if (botao && botao->text() == QStringLiteral("Cancelar")) {
            cancelou = true;
            QTest::mouseClick(botao, Qt::LeftButton);
        }
    });
    vigia.start();
    QElapsedTimer relogio;
    relogio.start();
    busca(QStringLiteral("1994"));
    const qint64 levou = relogio.elapsed();
    EXPECT_TRUE(cancelou);
    EXPECT_EQ(rotulo, QStringLiteral("Buscando os feriados oficiais de 1994..."));
    EXPECT_LT(levou, 15000) << "the wait went on after Cancelar";
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    EXPECT_EQ(lista("Data"), (QStringList{"01/01/2027", "21/04/2027"}));
    // The dialog is usable at once.
    busca(QStringLiteral("2025"));
    EXPECT_EQ(lista("Data"), (QStringList{"01/01/2025", "21/04/2025"}));
}
