// Time-clock codes from a time clock's file: what a line gives (a table of hostile files),
// how a row finds its person, the batch written in one transaction for the session company
// only, and the form as a user meets it (reading, filters, binding by hand with its
// question, saving refused and confirmed).
#include "support/Colaboradores.h"

#include "employees/registro/importacao/uCodigoPonto.h"
#include "employees/registro/importacao/ufrmImportarColaboradores.h"
#include "platform/Error.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using kvtest::ColaboradoresTest;
using platform::ui::MensagemScript;

namespace {

// Tests the time-clock import at three levels: reading a file into rows, matching and writing them
// against the database, and the form that joins both. The fixtures build on each other: the second
// gives two people known codes, the third adds the form and a folder for its files. In the form
// tests, bytes go through grava() to disk, the import button reads and matches them, and linhas()
// shows the outcome. Codes reach the Colaborador table only on saving, and codigo() reads them
// back from there.
QString grava(const QTemporaryDir& dir, const QByteArray& bytes)
{
    // Counts across calls, so a second file in the same folder gets a new name and does not
    // overwrite the first.
    static int n = 0;
    const QString caminho = dir.filePath(QStringLiteral("ponto%1.txt").arg(++n));
    QFile f(caminho);
    // Opened without text mode, so line ends and zero bytes reach the disk exactly as the case
    // gives them. The file is closed when f goes out of scope, before the caller reads it.
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
}

QStringList linhasLidas(const std::vector<codigoponto::LinhaArquivo>& linhas)
{
    QStringList out;
    // The code and the name are filled in by one arg() call, so a "%1" inside a code would stay
    // plain text. The line number counts skipped lines too: after a line without a semicolon, the
    // next is still number 2.
    for (const auto& l : linhas)
        out << QStringLiteral("%1|%2|%3").arg(l.Linha).arg(l.Codigo, l.Nome);
    return out;
}

} // namespace

// Runs one table of files through LeArquivo(). A line without a semicolon, or with nothing before
// or after it, is dropped silently. A code over 15 characters, binary content or too large a file
// refuses the whole file, so the two good lines before the 16-character code are not returned
// either.
TEST(CodigoPontoArquivo, EveryKindOfLineGivesItsRowOrARefusal)
{
    QTemporaryDir dir;
    // The repeated line has 9 bytes, and the division rounds down, so one more copy always passes
    // the limit. With a limit of 100 it would be 100 / 9 + 1 = 12 copies, or 108 bytes.
    const QByteArray enorme = QByteArray("0001;Ana\n").repeated(int(codigoponto::TamanhoMaximoArquivo / 9 + 1));
    // The binary case passes its length, 9, because a plain literal would end at its first zero
    // byte. A name of blanks differs from an empty one: "0042;   " keeps its row with an empty
    // name, "0042;" gives none.
    const struct {
        const char* caso;
        QByteArray bytes;
        QStringList linhas;   // "line|code|name"
        const char* recusa;   // part of the refusal, or null
    } casos[] = {
        {"plain", "0042;Ana Maria Souza\n", {"1|0042|Ana Maria Souza"}, nullptr},
        {"no semicolon", "0042 Ana Souza\n0043;Bruno\n", {"2|0043|Bruno"}, nullptr},
        {"empty name", "0042;\n", {}, nullptr},
        {"empty code", ";Ana\n", {}, nullptr},
        {"blank name kept but trimmed", "0042;   \n", {"1|0042|"}, nullptr},
        {"extra semicolons dropped", "0042;Ana;Souza;\n", {"1|0042|AnaSouza"}, nullptr},
        {"code kept as written", " 42 ;  Ana  \n", {"1| 42 |Ana"}, nullptr},
        {"Windows-1252 accents", "0007;Jo\xe3o Ara\xfajo\n", {"1|0007|João Araújo"}, nullptr},
        {"no final line end", "0001;Ana\n0002;Bruno", {"1|0001|Ana", "2|0002|Bruno"}, nullptr},
        {"CR LF", "0001;Ana\r\n0002;Bruno\r\n", {"1|0001|Ana", "2|0002|Bruno"}, nullptr},
        {"empty file", "", {}, nullptr},
        {"15 characters", "123456789012345;Ana\n", {"1|123456789012345|Ana"}, nullptr},
        {"16 characters", "1;Ana\n2;Bruno\n1234567890123456;Carla\n", {},
         "Linha 3 do arquivo: o código do ponto \"1234567890123456\" tem mais de 15 caracteres."},
        {"binary", QByteArray("PK\x03\x04\x00\x00;x\n", 9), {}, "não é um arquivo de texto"},
        {"huge", enorme, {}, "é grande demais"},
    };
    for (const auto& c : casos) {
        // Names the case in a failure message, since the checks below are shared by the whole
        // table.
        SCOPED_TRACE(c.caso);
        const QString caminho = grava(dir, c.bytes);
        if (c.recusa) {
            try {
                codigoponto::LeArquivo(caminho);
                // Reached only when LeArquivo() returned instead of throwing.
                ADD_FAILURE() << "not refused";
            } catch (const platform::Error& e) {
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.recusa))) << e.message().toStdString();
            }
        } else {
            EXPECT_EQ(linhasLidas(codigoponto::LeArquivo(caminho)), c.linhas);
        }
    }
    // A path that does not exist is reported with the same error type as a refused file.
    EXPECT_THROW(codigoponto::LeArquivo(dir.filePath(QStringLiteral("nao-existe.txt"))), platform::Error);
}

// Gives Carla of the session company the code 0100 and the twin's Bruno the code 0200. The first
// can be matched or must survive a batch; the second must not be found from the session company.
class CodigoPonto : public ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        db().execute(QStringLiteral("update Colaborador set CodigoPonto = '0100' where ColaboradorID = :c"), {{"c", pessoas.carla}});
        db().execute(QStringLiteral("update Colaborador set CodigoPonto = '0200' where ColaboradorID = :c"), {{"c", pessoasGemea.bruno}});
    }

    QString codigo(int pessoa)
    {
        // A person without a code gives an empty string here, also when the column is null, so the
        // tests can check with isEmpty().
        return db().scalar(QStringLiteral("select CodigoPonto from Colaborador where ColaboradorID = :c"), {{"c", pessoa}}).toString();
    }
};

TEST_F(CodigoPonto, ARowFindsItsPersonByCodeThenByNameAsPlainText)
{
    // This local list hides the fixture's pessoas for the rest of the test. Its order matters,
    // because a partial name takes the first hit.
    const auto pessoas = codigoponto::CarregaPessoas(db(), empresa);
    QStringList nomes;
    for (const auto& p : pessoas)
        nomes << p.Nome;
    // Everybody of the company (candidates and the dismissed too), in Portuguese order; nobody of the twin.
    EXPECT_EQ(nomes, (QStringList{"Ana Contratada", "Bruno Recontratado", "Carla Demitida", "Daniel Sem Admissão", "Eva Candidata",
                                  "Fábio Rejeitado", "Hugo Readmitindo", "Iara Outra Empresa"}));
    // Casa() returns an index into the list, negative when nobody fits; the lambda turns that into
    // a name or an empty string. The line number 1 is only a filler for the row.
    const auto casa = [&](const char* codigo, const char* nome) {
        const int i = codigoponto::Casa(pessoas, {1, QString::fromUtf8(codigo), QString::fromUtf8(nome)});
        return i < 0 ? QString() : pessoas[size_t(i)].Nome;
    };
    EXPECT_EQ(casa("0100", "Alguém"), QStringLiteral("Carla Demitida"));          // the code first
    EXPECT_EQ(casa("0200", "Ninguém"), QString());                                // the twin's code is no match
    EXPECT_EQ(casa("9999", "ana contratada"), QStringLiteral("Ana Contratada"));  // letter case ignored
    // "Re" is also found in "Fábio Rejeitado" and "Hugo Readmitindo"; Bruno wins because he comes
    // first in the list.
    EXPECT_EQ(casa("9999", "Re"), QStringLiteral("Bruno Recontratado"));          // part of a name: the first by name
    EXPECT_EQ(casa("9999", "Admissão"), QStringLiteral("Daniel Sem Admissão"));
    EXPECT_EQ(casa("9999", ""), QString());                                       // no name: nobody
    // Read as an SQL pattern, "%" would fit everybody and "Ana_" would fit the start of "Ana
    // Contratada". Both must find nobody.
    EXPECT_EQ(casa("9999", "%"), QString());                                      // not a pattern
    EXPECT_EQ(casa("9999", "Ana_"), QString());
    EXPECT_EQ(casa("9999", "Zé"), QString());
}

TEST_F(CodigoPonto, CodesAreWrittenTogetherForTheCompanysPeopleOnly)
{
    // Ana appears twice on purpose, with 0001 and then 0003, to fix which entry counts when a file
    // repeats a person.
    codigoponto::Grava(db(), empresa, {{pessoas.ana, QStringLiteral("0001")}, {pessoas.bruno, QStringLiteral("0002")},
                                       {pessoas.ana, QStringLiteral("0003")}});
    EXPECT_EQ(codigo(pessoas.ana), QStringLiteral("0003"));   // the later line wins
    EXPECT_EQ(codigo(pessoas.bruno), QStringLiteral("0002"));
    EXPECT_EQ(codigo(pessoas.carla), QStringLiteral("0100")); // not in the file: kept

    // A person of the twin company refuses the whole batch.
    EXPECT_THROW(codigoponto::Grava(db(), empresa, {{pessoas.carla, QStringLiteral("7777")}, {pessoasGemea.ana, QStringLiteral("8888")}}),
                 platform::Error);
    EXPECT_EQ(codigo(pessoas.carla), QStringLiteral("0100"));
    EXPECT_TRUE(codigo(pessoasGemea.ana).isEmpty());
    // So does a code too long for the column.
    EXPECT_THROW(codigoponto::Grava(db(), empresa, {{pessoas.carla, QStringLiteral("1234567890123456")}}), platform::Error);
    EXPECT_EQ(codigo(pessoas.carla), QStringLiteral("0100"));
}

// Adds the form to the known codes. Call abre() first, then le() to bring in rows; linhas() reads
// the imported grid as currently filtered.
class ImportarColaboradores : public CodigoPonto {
protected:
    void abre()
    {
        form = std::make_unique<TfrmImportarColaboradores>();
        form->resize(1180, 640);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void le(const QByteArray& bytes)
    {
        const QString caminho = grava(dir, bytes);
        // Replaces the form's file choice, so the import button gets a path without a dialog. The
        // path is captured by copy because the form keeps the function after le() has returned.
        form->EscolheArquivo = [caminho](QWidget*) { return caminho; };
        QTest::mouseClick(form->btnImportar, Qt::LeftButton);
    }
    QStringList linhas()
    {
        // Each row reads "code|name in the file|person matched|status"; a pending row has an empty
        // third part.
        QStringList out;
        const auto* m = form->grdImportados->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(m->index(r, 0).data().toString(), m->index(r, 1).data().toString(), m->index(r, 2).data().toString(),
                            m->index(r, 3).data().toString());
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<TfrmImportarColaboradores> form;
};

TEST_F(ImportarColaboradores, ReadingAFileMatchesItsRowsAndTheFiltersShowThem)
{
    MensagemScript script;
    abre();
    // The hired people on the right, with their branch.
    ASSERT_EQ(form->cdsC.recordCount(), 2);
    EXPECT_EQ(form->grdColaboradores->model()->index(0, 1).data().toString(), QStringLiteral("Kavelta Matriz"));
    EXPECT_EQ(form->grdColaboradores->model()->index(1, 1).data().toString(), QStringLiteral("Kavelta Sul"));

    // One row for each outcome: found by code, found by name in another letter case, not found,
    // and a blank name that matches nobody but stays as pending.
    le("0100;Carla\n0500;ana contratada\n0600;Desconhecido\n0700;   \n");
    EXPECT_EQ(linhas(), (QStringList{"0100|Carla|Carla Demitida|Vinculado", "0500|ana contratada|Ana Contratada|Vinculado",
                                     "0600|Desconhecido||Pendente", "0700|||Pendente"}));
    // Row 0 is matched and row 2 pending, so the two statuses are told apart by colour as well as
    // by text.
    const QColor verde = form->grdImportados->model()->index(0, 3).data(Qt::BackgroundRole).value<QColor>();
    const QColor rosa = form->grdImportados->model()->index(2, 3).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(verde, QColor(0x33, 0xFF, 0x99));
    EXPECT_EQ(rosa, QColor(0xFA, 0x78, 0x83));

    form->rbPendentes->click();
    EXPECT_EQ(linhas().size(), 2);
    form->rbVinculados->click();
    EXPECT_EQ(linhas(), (QStringList{"0100|Carla|Carla Demitida|Vinculado", "0500|ana contratada|Ana Contratada|Vinculado"}));
    form->rbAmbos->click();
    EXPECT_EQ(linhas().size(), 4);

    // A refused file is named and leaves no rows.
    le("1234567890123456;Ana\n");
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_TRUE(script.ultima().texto.contains(QStringLiteral("Linha 1 do arquivo")));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(script.mostradas().size() == 1);
}

TEST_F(ImportarColaboradores, BindingByHandAsksBeforeReplacingAMatch)
{
    MensagemScript script;
    abre();
    // Two different messages are expected: one before any file was read, the other after reading
    // an empty file, which is accepted but gives no rows.
    QTest::mouseClick(form->btnAmarrar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessario importar os colaboradores primeiro."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, platform::ui::Icone::Informacao);
    le("");
    QTest::mouseClick(form->btnAmarrar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum colaborador para realizar o vinculo."));

    le("0600;Desconhecido\n0100;Carla\n");
    // A pending row takes the person chosen on the right at once.
    form->cdsCC.first();
    ASSERT_TRUE(form->cdsC.locate(QStringLiteral("Nome"), QStringLiteral("Bruno Recontratado")));
    // Clears the earlier messages, so the empty script after the click shows that a pending row is
    // bound without a question.
    script.limpa();
    QTest::mouseClick(form->btnAmarrar, Qt::LeftButton);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(linhas().first(), QStringLiteral("0600|Desconhecido|Bruno Recontratado|Vinculado"));
    // A matched row asks; No keeps it, Yes replaces it.
    form->cdsCC.last();
    // No answer was set, and the row stays with Carla, so the script's reply counts as No until
    // responde(true) changes it.
    QTest::mouseClick(form->btnAmarrar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Esse colaborador ja tem uma referência.\r\rDeseja substituir?"));
    EXPECT_EQ(linhas().last(), QStringLiteral("0100|Carla|Carla Demitida|Vinculado"));
    script.responde(true);
    QTest::mouseClick(form->btnAmarrar, Qt::LeftButton);
    EXPECT_EQ(linhas().last(), QStringLiteral("0100|Carla|Bruno Recontratado|Vinculado"));

    // The search of the right-hand list takes the text literally.
    QTest::keyClicks(form->edtBusca, "ana");
    EXPECT_EQ(form->cdsC.recordCount(), 1);
    EXPECT_TRUE(form->btnLimparFiltro->isEnabled());
    QTest::mouseClick(form->btnLimparFiltro, Qt::LeftButton);
    EXPECT_EQ(form->cdsC.recordCount(), 2);
    EXPECT_FALSE(form->btnLimparFiltro->isEnabled());
}

TEST_F(ImportarColaboradores, SavingWithPendingRowsAsksAndThenWritesEveryBoundCode)
{
    MensagemScript script;
    abre();
    // Two rows match, "Bruno" as part of "Bruno Recontratado", and 0600 stays pending, which is
    // what makes saving ask.
    le("0001;Ana Contratada\n0600;Desconhecido\n0002;Bruno\n");
    // From here on the grid shows only the 0600 row, so the codes for Ana and Bruno must be saved
    // from rows the user cannot see.
    form->rbPendentes->click();
    // No keeps the form open and writes nothing.
    QTest::mouseClick(form->btnSalvar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Alguns colaboradores ainda estão sem vinculo.\r\rDeseja continuar?"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(codigo(pessoas.ana).isEmpty());
    // Yes writes the bound rows, also those the filter hides, and closes.
    script.responde(true);
    QTest::mouseClick(form->btnSalvar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Importação realizada com sucesso."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(codigo(pessoas.ana), QStringLiteral("0001"));
    EXPECT_EQ(codigo(pessoas.bruno), QStringLiteral("0002"));
    // Carla is not in the file, so her earlier code has to survive the import.
    EXPECT_EQ(codigo(pessoas.carla), QStringLiteral("0100"));
    EXPECT_TRUE(codigo(pessoasGemea.ana).isEmpty());
}
