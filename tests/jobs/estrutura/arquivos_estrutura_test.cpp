// Job-structure content through files and the family duplicate, as a user meets them in the
// editor: functions and responsibilities exported to text and imported back (Windows-1252,
// CR LF, the closing "Fim"), one import as one transaction, the workbook of a function, and
// "Duplicar Família" from the catalogue source. The twin company mirrors the session's rows.
#include "Ocupacao.h"

#include "jobs/ExportarCargosFuncoes.h"
#include "jobs/estrutura/uArquivosEstrutura.h"
#include "jobs/estrutura/paginas/uComandosArquivoFuncoes.h"
#include "jobs/estrutura/uDuplicaFamilia.h"
#include "jobs/estrutura/paginas/ufraOcupacaoFuncoes.h"
#include "platform/Error.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Mensagem.h"
#include "support/Planilha.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using kvtest::clicaAba;
using kvtest::coluna;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a missing
// export shows up as a failed comparison with the expected bytes and not as an error here.
QByteArray bytes(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing truncates, so a test can overwrite an earlier export or reuse one file for
// several cases. The local QFile closes on return, which flushes the content before an import
// reads it. A failed ASSERT leaves only this helper; the calling test goes on.
void grava(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

// Gives the session company one family with four functions and one with none, and replaces the
// file dialog by a callback. A test sets resposta to the path the "user" picks, triggers an action
// of the page and then checks pedidos, the file and the database. The page is reached through
// abre(), which must run before pagina is used.
class ArquivosEstrutura : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        // The base comes first: it provides the database, the two company ids and the twin's
        // family that is looked up further down.
        OcupacaoTest::SetUp();
        // The accents and blanks in this name matter: the tests check how they are turned into
        // part of a proposed file name.
        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração e Finanças"));
        // Empty only of functions: it still gets a title below.
        vazia = familia(empresa, QStringLiteral("VAZ"), QStringLiteral("Família vazia"));
        titulo(empresa, adm, QStringLiteral("1"), QStringLiteral("Analista"));
        titulo(empresa, vazia, QStringLiteral("2"), QStringLiteral("Auxiliar"));
        // With "Compras" these make the four functions the tests count. The leading blanks of the
        // last name must survive export and import, and they put it first in the list.
        for (const QString& nome : {QStringLiteral("Contabilidade"), QStringLiteral("Gestão de Ações"),
                                    QStringLiteral("  Recepção e triagem")})
            funcao(empresa, adm, nome);
        // The one function with responsibilities, so its id is kept for the tests that select it.
        compras = funcao(empresa, adm, QStringLiteral("Compras"));
        for (const QString& t : {QStringLiteral("Cotar preços"), QStringLiteral("Negociar contratos"),
                                 QStringLiteral("Emitir pedidos")})
            atividade(compras, t);
        // The literal 2 is the twin's company id, as 1 is the session's in the SQL of the tests.
        // The base fixture has written exactly one family for the twin, so the query has a single
        // answer.
        const qint64 fg = valor(QStringLiteral("select FamiliaID from Familia where EmpresaID = 2")).toLongLong();
        // A function of the same name in the twin, so that code picking a function by name alone
        // would reach the wrong company.
        atividade(funcao(gemea, fg, QStringLiteral("Compras")), QStringLiteral("Pedido da gêmea"));
        // Stands in for the file dialog. Each request is logged as "salvar|proposed name|filter"
        // or "abrir|proposed name|filter", and resposta is read at the time of the call, so a test
        // may change it between two actions. An empty resposta acts as a cancelled dialog.
        TComandosArquivoFuncoes::DefineEscolhaArquivo([this](QWidget*, bool salvar, const QString& proposto, const QString& filtro) {
            pedidos << QStringLiteral("%1|%2|%3").arg(salvar ? "salvar" : "abrir", proposto, filtro);
            return resposta;
        });
    }

    void TearDown() override
    {
        // The callback captures this fixture and is set through a static function, so it would
        // outlive the test and point at a destroyed object if it were not dropped here.
        TComandosArquivoFuncoes::DefineEscolhaArquivo({});
        OcupacaoTest::TearDown();
    }

    // With the default pai the parent column is null, which marks the function as the company's
    // own and not a copy of another row.
    qint64 funcao(int e, qint64 f, const QString& area, const QVariant& pai = {})
    {
        return db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                      {{"EmpresaID", e}, {"FamiliaID", f}, {"Area", area}, {"AreaAtividadeIDPai", pai}});
    }
    qint64 atividade(qint64 f, const QString& texto, const QVariant& pai = {})
    {
        return db().insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                                      {{"AreaAtividadeID", f}, {"Atividade", texto}, {"AtividadeIDPai", pai}});
    }
    // Reads the table directly, past the editor's dataset, and sorts by name so that the lists of
    // two families can be compared as a whole.
    QStringList funcoesDe(qint64 f)
    {
        QStringList out;
        for (const QSqlRecord& r : db().records(QStringLiteral("select Area from AreaAtividade where FamiliaID = :f order by Area"),
                                                {{"f", f}}))
            out << r.value(0).toString();
        return out;
    }

    // The editor on "Funções e Atribuições" of a family.
    std::unique_ptr<TfrmOcupacao> abre(qint64 familiaId)
    {
        auto f = std::make_unique<TfrmOcupacao>();
        // The window state is reset before resizing so that a maximised or full-screen state does
        // not override the size.
        f->setWindowState(Qt::WindowNoState);
        f->resize(1280, 720);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        // The family is selected while the list is showing; the detail tabs opened next then work
        // on it.
        EXPECT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), familiaId));
        clicaAba(f->pgcOcupacao, f->tabDetalhe);
        clicaAba(f->pgcDetalhe, f->tabFuncoes);
        // The pointer belongs to the form, so pagina is valid only while the caller keeps the
        // returned unique_ptr.
        pagina = f->findChild<TfraOcupacaoFuncoes*>();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(pagina);
        return f;
    }

    qint64 adm = 0, vazia = 0, compras = 0;
    // The path the file dialog callback returns; empty means cancelled.
    QString resposta;
    QStringList pedidos;
    TfraOcupacaoFuncoes* pagina = nullptr;
    // Removed with its files when the fixture is destroyed, so each test starts with an empty
    // folder.
    QTemporaryDir pasta;
};

// Round trip: the file written from one family is read into another through the same page object,
// then imported again and finally cancelled.
TEST_F(ArquivosEstrutura, FuncoesExportadasVoltamNumaFamiliaVaziaSemOFim)
{
    MensagemScript script;
    // Records what the export asks the system to open, so the answer to its question can be
    // checked.
    platform::sys::ShellOpenerScope abertos;
    auto f = abre(adm);
    resposta = pasta.filePath(QStringLiteral("funcoes.txt"));
    script.responde(true); // open the file
    ASSERT_TRUE(pagina->actExportarFuncoes->isEnabled());
    pagina->actExportarFuncoes->trigger();
    ASSERT_EQ(pedidos.size(), 1);
    // The family's part of the name loses its accents and gets underscores for blanks, while the
    // fixed prefix "Funções" keeps its own.
    EXPECT_EQ(pedidos[0], QStringLiteral("salvar|Funções_Administracao_e_Financas.txt|Arquivos de Texto (*.txt)"));
    // Windows-1252, CR LF, in the list's order, then "Fim".
    const QByteArray esperado = QByteArray("  Recep\xe7\xe3o e triagem\r\nCompras\r\nContabilidade\r\nGest\xe3o de A\xe7\xf5" "es\r\nFim\r\n");
    // The expected literal is split after \xf5 because a hex escape takes every hex digit that
    // follows, and the "e" of "es" would be read as one.
    EXPECT_EQ(bytes(resposta), esperado);
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Importação Realizada com sucesso!\r\rDeseja executar o arquivo?"));
    ASSERT_EQ(abertos.opened().size(), 1);
    EXPECT_EQ(abertos.opened().first().toLocalFile(), resposta);

    // Into the empty family: the same functions, leading blanks kept, no "Fim".
    clicaAba(f->pgcOcupacao, f->tabLista);
    // The form stays open, so pagina is still the same object and now has to follow the newly
    // selected family.
    ASSERT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), vazia));
    clicaAba(f->pgcOcupacao, f->tabDetalhe);
    clicaAba(f->pgcDetalhe, f->tabFuncoes);
    ASSERT_TRUE(pagina->cdsFuncao.isEmpty());
    // resposta still holds the exported file, which is therefore the one imported.
    pagina->actImportarFuncoes->trigger();
    EXPECT_EQ(pedidos.last(), QStringLiteral("abrir||Arquivos de texto (*.txt)"));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Importação Realizada com sucesso!"));
    EXPECT_EQ(funcoesDe(vazia), funcoesDe(adm));
    EXPECT_EQ(coluna(pagina->cdsFuncao, QStringLiteral("Area")).size(), 4);
    // Counts over both companies: the closing mark must not have become a function anywhere.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividade where Area = 'Fim'")), 0);
    // The new rows must carry the session's company as well as the family.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividade where FamiliaID = :f and EmpresaID = 1"), {{"f", vazia}}), 4);
    // A second import adds nothing.
    pagina->actImportarFuncoes->trigger();
    // All four names already exist in the family, so each line is skipped and the count stays at
    // 4.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividade where FamiliaID = :f"), {{"f", vazia}}), 4);
    // A cancelled dialog does nothing.
    resposta.clear();
    // The script keeps the messages already shown, so silence is proved by an unchanged count and
    // not by an empty list.
    const int mensagens = int(script.mostradas().size());
    pagina->actImportarFuncoes->trigger();
    EXPECT_EQ(script.mostradas().size(), mensagens);
}

TEST_F(ArquivosEstrutura, ResponsabilidadesPeloArquivoComASelecaoDaBusca)
{
    MensagemScript script;
    platform::sys::ShellOpenerScope abertos;
    auto f = abre(adm);
    ASSERT_TRUE(pagina->cdsFuncao.locate(QStringLiteral("AreaAtividadeID"), compras));
    clicaAba(pagina->pgcFuncoes, pagina->tabResponsabilidade);
    // Only what the search shows is written.
    pagina->edtBuscarAtividade->setText(QStringLiteral("o"));
    // "o" occurs in all three responsibilities, "co" only in "Cotar preços" and "Negociar
    // contratos". The match ignores case and may lie inside the text, and typing on must narrow
    // the earlier result.
    pagina->edtBuscarAtividade->setText(QStringLiteral("co"));
    resposta = pasta.filePath(QStringLiteral("resp.txt"));
    // Declines the question about opening the file, so nothing may reach the shell.
    script.responde(false);
    pagina->actExportarAtividades->trigger();
    // Takes the middle field of "salvar|name|filter": function first, then family.
    EXPECT_EQ(pedidos.last().section(QLatin1Char('|'), 1, 1), QStringLiteral("Responsabilidades_Compras_Administracao_e_Financas.txt"));
    EXPECT_EQ(bytes(resposta), QByteArray("Cotar pre\xe7os\r\nNegociar contratos\r\nFim\r\n"));
    EXPECT_TRUE(abertos.opened().isEmpty());

    // LF line ends, a blank line, a line that exists, a repeated line and a last line without "Fim".
    grava(resposta, QByteArray("Emitir pedidos\n   \nConferir notas\n\n  Avaliar fornecedores\nConferir notas\nPagar a tempo"));
    // The list compared below is what the dataset shows, so a search left in place would hide
    // rows.
    pagina->edtBuscarAtividade->clear();
    pagina->actImportarAtividades->trigger();
    // Three rows existed. The file adds "Conferir notas" once although it occurs twice, "  Avaliar
    // fornecedores" with its blanks, and "Pagar a tempo" although no line end follows it: 3 + 3 =
    // 6. The blank line and the existing "Emitir pedidos" add nothing.
    EXPECT_EQ(coluna(pagina->cdsAtividade, QStringLiteral("Atividade")),
              (QStringList{"  Avaliar fornecedores", "Conferir notas", "Cotar preços", "Emitir pedidos", "Negociar contratos",
                           "Pagar a tempo"}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Atividade where AreaAtividadeID = :f"), {{"f", compras}}), 6);
    // The twin's function has the same name, so this row shows that its list was not touched.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Atividade where Atividade = 'Pedido da gêmea'")), 1);
}

// Two good lines come before one of 501 characters that is refused; because the import is a single
// transaction, those two must disappear as well.
TEST_F(ArquivosEstrutura, UmaLinhaRecusadaDeixaAListaComoEstava)
{
    MensagemScript script;
    auto f = abre(adm);
    resposta = pasta.filePath(QStringLiteral("longa.txt"));
    grava(resposta, QByteArray("Tesouraria\r\nAuditoria\r\n") + QByteArray(501, 'x') + QByteArray("\r\nFim\r\n"));
    pagina->actImportarFuncoes->trigger();
    ASSERT_FALSE(script.vazio());
    EXPECT_TRUE(script.ultima().texto.contains(QStringLiteral("linha 3"))) << script.ultima().texto.toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividade where FamiliaID = :f"), {{"f", adm}}), 4);
    // The table has its four rows back, and the open page must agree and show no leftover of the
    // failed import.
    EXPECT_EQ(pagina->cdsFuncao.recordCount(), 4);
}

TEST_F(ArquivosEstrutura, LeituraDoArquivo)
{
    // The last line is taken unless it is the export's "Fim"; accents come from Windows-1252.
    const QString arquivo = pasta.filePath(QStringLiteral("a.txt"));
    struct Caso {
        QByteArray conteudo;
        QStringList linhas;
    };
    // "Fim" is dropped only as the last line, with or without a line end after it; as a first line
    // followed by "Dois" it is ordinary content. An empty file gives an empty list.
    const QList<Caso> casos = {
        {"Um\r\nDois\r\nFim\r\n", {"Um", "Dois"}},
        {"Um\r\nDois", {"Um", "Dois"}},
        {"Um\nFim", {"Um"}},
        {"Fim\r\nDois\r\n", {"Fim", "Dois"}},
        {"S\xe3o Jos\xe9\r\n", {"São José"}},
        {"", {}},
    };
    for (const Caso& c : casos) {
        grava(arquivo, c.conteudo);
        EXPECT_EQ(estrutura::LeListaTexto(arquivo), c.linhas) << c.conteudo.toStdString();
    }
    // Dots, slashes and the characters colon, asterisk and question mark are removed, so
    // "../etc/passwd" becomes "etcpasswd" and the result is a plain file name with no folder in
    // it.
    EXPECT_EQ(estrutura::NomeArquivoResponsabilidades(QStringLiteral("../etc/passwd"), QStringLiteral("A:B*C?")),
              QStringLiteral("Responsabilidades_etcpasswd_ABC.txt"));
}

TEST_F(ArquivosEstrutura, PlanilhaDaFuncao)
{
    MensagemScript script;
    platform::sys::ShellOpenerScope abertos;
    const qint64 grupo = db().insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                                {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Suprimentos")}});
    // Creates an item of the group and links it to "Compras". The type decides the sheet: "C" goes
    // to Conhecimentos, "H" to Habilidades.
    const auto item = [&](const QString& d, const char* tipo) {
        const qint64 g = db().insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                                                {{"EmpresaID", empresa}, {"GrupoCHAID", grupo}, {"Descricao", d},
                                                 {"Tipo", QString::fromLatin1(tipo)}});
        db().execute(QStringLiteral("insert into AreaAtividadeCHAGenerico (AreaAtividadeID, GenericoCHAID) values (:f, :g)"),
                     {{"f", compras}, {"g", g}});
    };
    // Inserted before "Logística" on purpose of order: the sheet must list the two alphabetically,
    // not as they were added.
    item(QStringLiteral("Negociação"), "C");
    item(QStringLiteral("Logística"), "C");
    item(QStringLiteral("Planilhas"), "H");
    auto f = abre(adm);
    ASSERT_TRUE(pagina->cdsFuncao.locate(QStringLiteral("AreaAtividadeID"), compras));
    // No extension is given; the export has to add .xlsx itself.
    resposta = pasta.filePath(QStringLiteral("compras"));
    ASSERT_TRUE(pagina->actExportarExcel->isEnabled());
    pagina->actExportarExcel->trigger();
    // Unlike the text export, this one asks nothing and opens the workbook directly.
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    const QString xlsx = resposta + QStringLiteral(".xlsx");
    EXPECT_EQ(kvtest::planilhasXlsx(xlsx), (QStringList{"Conhecimentos", "Habilidades", "Responsabilidades"}));
    const QList<QStringList> itens = {{"Logística", "Negociação"}, {"Planilhas"}, {"Cotar preços", "Emitir pedidos", "Negociar contratos"}};
    for (int p = 0; p < 3; ++p) {
        // The helper counts sheets from 1 while p starts at 0.
        const auto celulas = kvtest::celulasXlsx(xlsx, p + 1);
        EXPECT_EQ(celulas.value(QStringLiteral("A1")).valor, QStringLiteral("Função: Compras"));
        QStringList lidos;
        // Row 1 is the heading, so items start at A2. Reading stops at the first missing cell, so
        // a gap between rows would shorten the list and fail the comparison.
        for (int r = 2; celulas.contains(QStringLiteral("A%1").arg(r)); ++r)
            lidos << celulas.value(QStringLiteral("A%1").arg(r)).valor;
        EXPECT_EQ(lidos, itens[p]) << p;
    }
    // A1 bold, 14 pt, thin border.
    const QString estilos = kvtest::membroXlsx(xlsx, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(estilos.contains(QStringLiteral("<sz val=\"14\"/>")));
    EXPECT_TRUE(estilos.contains(QStringLiteral("<left style=\"thin\">")));
    ASSERT_EQ(abertos.opened().size(), 1);
    EXPECT_EQ(abertos.opened().first().toLocalFile(), xlsx);
}

// Builds a catalogue family that belongs to no company, the session company's copy of it under
// another name, and a family the company made itself. The tests duplicate the copy and expect the
// content to come from the catalogue, then try the families that must be refused.
class DuplicaFamiliaTest : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        OcupacaoTest::SetUp();
        // The catalogue family with a title, a level, a function and its responsibilities.
        catalogo = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                          {{"Codigo", "CAT"}, {"Familia", QStringLiteral("Vidraçaria")}, {"Matriz", 1}});
        // As with the family, EmpresaID is left out: catalogue rows have no company, which sets
        // them apart from the rows a duplicate must own.
        const qint64 t = db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                                {{"FamiliaID", catalogo}, {"Codigo", "1"}, {"Titulo", "Vidraceiro"}, {"Ocultar", 0}});
        db().execute(QStringLiteral("insert into TituloPlanoCarreira (TituloID, Titulo, Ordem, SalarioInicio) values (:t, 'Nível 1', 1, 2000)"),
                     {{"t", t}});
        const qint64 fn = db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                                 {{"FamiliaID", catalogo}, {"Area", QStringLiteral("Instalação")}});
        for (const char* r : {"Assentar o vidro", "Vedar com selante"})
            db().execute(QStringLiteral("insert into Atividade (AreaAtividadeID, Atividade) values (:f, :a)"),
                         {{"f", fn}, {"a", QString::fromUtf8(r)}});
        // The company's copy, renamed by the company; and a family of its own.
        copia = ExportarCargosFuncoes(db(), catalogo, empresa, true);
        // The new name differs from the catalogue's, so the name of a duplicate tells which of the
        // two it was made from. FamiliaIDPai is the link that leads from the copy back to its
        // source.
        db().execute(QStringLiteral("update Familia set Familia = 'Minha vidraçaria', FamiliaIDPai = :c where FamiliaID = :f"),
                     {{"c", catalogo}, {"f", copia}});
        // Has no FamiliaIDPai, hence no catalogue source to duplicate from.
        propria = familia(empresa, QStringLiteral("PRO"), QStringLiteral("Própria"));
    }

    qint64 catalogo = 0, copia = 0, propria = 0;
};

TEST_F(DuplicaFamiliaTest, CopiaNovaDoCatalogoEditavelENomeada)
{
    MensagemScript script;
    // A newer family of the twin is never taken for the copy.
    const qint64 daGemea = familia(gemea, QStringLiteral("NOVA"), QStringLiteral("Da gêmea"), 0, catalogo);
    // The form is opened here and left on the list, because abreEditor would go to the detail and
    // select a title.
    auto f = std::make_unique<TfrmOcupacao>();
    f->setWindowState(Qt::WindowNoState);
    f->resize(1280, 720);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    ASSERT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), propria));
    EXPECT_FALSE(f->actDuplicarFamilia->isEnabled()); // the company's own family
    ASSERT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), copia));
    ASSERT_TRUE(f->actDuplicarFamilia->isEnabled());
    // Moves to the detail so that the check after the trigger can show that the command goes back
    // to the list.
    clicaAba(f->pgcOcupacao, f->tabDetalhe);

    // First pass: the user says no, and the company keeps its two families, the copy and its own.
    script.responde(false);
    f->actDuplicarFamilia->trigger();
    EXPECT_EQ(f->pgcOcupacao->currentWidget(), f->tabLista);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Deseja duplicar a família selecionada?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Familia where EmpresaID = 1")), 2);

    script.responde(true);
    f->actDuplicarFamilia->trigger();
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Duplicação realizada com sucesso."));
    const auto nova = db().records(QStringLiteral("select FamiliaID, flag_Exibir, FamiliaIDPai, Matriz from Familia "
                                                  "where EmpresaID = 1 and Familia = :n"),
                                   {{"n", QStringLiteral("Vidraçaria (Novo*)")}});
    // Fatal, since the lines below index the first record.
    ASSERT_EQ(nova.size(), 1);
    const qint64 id = nova[0].value(0).toLongLong();
    EXPECT_EQ(nova[0].value(1).toInt(), 1);
    // The parent is the catalogue family, not the copy that was selected, so the duplicate does
    // not depend on the copy.
    EXPECT_EQ(nova[0].value(2).toLongLong(), catalogo);
    EXPECT_EQ(nova[0].value(3).toInt(), 0);
    // Its rows are the company's own: editable.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Titulo where FamiliaID = :f and EmpresaID = 1 and TituloIDPai is null"), {{"f", id}}), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividade where FamiliaID = :f and EmpresaID = 1 "
                                   "and AreaAtividadeIDPai is null"), {{"f", id}}), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Atividade a inner join AreaAtividade f on f.AreaAtividadeID = a.AreaAtividadeID "
                                   "where f.FamiliaID = :f and a.AtividadeIDPai is null"), {{"f", id}}), 2);
    // The level has no family column and is reached through its title.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloPlanoCarreira n inner join Titulo t on t.TituloID = n.TituloID "
                                   "where t.FamiliaID = :f"), {{"f", id}}), 1);
    // The editor lists it, the selected family stays, the twin's family is untouched.
    EXPECT_TRUE(coluna(f->cdsFamilia, QStringLiteral("Familia")).contains(QStringLiteral("Vidraçaria (Novo*)")));
    // The reload that brings in the new family must not move the selection.
    EXPECT_EQ(f->FamiliaID(), copia);
    EXPECT_EQ(valor(QStringLiteral("select Familia from Familia where FamiliaID = :f"), {{"f", daGemea}}).toString(),
              QStringLiteral("Da gêmea"));
    // The duplicate can itself be duplicated.
    ASSERT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), id));
    // Possible because the duplicate carries the catalogue family as its parent, as the first copy
    // does.
    EXPECT_TRUE(f->actDuplicarFamilia->isEnabled());
}

TEST_F(DuplicaFamiliaTest, RecusasNaoEscrevemNada)
{
    // Taken before the twin's family is inserted, so antes + 1 below means that family and nothing
    // else.
    const int antes = conta(QStringLiteral("select count(*) from Familia"));
    const qint64 daGemea = familia(gemea, QStringLiteral("G"), QStringLiteral("Cópia da gêmea"), 0, catalogo);
    // Three reasons to refuse: no catalogue parent, another company's family although its parent
    // is valid, and an id that does not exist.
    for (qint64 f : {propria, daGemea, qint64(999999)})
        EXPECT_THROW(DuplicaFamilia(db(), empresa, f), platform::Error) << f;
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Familia")), antes + 1);
    // A catalogue source that is gone copies nothing.
    db().execute(QStringLiteral("update Familia set FamiliaIDPai = 987654 where FamiliaID = :f"), {{"f", copia}});
    // The same copy is accepted in the other test; here its parent id matches no family, and the
    // call must throw before a family row remains.
    EXPECT_THROW(DuplicaFamilia(db(), empresa, copia), platform::Error);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Familia")), antes + 1);
}
