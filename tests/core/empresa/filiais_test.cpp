// The branch register, its dialog and bank accounts, deleting a branch, and the branch
// picker in its two modes.
#include "Empresas.h"

#include "core/empresa/uCampoCNPJ.h"
#include "core/empresa/uFiliais.h"
#include "core/empresa/ufraEmpresaBanco.h"
#include "core/empresa/ufrmEmpresaFilial.h"
#include "core/empresa/ufrmEmpresaFilialAdicionar.h"
#include "core/empresa/ufrmSelectFilial.h"
#include "core/colaborador/uColaboradores.h"
#include "platform/ui/Grid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using platform::ui::MensagemScript;

namespace {

class FiliaisTest : public kvtest::EmpresasTest {
protected:
    void TearDown() override
    {
        // Some tests delete the form themselves; the QPointer is null by then and this delete does
        // nothing.
        delete form.data();
        EmpresasTest::TearDown();
    }

    void abre()
    {
        // Overwrites the pointer without freeing what it held, so a test that opens the register
        // again deletes the earlier form first.
        form = new TfrmEmpresaFilial();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Takes the window as an argument because the same lookup serves both the register and the
    // dialogs opened over it. It gives null when the window has no edit of that name.
    static QLineEdit* edit(QWidget* janela, const char* nome) { return janela->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    static void clica(QWidget* janela, const char* botao)
    {
        QTest::mouseClick(janela->findChild<QPushButton*>(QString::fromLatin1(botao)), Qt::LeftButton);
    }
    int pessoasNaFilial(int id)
    {
        return db().scalar(QStringLiteral("select count(*) from Colaborador where EmpresaIDFilial = :f"), {{"f", id}}).toInt();
    }

    QPointer<TfrmEmpresaFilial> form;
};

TEST_F(FiliaisTest, ListaAsFiliaisDaMatrizESeusTotais)
{
    // Two accounts for the head office, one for its branch and one for the twin's branch. The
    // label must say 2, the head office's own, while the bank grid lists the single account of the
    // branch.
    conta(empresa, bancoID("001"), QStringLiteral("1"), QStringLiteral("1"));
    conta(empresa, bancoID("341"), QStringLiteral("2"), QStringLiteral("2"));
    conta(filial, bancoID("237"), QStringLiteral("3"), QStringLiteral("3"));
    conta(filialGemea, bancoID("237"), QStringLiteral("4"), QStringLiteral("4"));
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro de Filiais"));
    EXPECT_TRUE(form->actNovoBanco->isEnabled());
    EXPECT_EQ(form->lblTotalFiliais->text(), QStringLiteral("Total de 1 Filial"));
    EXPECT_EQ(form->lblQtdBancos->text(), QStringLiteral("Qtd. Bancos Cadastrados: 2"));
    EXPECT_TRUE(form->actEditarFilial->isEnabled());
    ASSERT_EQ(form->cdsFilial.recordCount(), 1);
    EXPECT_EQ(form->cdsFilial.value(QStringLiteral("NomeFantasia")).toString(), QStringLiteral("Kavelta Sul"));
    // The bank grid shows the accounts of the branch under the cursor only.
    ASSERT_EQ(form->cdsEB.recordCount(), 1);
    EXPECT_EQ(form->cdsEB.value(QStringLiteral("Agencia")).toString(), QStringLiteral("3"));

    // The branches add up over the rounds: the fixture's 1 plus 1 makes 2, and 2 more make 4.
    const struct {
        int novas;
        const char* texto;
    } totais[] = {{1, "Total de 2 Filiais  "}, {2, "Total de 4 Filiais  "}};
    // The register counts its branches when it opens, so each round adds the rows first and then
    // opens a new form.
    delete form.data();
    for (const auto& t : totais) {
        for (int i = 0; i < t.novas; ++i)
            criaEmpresa(QStringLiteral("Filial %1").arg(i), empresa);
        abre();
        EXPECT_EQ(form->lblTotalFiliais->text(), QString::fromLatin1(t.texto));
        delete form.data();
    }
}

TEST_F(FiliaisTest, EmpresaSemFiliaisNaoEditaNenhuma)
{
    // The session is moved to a company with no branches before the form opens, since the form
    // lists the branches of the session's company.
    dm->EmpresaID = criaEmpresa(QStringLiteral("Sozinha"), 0);
    abre();
    EXPECT_EQ(form->lblTotalFiliais->text(), QStringLiteral("Nenhuma filial cadastrada"));
    EXPECT_FALSE(form->actEditarFilial->isEnabled());
    // With no branch under the cursor an account would have no owner, so all the account actions
    // must be off.
    for (QAction* a : {form->actNovoBanco, form->actSalvarBanco, form->actCancelarBanco, form->actExcluirBanco})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(FiliaisTest, NovaFilialCopiaContatoEEnderecoDaMatrizEConfereNomesECNPJ)
{
    // Gives the head office the contact and address that the dialog may copy, and a CNPJ that it
    // must not copy.
    db().execute(QStringLiteral("update Empresa set WebSite = 'www.kavelta.com.br', Contato = 'Ana', Telefone = '(31) 3456-7890', "
                                "Email = 'rh@kavelta.com.br', Endereco = 'Rua A', Numero = '10', Bairro = 'Centro', CEP = '30110-000', "
                                "CNPJ = '11222333000181' where EmpresaID = :e"),
                 {{"e", empresa}});
    abre();
    MensagemScript script;
    script.responde(true); // copy from the head office
    // In the first row the CNPJ is missing as well as the name, and the name is reported first.
    // The rows then mend one field at a time, so each reaches the next check in turn.
    const struct {
        const char* razao;
        const char* fantasia;
        const char* cnpj;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"", "Kavelta Sul", "", "Necessário preencher uma Razão Social.", "dbedtRazaoSocial"},
        {"Kavelta Sul Ltda", " ", "", "Necessário preencher um Nome Fantasia.", "dbedtNomeFantasia"},
        {"Kavelta Sul Ltda", "Kavelta Sul", "", "Necessário preencher um CNPJ.", "dbedtCNPJ"},
        {"Kavelta Sul Ltda", "Kavelta Sul", "11222333000182", "Necessário preencher um CNPJ válido.", "dbedtCNPJ"},
    };
    // A failed ASSERT in the steps leaves only the lambda. This flag is set on their last line, so
    // the test can tell that they ran to the end.
    bool conferiu = false;
    naJanelaModal([&](QWidget* janela) {
        ASSERT_NE(qobject_cast<TfrmEmpresaFilialAdicionar*>(janela), nullptr);
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Inserir/Editar Filial"));
        // What the head office lends, and never its names or CNPJ.
        EXPECT_EQ(edit(janela, "dbedtEndereco")->text(), QStringLiteral("Rua A"));
        EXPECT_EQ(edit(janela, "dbedtWebSite")->text(), QStringLiteral("www.kavelta.com.br"));
        EXPECT_TRUE(edit(janela, "dbedtRazaoSocial")->text().isEmpty());
        // The edit has a mask, so its text need not be an empty string when nothing was typed; the
        // digits are what decides.
        EXPECT_EQ(SituacaoDoCNPJ(edit(janela, "dbedtCNPJ")->text()), SituacaoCNPJ::Vazio);
        // Forgets the question about copying, so the messages read from here on come from the save
        // button.
        script.limpa();
        for (const auto& c : casos) {
            SCOPED_TRACE(c.mensagem);
            escreve(edit(janela, "dbedtRazaoSocial"), QString::fromUtf8(c.razao));
            escreve(edit(janela, "dbedtNomeFantasia"), QString::fromUtf8(c.fantasia));
            escreve(edit(janela, "dbedtCNPJ"), QString::fromLatin1(c.cnpj));
            clica(janela, "btnSalvar");
            ASSERT_FALSE(script.vazio());
            EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
            // Asks the dialog for the focused widget within itself, which must be the field that
            // the message is about.
            EXPECT_EQ(janela->focusWidget(), edit(janela, c.foco));
            EXPECT_TRUE(janela->isVisible());
        }
        // The same names as the branch already there: the new one is still found by its key.
        escreve(edit(janela, "dbedtRazaoSocial"), QStringLiteral("Kavelta Sul"));
        // The head office has this same CNPJ, and the save still goes through: the check looks at
        // the digits and not at whether another company uses them. The trade name is still the one
        // typed in the last row.
        escreve(edit(janela, "dbedtCNPJ"), QStringLiteral("11222333000181"));
        script.limpa();
        clica(janela, "btnSalvar");
        EXPECT_TRUE(script.vazio());
        EXPECT_FALSE(janela->isVisible());
        conferiu = true;
    });
    form->actNovo->trigger();
    ASSERT_TRUE(conferiu);
    EXPECT_TRUE(script.mostradas().isEmpty());
    // Leaves out the branch that the fixture created, so the one row found is the branch just
    // added.
    const auto novas = db().records(QStringLiteral("select EmpresaID, Endereco, Numero, CEP, Telefone, EstadoID, CidadeID, CNPJ, RazaoSocial "
                                                   "from Empresa where EmpresaMatrizID = :e and EmpresaID <> :f"),
                                    {{"e", empresa}, {"f", filial}});
    ASSERT_EQ(novas.size(), 1);
    EXPECT_EQ(novas[0].value("Endereco").toString(), QStringLiteral("Rua A"));
    EXPECT_EQ(novas[0].value("CEP").toString(), QStringLiteral("30110-000"));
    EXPECT_EQ(novas[0].value("Telefone").toString(), QStringLiteral("(31) 3456-7890"));
    // The head office has no state or city: nothing to copy.
    EXPECT_TRUE(novas[0].value("EstadoID").isNull());
    EXPECT_TRUE(novas[0].value("CidadeID").isNull());
    EXPECT_EQ(novas[0].value("CNPJ").toString(), QStringLiteral("11222333000181"));
    // The cursor must be on the new branch. Both branches have the same names, so only the key can
    // tell them apart.
    EXPECT_EQ(form->cdsFilial.value(QStringLiteral("EmpresaID")).toInt(), novas[0].value("EmpresaID").toInt());
    EXPECT_EQ(form->lblTotalFiliais->text(), QStringLiteral("Total de 2 Filiais  "));
    // The list shows the stored digits as the form's mask does.
    const auto* grade = form->grdFilial->model();
    // Makes sure that column 2 is the CNPJ before its cells are read by number.
    EXPECT_EQ(grade->headerData(2, Qt::Horizontal).toString(), QStringLiteral("CNPJ"));
    QStringList cnpjs;
    for (int r = 0; r < grade->rowCount(); ++r)
        cnpjs << grade->index(r, 2).data().toString();
    EXPECT_TRUE(cnpjs.contains(QStringLiteral("11.222.333/0001-81"))) << cnpjs.join(QLatin1Char('|')).toStdString();
}

TEST_F(FiliaisTest, NaoCopiarNemSalvarNaoDeixaFilial)
{
    db().execute(QStringLiteral("update Empresa set Endereco = 'Rua A', EstadoID = 13 where EmpresaID = :e"), {{"e", empresa}});
    abre();
    MensagemScript script; // No to the copy question
    naJanelaModal([&](QWidget* janela) {
        // With No as the answer the address stays empty, although the head office has one to lend.
        EXPECT_TRUE(edit(janela, "dbedtEndereco")->text().isEmpty());
        escreve(edit(janela, "dbedtRazaoSocial"), QStringLiteral("Rascunho"));
        clica(janela, "btnCancelar");
    });
    form->actNovo->trigger();
    EXPECT_EQ(script.mostradas().size(), 1);
    EXPECT_TRUE(script.ultima().texto.startsWith(QStringLiteral("Deseja importar as informações iguais a da matriz?")));
    // One is the branch that was there before; the draft left no row behind when it was cancelled.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Empresa where EmpresaMatrizID = :e"), {{"e", empresa}}).toInt(), 1);
    EXPECT_EQ(form->cdsFilial.recordCount(), 1);
}

TEST_F(FiliaisTest, ContatoDaFilialTemLarguraParaUmEmailComum)
{
    // The state and city lists hold long names; the contact's fields must not lose their
    // room to them.
    db().execute(QStringLiteral("update Empresa set EstadoID = (select EstadoID from Estado where Sigla = 'SP'), "
                                "CidadeID = (select CidadeID from Cidade where Cidade = 'Campinas') where EmpresaID = :e"),
                 {{"e", empresa}});
    abre();
    MensagemScript script;
    script.responde(true); // copy the head office's state and city
    bool conferiu = false;
    naJanelaModal([&](QWidget* janela) {
        // Lets the pending layout events run, so the widths measured are the final ones.
        QApplication::processEvents();
        const QString email = QStringLiteral("contato@esquadriashorizonte.com.br");
        // All three edits are measured against the same long address, the contact's name and
        // telephone included, so none of them may be squeezed by its neighbours.
        for (const char* nome : {"dbedtEmail", "dbedtContato", "dbedtTelefone"}) {
            SCOPED_TRACE(nome);
            QLineEdit* campo = edit(janela, nome);
            EXPECT_GE(campo->width(), campo->fontMetrics().horizontalAdvance(email) + 12);
        }
        // Set before the click on Cancel, which closes the dialog.
        conferiu = true;
        clica(janela, "btnCancelar");
    });
    form->actNovo->trigger();
    EXPECT_TRUE(conferiu);
}

TEST_F(FiliaisTest, ContaDaNovaFilialGuardaAFilialAntesEConfereOsCampos)
{
    abre();
    MensagemScript script;
    // The head office's data is not copied, so the branch holds only what is typed below.
    script.responde(false);
    int novaFilial = 0;
    naJanelaModal([&](QWidget* janela) {
        auto* dialogo = qobject_cast<TfrmEmpresaFilialAdicionar*>(janela);
        ASSERT_NE(dialogo, nullptr);
        escreve(edit(janela, "dbedtRazaoSocial"), QStringLiteral("Kavelta Norte Ltda"));
        escreve(edit(janela, "dbedtNomeFantasia"), QStringLiteral("Kavelta Norte"));
        escreve(edit(janela, "dbedtCNPJ"), QStringLiteral("11222333000181"));
        // Adding an account stores the branch first, so that the account has its company.
        form->actNovoBanco->trigger();
        // A key above zero means that the branch already has its row while the dialog is still
        // open. It is kept outside the lambda for the checks made after the dialog closes.
        novaFilial = form->cdsFilial.value(QStringLiteral("EmpresaID")).toInt();
        ASSERT_GT(novaFilial, 0);
        EXPECT_EQ(form->cdsEB.value(QStringLiteral("EmpresaID")).toInt(), novaFilial);
        // Each row lacks one field of the account. A single blank in the agency or in the account
        // number counts as missing.
        const struct {
            bool banco;
            const char* agencia;
            const char* conta;
            const char* mensagem;
        } casos[] = {
            {false, "1", "2", "Necessário informar um banco."},
            {true, " ", "2", "Necessário informar uma agência."},
            {true, "1", " ", "Necessário informar uma conta corrente."},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.mensagem);
            script.limpa();
            form->cdsEB.setValue(QStringLiteral("BancoID"), c.banco ? QVariant(bancoID("001")) : QVariant());
            escreve(dialogo->fraBanco->dbedtAgencia, QString::fromLatin1(c.agencia));
            escreve(dialogo->fraBanco->dbedtContaCorrente, QString::fromLatin1(c.conta));
            // The dialog's save button also checks the account being added, so a faulty account
            // keeps the whole dialog open.
            clica(janela, "btnSalvar");
            ASSERT_EQ(script.mostradas().size(), 1);
            EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(janela->isVisible());
        }
        // Bank and agency remain from the last row, so the account number completes the record and
        // one click stores it and closes the dialog.
        escreve(dialogo->fraBanco->dbedtContaCorrente, QStringLiteral("2"));
        clica(janela, "btnSalvar");
        EXPECT_FALSE(janela->isVisible());
    });
    form->actNovo->trigger();
    // Repeated here because the ASSERT inside the dialog's steps could not stop the test itself.
    ASSERT_GT(novaFilial, 0);
    EXPECT_EQ(contasDe(novaFilial), 1);
    EXPECT_EQ(form->cdsEB.recordCount(), 1);

    // The register's own editor has its rules back: a delete asks its question.
    script.limpa();
    form->actExcluirBanco->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o banco selecionado?"));
    // The script had no answer to give and said No, so the account is still there.
    EXPECT_EQ(contasDe(novaFilial), 1);
}

TEST_F(FiliaisTest, ExcluirFilialComPessoasPerguntaAContagemELevaPessoasParaMatrizEContasJunto)
{
    conta(filial, bancoID("001"), QStringLiteral("1"), QStringLiteral("1"));
    conta(filialGemea, bancoID("001"), QStringLiteral("9"), QStringLiteral("9"));
    // The expected question below carries this number, so the test stops here if the fixture ever
    // has another count.
    ASSERT_EQ(pessoasNaFilial(filial), 3);
    abre();
    MensagemScript script;
    // The script has no answer yet, so this first attempt is a No and must leave both the branch
    // and its people as they were.
    form->actRemoverFilial->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Atualmente 3 colaborador(es) estão vínculados a está filial.\r\r"
                                                    "Tem realmente certeza que deseja excluir a filial selecionada?"));
    EXPECT_TRUE(daEmpresa("EmpresaID", filial).isValid());
    EXPECT_EQ(pessoasNaFilial(filial), 3);

    script.responde(true);
    form->actRemoverFilial->trigger();
    // The query finds no row once the branch is gone, and the value comes back null.
    EXPECT_TRUE(daEmpresa("EmpresaID", filial).isNull());
    EXPECT_EQ(pessoasNaFilial(filial), 0);
    // They stay in the company, at the head office; the accounts went with the branch.
    EXPECT_EQ(db().scalar(QStringLiteral("select EmpresaIDFilial from Colaborador where ColaboradorID = :p"), {{"p", pessoas.bruno}}).toInt(),
              empresa);
    EXPECT_EQ(contasDe(filial), 0);
    // The register must refresh its count after the deletion and not keep the old text.
    EXPECT_EQ(form->lblTotalFiliais->text(), QStringLiteral("Nenhuma filial cadastrada"));
    // The twin company is untouched.
    EXPECT_EQ(pessoasNaFilial(filialGemea), 3);
    EXPECT_EQ(contasDe(filialGemea), 1);
}

TEST_F(FiliaisTest, ExcluirFilialRecusaOQueNaoEFilialDaMatrizENaoDeixaNadaPelaMetade)
{
    conta(filialGemea, bancoID("001"), QStringLiteral("9"), QStringLiteral("9"));
    // The three kinds of company that are not a branch of this head office: another company's
    // branch, the head office itself, and another head office.
    for (const int alheia : {filialGemea, empresa, gemea}) {
        SCOPED_TRACE(alheia);
        EXPECT_THROW(ExcluiFilial(db(), empresa, alheia), platform::Error);
    }
    EXPECT_EQ(pessoasNaFilial(filialGemea), 3);
    EXPECT_EQ(contasDe(filialGemea), 1);
    // A refusal of the database after the people moved rolls the move back.
    db().execute(QStringLiteral("insert into Familia (EmpresaID, Familia) values (:f, 'Presa à filial')"), {{"f", filial}});
    // The Familia row just inserted points to the branch, so the database refuses to delete it. By
    // then the people have been moved, and the whole operation must be undone.
    EXPECT_THROW(ExcluiFilial(db(), empresa, filial), platform::Error);
    // All three people are back at the branch, which shows that the move and the deletion share
    // one transaction.
    EXPECT_EQ(pessoasNaFilial(filial), 3);
    EXPECT_TRUE(daEmpresa("EmpresaID", filial).isValid());
}

// The employee record as the picker sees it.
class ColaboradorFalso : public IColaboradores {
public:
    int filial = 0;
    // Keeps every id written, in order, so a test can tell one write from two and from none at
    // all.
    QList<int> definidas;
    int EmpresaIDFilial() const override { return filial; }
    void DefineFilial(int id) override
    {
        definidas << id;
        // Remembers the choice, so a picker opened again on the same person starts from the branch
        // just chosen.
        filial = id;
    }
    void pgcDetalheChange() override {}
    const platform::db::DataSet& AnalisesPerfil() const override { return m_vazio; }

private:
    // AnalisesPerfil returns a reference, so the dataset has to live as long as the object; it is
    // never opened.
    platform::db::DataSet m_vazio;
};

// Plays the receiver of the picker in its mode for several branches: atuais says what is ticked at
// the start, recebidas keeps the last list confirmed, and chamadas counts the confirmations.
class CalendarioFalso : public IDestinoFilial {
public:
    QList<int> atuais;
    QList<FilialEscolhida> recebidas;
    int chamadas = 0;
    QList<int> FiliaisAtuais() const override { return atuais; }
    void RecebeFiliais(const QList<FilialEscolhida>& f) override
    {
        recebidas = f;
        ++chamadas;
    }
};

// Reduces the picker's selection to its ids, in the order in which Selecionadas gives them, so
// that it compares with a plain list.
QList<int> marcadas(const TfrmSelectFilial& p)
{
    QList<int> ids;
    for (const FilialEscolhida& f : p.Selecionadas())
        ids << f.EmpresaID;
    return ids;
}

TEST_F(FiliaisTest, SeletorDeUmaFilialMarcaSoALinhaClicadaEGravaNoColaborador)
{
    // A second branch, so the list has three rows: the head office, the person's branch and this
    // one.
    const int outra = criaEmpresa(QStringLiteral("Kavelta Oeste"), empresa);
    ColaboradorFalso pessoa;
    pessoa.filial = filial;
    bool conferiu = false;
    naJanelaModal([&](QWidget* janela) {
        auto* p = qobject_cast<TfrmSelectFilial*>(janela);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Selecionar a Filial"));
        EXPECT_EQ(p->lblTotal->text(), QStringLiteral("Total de Filiais: 3   "));
        // The head office first; the person's branch ticked.
        EXPECT_EQ(p->cds.value(0, p->cds.fieldIndex(QStringLiteral("EmpresaID"))).toInt(), empresa);
        EXPECT_EQ(marcadas(*p), QList<int>{filial});
        // The row is looked up by id, as the test makes no assumption about the order of the
        // branches. Should it not be found, -1 gives an invalid index and the click hits no cell.
        int linhaOutra = -1;
        for (int r = 0; r < p->cds.recordCount(); ++r)
            if (p->cds.value(r, p->cds.fieldIndex(QStringLiteral("EmpresaID"))).toInt() == outra)
                linhaOutra = r;
        const QRect celula = p->grdFilial->visualRect(p->grdFilial->model()->index(linhaOutra, 2));
        QTest::mouseClick(p->grdFilial->viewport(), Qt::LeftButton, {}, celula.center());
        // The person's former branch lost its tick without being clicked: this mode keeps exactly
        // one.
        EXPECT_EQ(marcadas(*p), QList<int>{outra});
        clica(janela, "btnConfirmar");
        conferiu = true;
    });
    EXPECT_TRUE(SelecionaFilialColaborador(nullptr, pessoa));
    ASSERT_TRUE(conferiu);
    // A single entry, so the click on the row wrote nothing by itself and confirming wrote once.
    EXPECT_EQ(pessoa.definidas, QList<int>{outra});

    // "&Fechar" writes nothing.
    naJanelaModal([&](QWidget* janela) { clica(janela, "btnFechar"); });
    // Closing returns false, and the list of writes still has just the entry from the first time.
    EXPECT_FALSE(SelecionaFilialColaborador(nullptr, pessoa));
    EXPECT_EQ(pessoa.definidas, QList<int>{outra});
}

TEST_F(FiliaisTest, SeletorDeVariasFiliaisDaOsMarcadosNaOrdemOuAMatrizSemNenhum)
{
    // The name has an accent, a quote and a percent sign, the characters that a filter built from
    // typed text could stumble over.
    const int oeste = criaEmpresa(QStringLiteral("Kavelta D'Ávila 100%"), empresa);
    CalendarioFalso calendario;
    {
        // The picker is built directly and not run as a modal dialog, so its methods can be called
        // in sequence without a queued step.
        TfrmSelectFilial p(nullptr, TfrmSelectFilial::Varias, calendario);
        // Nothing chosen yet: the head office is.
        EXPECT_EQ(marcadas(p), QList<int>{empresa});
        // Row 0 is the head office, which is ticked at this point, so marking it again takes the
        // tick away and leaves none.
        p.MarcaLinha(0);
        EXPECT_TRUE(marcadas(p).isEmpty());
        p.btnConfirmarClick();
        // Confirming with nothing ticked still hands over one entry, the head office, so the
        // receiver does not get an empty list.
        ASSERT_EQ(calendario.recebidas.size(), 1);
        EXPECT_EQ(calendario.recebidas[0].EmpresaID, empresa);
        EXPECT_EQ(calendario.recebidas[0].NomeFantasia, QStringLiteral("Kavelta Matriz"));
    }
    calendario.atuais = {oeste};
    {
        TfrmSelectFilial p(nullptr, TfrmSelectFilial::Varias, calendario);
        EXPECT_EQ(marcadas(p), QList<int>{oeste});
        // A quote and a percent sign are plain characters of the filter.
        escreve(p.edtFiltro, QStringLiteral("d'ávila 100%"));
        // The filter was typed in lower case and still finds D'Ávila, so letter case does not
        // matter, not even for the accented letter.
        ASSERT_EQ(p.cds.recordCount(), 1);
        // Hides the ticked branch and leaves the fixture's Kavelta Sul as the only row, so the
        // clicks below can go to row 0.
        escreve(p.edtFiltro, QStringLiteral("SUL"));
        ASSERT_EQ(p.cds.recordCount(), 1);
        p.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
        QCoreApplication::processEvents();
        const QRect celula = p.grdFilial->visualRect(p.grdFilial->model()->index(0, 2));
        // After this click and the double click that follows on the same cell the branch has to
        // end up ticked, as the ids below show.
        QTest::mouseClick(p.grdFilial->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(p.grdFilial->viewport(), Qt::LeftButton, {}, celula.center());
        // Ticks hidden by the filter still count.
        p.btnConfirmarClick();
    }
    QList<int> ids;
    for (const auto& f : calendario.recebidas)
        ids << f.EmpresaID;
    const int sul = filial;
    // One id comes from the row just clicked and the other from the row that the filter hid. The
    // ids are then looked for one by one, without relying on their order.
    EXPECT_EQ(ids.size(), 2);
    EXPECT_TRUE(ids.contains(sul));
    EXPECT_TRUE(ids.contains(oeste));
    // One call for each confirmation, one from each picker; ticking and filtering sent nothing.
    EXPECT_EQ(calendario.chamadas, 2);
}

} // namespace
