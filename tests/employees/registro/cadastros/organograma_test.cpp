// The job-title org chart: the routines (three levels kept, a middle subtree removed in
// one go, titles told apart by their keys, refusals, the session company only) and the
// form as a user meets it (the titles offered, add under the selected node, remove with
// its question, the messages).
#include "support/Colaboradores.h"

#include "employees/registro/cadastros/uOrganograma.h"
#include "employees/registro/cadastros/ufrmOrganograma.h"
#include "platform/Error.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using platform::ui::MensagemScript;

namespace {

// "Root(Child(Grandchild),Other)" of a chart.
QString desenho(const organograma::No& no)
{
    QString s = no.Titulo;
    // Each level puts its children in parentheses, joined by commas, and a leaf gives its bare
    // title, so Diretor over Gerente and Analista becomes "Diretor(Gerente,Analista)". Only titles
    // are drawn, so two titles of the same name look alike here and need a check by TituloID.
    if (!no.Filhos.empty()) {
        QStringList filhos;
        for (const auto& f : no.Filhos)
            filhos << desenho(f);
        s += QLatin1Char('(') + filhos.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return s;
}

// The same notation read from the widget, so one expected text serves both the stored chart and
// the tree on screen. The item must not be null; arvore() checks that the tree has a root before
// calling.
QString desenho(const QTreeWidgetItem* item)
{
    QString s = item->text(0);
    if (item->childCount() > 0) {
        QStringList filhos;
        for (int i = 0; i < item->childCount(); ++i)
            filhos << desenho(item->child(i));
        s += QLatin1Char('(') + filhos.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return s;
}

class Organograma : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        // The base goes first, since empresa, gemea and titulo, used right below, are not set up
        // in this class.
        ColaboradoresTest::SetUp();
        // The fixture's own title stays out of these lists.
        db().execute(QStringLiteral("update Titulo set Ocultar = 1 where TituloID = :t"), {{"t", titulo}});
        familia = novaFamilia(empresa, QStringLiteral("Operações"), 1);
        diretor = cargo(familia, QStringLiteral("Diretor"), QStringLiteral("D01"));
        gerente = cargo(familia, QStringLiteral("Gerente"), QStringLiteral("G01"));
        supervisor = cargo(familia, QStringLiteral("Supervisor"), QStringLiteral("S01"));
        operador = cargo(familia, QStringLiteral("Operador"), QStringLiteral("O01"));
        // Two titles of one name, each its own place.
        analistaA = cargo(familia, QStringLiteral("Analista"), QStringLiteral("A01"));
        analistaB = cargo(familia, QStringLiteral("Analista"), QStringLiteral("A02"));
        oculto = cargo(familia, QStringLiteral("Cargo Oculto"), QStringLiteral("X01"), 1);
        // A flag of 0 and a flag of NULL (the empty QVariant) are separate cases, and titles of
        // both families must stay out of the form's list. Their ids are not kept, because the
        // tests only look for their absence.
        cargo(novaFamilia(empresa, QStringLiteral("Família Escondida"), 0), QStringLiteral("Cargo de Família Escondida"), {});
        cargo(novaFamilia(empresa, QStringLiteral("Família Sem Marca"), QVariant()), QStringLiteral("Cargo Sem Marca"), {});
        // This family is shown and its title is not hidden, so the company is the only reason left
        // for refusing it.
        gemeo = cargo(novaFamilia(gemea, QStringLiteral("Gêmea"), 1), QStringLiteral("Diretor Gêmeo"), {});
    }

    // The flag is a QVariant so that a caller can store 1, 0 or NULL; an int could not carry the
    // third case.
    qint64 novaFamilia(int e, const QString& nome, const QVariant& exibir)
    {
        return db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                      {{"EmpresaID", e}, {"Familia", nome}, {"flag_Exibir", exibir}});
    }
    qint64 cargo(qint64 fam, const QString& nome, const QString& codigo, int ocultar = 0)
    {
        // The company is read from the family, so a title can never be stored under a company
        // other than its family's. That is how gemeo ends up in the twin company without the
        // caller saying so.
        const int e = db().scalar(QStringLiteral("select EmpresaID from Familia where FamiliaID = :f"), {{"f", fam}}).toInt();
        return db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                      {{"EmpresaID", e}, {"FamiliaID", fam}, {"Titulo", nome}, {"Codigo", codigo}, {"Ocultar", ocultar}});
    }
    // Loads the chart from the database at each call, so it shows what was really stored whatever
    // a form displays. A company without a chart gives an empty string.
    QString chart(int e)
    {
        const auto raiz = organograma::Carrega(db(), e);
        return raiz ? desenho(*raiz) : QString();
    }
    // The chart Diretor(Gerente(Supervisor(Operador)),Analista A02).
    void monta()
    {
        // Built from the top down, because Adiciona refuses a parent that is not in the chart yet.
        // Parent 0 asks for the root.
        organograma::Adiciona(db(), empresa, 0, diretor);
        organograma::Adiciona(db(), empresa, diretor, gerente);
        organograma::Adiciona(db(), empresa, gerente, supervisor);
        organograma::Adiciona(db(), empresa, supervisor, operador);
        organograma::Adiciona(db(), empresa, diretor, analistaB);
    }

    // The ids stay 0 until SetUp fills them. Since 0 also means "no parent" to Adiciona, an id
    // left unset would ask for a root instead of failing on an unknown parent.
    qint64 familia = 0, diretor = 0, gerente = 0, supervisor = 0, operador = 0, analistaA = 0, analistaB = 0, oculto = 0, gemeo = 0;
};

} // namespace

TEST_F(Organograma, ThreeLevelsAreKeptAndAMiddleSubtreeGoesInOneStep)
{
    // With no rows for the company, Carrega gives a result that tests false, not a chart with an
    // empty root.
    EXPECT_FALSE(organograma::Carrega(db(), empresa));
    monta();
    EXPECT_EQ(chart(empresa), QStringLiteral("Diretor(Gerente(Supervisor(Operador)),Analista)"));
    // The drawing says only "Analista", which would fit A01 as well; the id proves that the second
    // child is A02.
    EXPECT_EQ(organograma::Carrega(db(), empresa)->Filhos.at(1).TituloID, analistaB);
    EXPECT_TRUE(chart(gemea).isEmpty());

    const QList<qint64> removidos = organograma::Remove(db(), empresa, gerente);
    // The result holds the removed title first and then its descendants going down, so the
    // comparison depends on the order as well as on the ids.
    EXPECT_EQ(removidos, (QList<qint64>{gerente, supervisor, operador}));
    EXPECT_EQ(chart(empresa), QStringLiteral("Diretor(Analista)"));
    // Counts the table itself, for a row left behind with its parent gone might not show in the
    // drawing. Five titles were added and three removed, which leaves Diretor and Analista.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TituloOrganograma")).toInt(), 2);
    // Removing the root empties the chart.
    organograma::Remove(db(), empresa, diretor);
    EXPECT_FALSE(organograma::Carrega(db(), empresa));
}

TEST_F(Organograma, AddingRefusesWhatCannotJoinTheChart)
{
    // Passes only when Adiciona throws platform::Error with the given piece of text in its
    // message. A call that returns normally is recorded as a failure, and any other type of
    // exception is not caught here.
    const auto recusa = [&](qint64 pai, qint64 titulo, const char* texto) {
        try {
            organograma::Adiciona(db(), empresa, pai, titulo);
            ADD_FAILURE() << "not refused: " << texto;
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(texto))) << e.message().toStdString();
        }
    };
    // The chart is still empty and the root is asked for, so the place is free and the refusal can
    // only come from the title: hidden in the first case, of the other company in the second.
    recusa(0, oculto, "não pode ser adicionado");
    recusa(0, gemeo, "não pode ser adicionado");
    // Diretor is a good title but has not been added yet, so it is the parent that is refused
    // here, not Gerente.
    recusa(diretor, gerente, "cargo pai não está mais no organograma");
    organograma::Adiciona(db(), empresa, 0, diretor);
    // A chart has a single root: once Diretor holds that place, a second title with parent 0 is
    // refused.
    recusa(0, gerente, "já tem um cargo principal");
    recusa(diretor, diretor, "\"Diretor\" já está no organograma");
    organograma::Adiciona(db(), empresa, diretor, analistaA);
    recusa(diretor, analistaA, "\"Analista\" já está no organograma");
    // The other "Analista" is another title.
    organograma::Adiciona(db(), empresa, analistaA, analistaB);
    EXPECT_EQ(chart(empresa), QStringLiteral("Diretor(Analista(Analista))"));
    // Neither the refused calls nor the accepted ones may have written a row for the twin company.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TituloOrganograma where EmpresaID = :e"), {{"e", gemea}}).toInt(), 0);
}

class OrganogramaForm : public Organograma {
protected:
    // Called by each test instead of SetUp, so that a test can first store a chart with monta()
    // and have the form load it. It returns void because ASSERT_TRUE needs that; a failure there
    // leaves only this helper.
    void abre()
    {
        form = std::make_unique<TfrmOrganograma>();
        form->resize(980, 620);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Each row is read from the grid as code and title, such as "A01 Analista", which keeps the
    // two titles named Analista apart. The number of rows comes from cdsC, so the grid is taken to
    // show the same rows.
    QStringList oferecidos()
    {
        QStringList out;
        for (int r = 0; r < form->cdsC.recordCount(); ++r)
            out << form->grdCargos->model()->index(r, 0).data().toString() + QLatin1Char(' ')
                    + form->grdCargos->model()->index(r, 1).data().toString();
        return out;
    }
    QString arvore()
    {
        return form->tvOrganograma->topLevelItemCount() ? desenho(form->tvOrganograma->topLevelItem(0)) : QString();
    }
    // Finds a node by its path from the root. The first step is skipped without being compared, so
    // "Diretor/Gerente" starts at the root and looks for Gerente among its children. A step not
    // found gives null, which the loop carries to the end; among siblings of one name the last is
    // taken.
    QTreeWidgetItem* no(const QString& caminho)
    {
        QTreeWidgetItem* item = form->tvOrganograma->topLevelItem(0);
        for (const QString& passo : caminho.split(QLatin1Char('/')).mid(1)) {
            QTreeWidgetItem* achou = nullptr;
            for (int i = 0; item && i < item->childCount(); ++i)
                if (item->child(i)->text(0) == passo)
                    achou = item->child(i);
            item = achou;
        }
        return item;
    }
    // The title is picked by its code, since names repeat. An empty sob leaves the tree's current
    // node as it is, which is what the first title needs, when there is no node to select.
    void adiciona(const QString& codigo, const QString& sob)
    {
        ASSERT_TRUE(form->cdsC.locate(QStringLiteral("CodigoCargo"), codigo)) << codigo.toStdString();
        if (!sob.isEmpty())
            form->tvOrganograma->setCurrentItem(no(sob));
        QTest::mouseClick(form->btnAdicionar, Qt::LeftButton);
    }

    std::unique_ptr<TfrmOrganograma> form;
};

TEST_F(OrganogramaForm, TheUserBuildsThreeLevelsAndFindsThemOnReopening)
{
    MensagemScript script;
    abre();
    EXPECT_EQ(arvore(), QString());
    // Hidden titles, titles of families not shown and the twin's titles are never offered.
    EXPECT_EQ(oferecidos(), (QStringList{"A01 Analista", "A02 Analista", "D01 Diretor", "G01 Gerente", "O01 Operador", "S01 Supervisor"}));
    EXPECT_EQ(form->lblFamilia->text(), QStringLiteral("Operações"));
    EXPECT_FALSE(form->lblNenhum->isVisible());

    adiciona(QStringLiteral("D01"), {});   // the first title becomes the root
    // The cursor lands on the title after the one added.
    EXPECT_EQ(form->cdsC.value(QStringLiteral("CodigoCargo")).toString(), QStringLiteral("G01"));
    adiciona(QStringLiteral("G01"), QStringLiteral("Diretor"));
    adiciona(QStringLiteral("S01"), QStringLiteral("Diretor/Gerente"));
    adiciona(QStringLiteral("A02"), QStringLiteral("Diretor"));
    EXPECT_EQ(arvore(), QStringLiteral("Diretor(Gerente(Supervisor),Analista)"));
    // Four of the six offered titles are now in the chart, so only two remain in the list.
    EXPECT_EQ(oferecidos(), (QStringList{"A01 Analista", "O01 Operador"}));
    EXPECT_TRUE(script.vazio());

    // The old form is destroyed before abre() creates the next one; assigning alone would build
    // the new form while the old one still existed. What the new one shows can then only come from
    // the database.
    form.reset();
    abre();
    EXPECT_EQ(arvore(), QStringLiteral("Diretor(Gerente(Supervisor),Analista)"));
    EXPECT_TRUE(no(QStringLiteral("Diretor/Gerente"))->isExpanded());
    EXPECT_EQ(no(QStringLiteral("Diretor/Analista"))->data(0, TfrmOrganograma::TituloIDRole).toLongLong(), analistaB);
}

TEST_F(OrganogramaForm, RemovingAMiddleTitleAsksAndGivesItsSubtreeBack)
{
    // The chart is stored before the form opens, so five of the six titles are taken and only A01
    // is offered.
    monta();
    MensagemScript script;
    abre();
    EXPECT_EQ(oferecidos(), QStringList{QStringLiteral("A01 Analista")});
    form->tvOrganograma->setCurrentItem(no(QStringLiteral("Diretor/Gerente")));
    QTest::mouseClick(form->btnRemover, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Se remover o cargo \"Gerente\" do organograma,\r todos os seus filhos serão "
                                                    "excluidos também.\r\rDeseja mesmo remove-lo?"));
    // No answer was queued for the question, and that counts as a no: the tree is unchanged until
    // the second click, which has a yes waiting.
    EXPECT_EQ(arvore(), QStringLiteral("Diretor(Gerente(Supervisor(Operador)),Analista)"));
    script.responde(true);
    QTest::mouseClick(form->btnRemover, Qt::LeftButton);
    EXPECT_EQ(arvore(), QStringLiteral("Diretor(Analista)"));
    // The whole subtree returns to the list, not just Gerente, and each title takes its place in
    // the order of the codes.
    EXPECT_EQ(oferecidos(), (QStringList{"A01 Analista", "G01 Gerente", "O01 Operador", "S01 Supervisor"}));
    EXPECT_EQ(chart(empresa), QStringLiteral("Diretor(Analista)"));
}

TEST_F(OrganogramaForm, TheSearchAndTheRefusalsSpeakAsTheFormDoes)
{
    MensagemScript script;
    abre();
    // The tree is still empty, which has a message of its own. Once D01 is the root and nothing is
    // selected, the same button asks for a selection instead.
    QTest::mouseClick(form->btnRemover, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum cargo para ser removido."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    adiciona(QStringLiteral("D01"), {});
    form->tvOrganograma->setCurrentItem(nullptr);
    QTest::mouseClick(form->btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar o cargo pai no organogrma."));
    QTest::mouseClick(form->btnRemover, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar um cargo do organograma para ser excluido."));

    QTest::keyClicks(form->edtBusca, "  zzz ");
    EXPECT_TRUE(form->btnLimparFiltro->isEnabled());
    EXPECT_TRUE(form->lblNenhum->isVisible());
    EXPECT_TRUE(form->lblFamilia->text().isEmpty());
    // A parent is selected on purpose, so the refusal that follows is about the empty list and not
    // about a missing parent.
    form->tvOrganograma->setCurrentItem(no(QStringLiteral("Diretor")));
    QTest::mouseClick(form->btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum cargo para ser adicionado."));
    QTest::mouseClick(form->btnLimparFiltro, Qt::LeftButton);
    EXPECT_FALSE(form->lblNenhum->isVisible());
    // Typed from the middle of "Gerente", so the search must match inside a title and not only at
    // its start.
    QTest::keyClicks(form->edtBusca, "erent");
    EXPECT_EQ(oferecidos(), QStringList{QStringLiteral("G01 Gerente")});

    // A title another desktop placed meanwhile is refused with its name; the tree is unchanged.
    organograma::Adiciona(db(), empresa, diretor, gerente);
    // The form has not reloaded, so it still offers Gerente as its only filtered row, and Diretor
    // is still selected. The click therefore reaches the check made when adding.
    QTest::mouseClick(form->btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O cargo \"Gerente\" já está no organograma."));
    EXPECT_EQ(arvore(), QStringLiteral("Diretor"));
}
