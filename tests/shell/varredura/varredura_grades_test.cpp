// The grid sweep. Every command the ribbon enables opens its form from the main window, on
// the company of the form sweep (which has a row in the grids typed in place: training
// dates, loan instalments, career-plan levels); every page of the form is shown, and in
// every visible grid every visible column the first row lets edit is typed into as a user
// types: a valid value (by the column's type) must reach the row, and an invalid one (the
// date 31/02/2027, the time 25:70, letters in a number) must be refused before it does,
// the cell keeping its value: a date or time with a box naming the column, a number by
// its editor refusing the keys. The cells of a date, a time and a number must be typed
// through the editors of such fields (the date mask, the number editor).
//
// The commands are swept by ribbon page, one case each, so that a new form joins by being
// registered, and the run stays short (one company per page, not per form). With
// KV_VARREDURA_DETALHE set, the grids found and the columns typed are listed.
#include "support/AcessoLogin.h"
#include "support/NomeDoCaso.h"
#include "EmpresaVarrida.h"

#include "core/uRegistro.h"
#include "core/udm.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/editors/DateDelegate.h"
#include "platform/ui/editors/NumberDelegate.h"
#include "shell/Comandos.h"
#include "shell/ufrmPrincipal.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <map>

using platform::ui::MensagemScript;

namespace {

// The ribbon page of a command (its first place), or "Menu" for one only in the menu.
QString paginaDoComando(const Comando& c)
{
    const QString faixa = QString::fromUtf8(c.faixa);
    return faixa.isEmpty() ? QStringLiteral("Menu") : faixa.section(QLatin1Char(';'), 0, 0).section(QLatin1Char('/'), 0, 0);
}

// The pages of the ribbon whose commands open a registered form, each with its commands.
std::map<std::string, std::vector<std::string>> ComandosPorPagina()
{
    RegistraSubsistemas();
    std::map<std::string, std::vector<std::string>> r;
    for (const Comando& c : TabelaComandos()) {
        if (c.opcoes & (Opcao::SemEspera | Opcao::ImprimeAoCriar))
            continue;
        const FormularioRegistrado* f = FormularioDoComando(QString::fromUtf8(c.acao));
        if (f && f->fabrica)
            r[kvtest::NomeDoCaso(paginaDoComando(c))].emplace_back(c.acao);
    }
    return r;
}

std::vector<std::string> Paginas()
{
    std::vector<std::string> r;
    for (const auto& [pagina, comandos] : ComandosPorPagina())
        r.push_back(pagina);
    return r;
}

// The fixture fills the session itself.
class PrincipalDasGrades : public TfrmPrincipal {
protected:
    bool ExecutaLogin() override { return dm && dm->UsuarioID > 0; }
};

void processa(int vezes = 3)
{
    for (int i = 0; i < vezes; ++i)
        QApplication::processEvents();
}

// How a column is typed: by its field's type in a data grid, by its delegate or what its
// cells show elsewhere.
enum class Tipo { Texto, Data, DataHora, Hora, Inteiro, Decimal };

Tipo tipoDaColuna(QTableView* grade, const QModelIndex& celula)
{
    if (auto* g = qobject_cast<platform::ui::Grid*>(grade); g && g->dataSetModel() && g->dataSet()) {
        const int f = g->dataSetModel()->fieldOfColumn(celula.column());
        if (f >= 0) {
            const platform::db::Field& campo = g->dataSet()->field(f);
            switch (campo.type) {
            case platform::db::FieldType::Date: return Tipo::Data;
            case platform::db::FieldType::DateTime:
                return campo.displayFormat.isEmpty() || campo.displayFormat.contains(QLatin1Char('H')) ? Tipo::DataHora : Tipo::Data;
            case platform::db::FieldType::Time: return Tipo::Hora;
            case platform::db::FieldType::Integer: return Tipo::Inteiro;
            case platform::db::FieldType::Float:
            case platform::db::FieldType::Currency: return Tipo::Decimal;
            default: break;
            }
        }
    }
    QAbstractItemDelegate* d = grade->itemDelegateForIndex(celula);
    if (dynamic_cast<platform::ui::DateDelegate*>(d))
        return Tipo::Data;
    if (dynamic_cast<platform::ui::NumberDelegate*>(d))
        return Tipo::Decimal;
    // A table of items has no field types: what its cells show tells dates and amounts
    // (whatever delegate the form gave the column, or none).
    static const QRegularExpression data(QStringLiteral(R"(^\d{2}/\d{2}/\d{4}$)"));
    static const QRegularExpression valor(QStringLiteral(R"(^-?[\d.]+,\d+$)"));
    for (int r = 0; r < grade->model()->rowCount(); ++r) {
        const QString texto = grade->model()->index(r, celula.column()).data().toString().trimmed();
        if (data.match(texto).hasMatch())
            return Tipo::Data;
        if (valor.match(texto).hasMatch())
            return Tipo::Decimal;
    }
    return Tipo::Texto;
}

struct Digitacao {
    QString teclas;   // typed into the editor (a masked one places them)
    QString mostrado; // what the cell then shows (contains)
};

// A valid value of each type, and an invalid one (no text for a text column).
Digitacao valida(Tipo t)
{
    switch (t) {
    case Tipo::Data: return {QStringLiteral("15032027"), QStringLiteral("15/03/2027")};
    case Tipo::DataHora: return {QStringLiteral("150320270915"), QStringLiteral("15/03/2027 09:15")};
    case Tipo::Hora: return {QStringLiteral("0915"), QStringLiteral("09:15")};
    case Tipo::Inteiro: return {QStringLiteral("7"), QStringLiteral("7")};
    case Tipo::Decimal: return {QStringLiteral("7,5"), QStringLiteral("7,5")};
    case Tipo::Texto: return {QStringLiteral("Texto da varredura"), QStringLiteral("Texto da varredura")};
    }
    return {};
}

QString invalida(Tipo t)
{
    switch (t) {
    case Tipo::Data: return QStringLiteral("31022027");
    case Tipo::DataHora: return QStringLiteral("310220270915");
    case Tipo::Hora: return QStringLiteral("2570");
    case Tipo::Inteiro:
    case Tipo::Decimal: return QStringLiteral("abc");
    case Tipo::Texto: return {};
    }
    return {};
}

class VarreduraGrades : public kvtest::AcessoLoginTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The sweep's company, copied from the template the form sweep also uses.
    kvtest::FixtureTemplate fixtureTemplate() const override
    {
        return {QStringLiteral("Varredura"), [](platform::db::Database& db) { GravaEmpresaVarrida(db, pinnedNow()); }};
    }

    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        empresa = AbreSessaoVarrida(db());
        ASSERT_NE(empresa, 0);
        principal = std::make_unique<PrincipalDasGrades>();
        principal->FormShow();
        principal->showMaximized();
        processa(5);
    }

    void TearDown() override
    {
        principal.reset();
        AcessoLoginTest::TearDown();
    }

    // Opens the command's form as the ribbon does, runs `naJanela` on it, then closes it
    // (whatever it asks answered no) or hides it.
    void abre(const QString& acao, const std::function<void(QWidget*)>& naJanela)
    {
        const QList<QWidget*> antes = QApplication::topLevelWidgets();
        bool visto = false;
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget* nova = QApplication::activeModalWidget();
            if (!nova || antes.contains(nova))
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && !antes.contains(w) && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                        nova = w;
            if (!nova || antes.contains(nova) || visto)
                return;
            visto = true;
            vigia.stop();
            QPointer<QWidget> janela(nova);
            processa(5);
            naJanela(janela);
            if (janela && janela->isVisible())
                janela->close();
            processa();
            if (janela && janela->isVisible())
                janela->hide();
        });
        vigia.start();
        QAction* a = principal->Acao(acao);
        ASSERT_TRUE(a && a->isEnabled()) << acao.toStdString();
        a->trigger();
        QElapsedTimer espera;
        espera.start();
        while (!visto && espera.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        vigia.stop();
    }

    int empresa = 0;
    std::unique_ptr<PrincipalDasGrades> principal;
};

// Types `teclas` into the cell's editor, over its whole text (cleared first when asked), and
// ends with Enter; answers whether the cell opened a line edit (not a list or a tick).
// `noEditor` receives what the editor then shows.
bool digita(QTableView* grade, const QModelIndex& celula, const QString& teclas, QString* noEditor, bool limpa)
{
    grade->setFocus();
    grade->setCurrentIndex(celula);
    grade->edit(celula);
    processa(2);
    auto* editor = qobject_cast<QLineEdit*>(grade->indexWidget(celula));
    if (!editor)
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || editor->parentWidget() != grade->viewport())
        return false;
    editor->selectAll();
    if (limpa) {
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Home);
    }
    QTest::keyClicks(editor, teclas);
    if (noEditor)
        *noEditor = editor->text();
    QTest::keyClick(editor, Qt::Key_Return);
    processa(2);
    // A refused number leaves the editor open: it is closed unchanged.
    if (QWidget* aberto = grade->indexWidget(celula)) {
        QTest::keyClick(aberto, Qt::Key_Escape);
        processa(2);
    }
    return true;
}

// Types into every editable visible column of the grid's first row.
void varreGrade(QTableView* grade, MensagemScript& mensagens, QStringList& defeitos, int& colunas)
{
    QAbstractItemModel* modelo = grade->model();
    if (qEnvironmentVariableIsSet("KV_VARREDURA_DETALHE"))
        qInfo().noquote() << grade->window()->metaObject()->className() << grade->objectName()
                          << (modelo ? modelo->rowCount() : -1) << int(grade->editTriggers());
    if (!modelo || modelo->rowCount() == 0 || grade->editTriggers() == QAbstractItemView::NoEditTriggers)
        return;
    const QString nome = grade->window()->metaObject()->className() + QStringLiteral(" ") + grade->objectName();
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (grade->isColumnHidden(c) || grade->columnWidth(c) == 0)
            continue;
        const QModelIndex celula = modelo->index(0, c);
        if (!(modelo->flags(celula) & Qt::ItemIsEditable))
            continue;
        const QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
        const QString onde = QStringLiteral("%1, coluna \"%2\"").arg(nome, titulo);
        const Tipo tipo = tipoDaColuna(grade, celula);

        // The column fits a whole value of its type.
        if (tipo == Tipo::Data || tipo == Tipo::DataHora || tipo == Tipo::Hora) {
            const QString inteiro = valida(tipo).mostrado;
            if (grade->columnWidth(c) < grade->fontMetrics().horizontalAdvance(inteiro) + 6)
                defeitos << QStringLiteral("%1: estreita demais para \"%2\" (%3 px)").arg(onde, inteiro).arg(grade->columnWidth(c));
        }

        // A valid value reaches the row.
        mensagens.limpa();
        const Digitacao boa = valida(tipo);
        QString texto;
        if (!digita(grade, celula, boa.teclas, &texto, true))
            continue; // a list or another editor of its own
        ++colunas;
        if (qEnvironmentVariableIsSet("KV_VARREDURA_DETALHE"))
            qInfo().noquote() << onde << int(tipo);
        const QString mostrado = modelo->index(0, c).data(Qt::DisplayRole).toString();
        if (!mostrado.contains(boa.mostrado))
            defeitos << QStringLiteral("%1: digitado \"%2\" (editor \"%3\"), a célula mostra \"%4\"%5")
                            .arg(onde, boa.teclas, texto, mostrado,
                                 mensagens.vazio() ? QString() : QStringLiteral(" (mensagem \"%1\")").arg(mensagens.ultima().texto));
        else if (!mensagens.vazio())
            defeitos << QStringLiteral("%1: mensagem \"%2\" ao digitar um valor válido").arg(onde, mensagens.ultima().texto);

        // An invalid one does not, and says why.
        const QString ruim = invalida(tipo);
        if (ruim.isEmpty())
            continue;
        // The valid value is dropped first: a date or time refused must leave the row as it
        // was read, not even in editing (a number's refused keys leave its editor as it was,
        // and Enter then takes that text again).
        auto* dados = qobject_cast<platform::ui::Grid*>(grade) ? static_cast<platform::ui::Grid*>(grade)->dataSet() : nullptr;
        if (dados && dados->isEditing())
            dados->cancel();
        processa(2);
        mensagens.limpa();
        const bool editando = !dados || dados->isEditing() || tipo == Tipo::Inteiro || tipo == Tipo::Decimal;
        const QString antes = modelo->index(0, c).data(Qt::DisplayRole).toString();
        // A number's editor keeps its text when it refuses the keys.
        digita(grade, celula, ruim, &texto, tipo != Tipo::Inteiro && tipo != Tipo::Decimal);
        if (!editando && dados->isEditing())
            defeitos << QStringLiteral("%1: \"%2\" recusado depois de pôr a linha em edição").arg(onde, texto);
        const QString depois = modelo->index(0, c).data(Qt::DisplayRole).toString();
        if (depois != antes)
            defeitos << QStringLiteral("%1: \"%2\" aceito (a célula passou de \"%3\" a \"%4\")").arg(onde, texto, antes, depois);
        if (tipo == Tipo::Inteiro || tipo == Tipo::Decimal) {
            if (texto.contains(QLatin1Char('a')))
                defeitos << QStringLiteral("%1: o editor de número aceitou \"%2\"").arg(onde, texto);
        } else if (mensagens.vazio()) {
            defeitos << QStringLiteral("%1: \"%2\" recusado sem mensagem").arg(onde, texto);
        } else if (!mensagens.ultima().texto.contains(titulo)) {
            defeitos << QStringLiteral("%1: a recusa não nomeia a coluna: \"%2\"").arg(onde, mensagens.ultima().texto);
        }
    }
    // What was typed is dropped, as Esc in the grid does (not sent: with no edit pending it
    // would close the window).
    if (auto* g = qobject_cast<platform::ui::Grid*>(grade); g && g->dataSet() && g->dataSet()->isEditing()) {
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Escape);
        processa(2);
    }
}

// Shows every page of the window, one tab click after another as the user does (the pages
// inside a page too), and sweeps the grids each page shows.
void varrePaginas(QWidget* janela, QWidget* dentro, QSet<QTableView*>& vistas, MensagemScript& mensagens,
                  QStringList& defeitos, int& colunas, int nivel = 0)
{
    for (QTableView* g : dentro->findChildren<QTableView*>())
        if (g->isVisible() && g->window() == janela && !vistas.contains(g)) {
            vistas.insert(g);
            varreGrade(g, mensagens, defeitos, colunas);
        }
    if (nivel > 3)
        return;
    for (QTabWidget* a : dentro->findChildren<QTabWidget*>()) {
        if (!a->isVisible() || a->window() != janela)
            continue;
        for (int i = 0; i < a->count(); ++i) {
            if (!a->isTabVisible(i) || !a->isTabEnabled(i) || a->currentIndex() == i)
                continue;
            QTest::mouseClick(a->tabBar(), Qt::LeftButton, {}, a->tabBar()->tabRect(i).center());
            processa(3);
            if (a->currentIndex() == i)
                varrePaginas(janela, a->currentWidget(), vistas, mensagens, defeitos, colunas, nivel + 1);
        }
    }
}

} // namespace

TEST_P(VarreduraGrades, EveryEditableColumnTakesValidTypingAndRefusesInvalidTyping)
{
    int colunas = 0;
    QStringList defeitos;
    const auto paginas = ComandosPorPagina();
    for (const std::string& comando : paginas.at(GetParam())) {
        const QString acao = QString::fromStdString(comando);
        SCOPED_TRACE(comando);
        MensagemScript mensagens;
        abre(acao, [&](QWidget* janela) {
            QSet<QTableView*> vistas;
            varrePaginas(janela, janela, vistas, mensagens, defeitos, colunas);
        });
    }
    defeitos.removeDuplicates();
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
    RecordProperty("colunas", colunas);
}

INSTANTIATE_TEST_SUITE_P(Paginas, VarreduraGrades, ::testing::ValuesIn(Paginas()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
