// A refusal names a field as the screen captions it, and an empty required field is named
// in the order the editors stand on screen.
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

using platform::Error;
using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::FieldBinder;
using platform::ui::Mascara;
using platform::ui::MensagemScript;

namespace {

// One window with an editor for each way a form captions a field.
struct Tela {
    QWidget janela;
    QLineEdit* formulario;      // a form row: "&Data de Nascimento:"
    QLineEdit* comCompanheiro;  // a label elsewhere whose buddy it is
    QLineEdit* gradeEsquerda;   // a grid cell with a label on its left
    QLineEdit* gradeAcima;      // a grid cell with a label above
    QLineEdit* caixa;           // a box: the label before it
    QComboBox* aninhadoSegundo; // the second of two editors in one form row
    QCheckBox* marca;           // its own text
    QDateEdit* soNoGrupo;       // alone in a group box
    QRadioButton* opcao;        // one of the values; the group is the caption
    QLineEdit* semRotulo;       // nothing says what it is

    Tela()
    {
        auto* col = new QVBoxLayout(&janela);
        auto* form = new QFormLayout;
        col->addLayout(form);
        formulario = new QLineEdit;
        form->addRow(QStringLiteral("&Data de Nascimento:"), formulario);
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QComboBox);
        aninhadoSegundo = new QComboBox;
        linha->addWidget(aninhadoSegundo);
        form->addRow(new QLabel(QStringLiteral("Naturalidade:")), linha);

        auto* grade = new QGridLayout;
        col->addLayout(grade);
        grade->addWidget(new QLabel(QStringLiteral("Início :")), 0, 0);
        gradeEsquerda = new QLineEdit;
        grade->addWidget(gradeEsquerda, 0, 1);
        grade->addWidget(new QLabel(QStringLiteral("Término")), 1, 2);
        gradeAcima = new QLineEdit;
        grade->addWidget(gradeAcima, 2, 2);

        auto* caixaLayout = new QHBoxLayout;
        col->addLayout(caixaLayout);
        caixaLayout->addWidget(new QLabel(QStringLiteral("Salário && Extras:")));
        caixa = new QLineEdit;
        caixaLayout->addWidget(caixa);

        auto* companheiro = new QLabel(QStringLiteral("E-&mail Pessoal:"));
        col->addWidget(companheiro);
        col->addWidget(new QLabel(QStringLiteral("(escreva o endereço completo)")));
        comCompanheiro = new QLineEdit;
        col->addWidget(comCompanheiro);
        companheiro->setBuddy(comCompanheiro);

        marca = new QCheckBox(QStringLiteral("&Ativo"));
        col->addWidget(marca);

        auto* grupo = new QGroupBox(QStringLiteral(" Data do Aviso "));
        (new QVBoxLayout(grupo))->addWidget(soNoGrupo = new QDateEdit);
        col->addWidget(grupo);

        auto* grupoTipo = new QGroupBox(QStringLiteral("Tipo de Salário"));
        auto* tipos = new QHBoxLayout(grupoTipo);
        tipos->addWidget(opcao = new QRadioButton(QStringLiteral("Mensalista")));
        tipos->addWidget(new QRadioButton(QStringLiteral("Horista")));
        col->addWidget(grupoTipo);

        col->addWidget(semRotulo = new QLineEdit);
    }
};

} // namespace

TEST(CamposNaTela, TheCaptionOfAnEditorIsWhatTheUserReadsBesideIt)
{
    Tela t;
    const struct {
        const char* caso;
        QWidget* editor;
        QString legenda;
    } casos[] = {
        {"form row, '&' and ':' taken away", t.formulario, QStringLiteral("Data de Nascimento")},
        {"second editor of a form row", t.aninhadoSegundo, QStringLiteral("Naturalidade")},
        {"grid, label on the left", t.gradeEsquerda, QStringLiteral("Início")},
        {"grid, label above", t.gradeAcima, QStringLiteral("Término")},
        {"box, the label before; '&&' is one '&'", t.caixa, QStringLiteral("Salário & Extras")},
        {"buddy label, wherever it stands", t.comCompanheiro, QStringLiteral("E-mail Pessoal")},
        {"check box, its own text", t.marca, QStringLiteral("Ativo")},
        {"alone in a group box", t.soNoGrupo, QStringLiteral("Data do Aviso")},
        {"radio button: the group, never the value", t.opcao, QStringLiteral("Tipo de Salário")},
        {"nothing says", t.semRotulo, QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FieldBinder::captionOf(c.editor), c.legenda) << c.caso;
}

TEST(CamposNaTela, ARefusedValueNamesTheFieldByItsCaptionUnlessCodeLabelledIt)
{
    Tela t;
    DataSet ds;
    ds.addField(QStringLiteral("DataNascimento"), FieldType::Date);
    ds.addField(QStringLiteral("DataInicio"), FieldType::Date).label = QStringLiteral("Começo");
    ds.addField(QStringLiteral("Quantidade"), FieldType::Integer);
    ds.addField(QStringLiteral("Codigo"), FieldType::Integer);
    ds.addField(QStringLiteral("Apelido"), FieldType::String, 5);
    ds.createDataSet();
    FieldBinder binder(ds);
    binder.bindLineEdit(t.formulario, QStringLiteral("DataNascimento"), Mascara::Data);
    binder.bindLineEdit(t.gradeEsquerda, QStringLiteral("DataInicio"), Mascara::Data);
    binder.bindNumber(t.caixa, QStringLiteral("Quantidade"), 0);
    binder.bindNumber(t.semRotulo, QStringLiteral("Codigo"), 0);
    binder.bindMemo(new QPlainTextEdit(t.soNoGrupo->parentWidget()), QStringLiteral("Apelido"));
    ds.append();

    const struct {
        const char* campo;
        QString valor;
        QString mensagem;
    } casos[] = {
        {"DataNascimento", QStringLiteral("31/02/2020"),
         QStringLiteral("\"31/02/2020\" não é um valor válido para o campo \"Data de Nascimento\".")},
        {"DataInicio", QStringLiteral("99/99/2020"),
         QStringLiteral("\"99/99/2020\" não é um valor válido para o campo \"Começo\".")},
        {"Quantidade", QStringLiteral("doze"),
         QStringLiteral("\"doze\" não é um valor válido para o campo \"Salário & Extras\".")},
        {"Codigo", QStringLiteral("x"), QStringLiteral("\"x\" não é um valor válido para o campo \"Codigo\".")},
        {"Apelido", QStringLiteral("Longo demais"),
         QStringLiteral("O campo \"Data do Aviso\" aceita no máximo 5 caracteres (o texto tem 12).")},
    };
    for (const auto& c : casos) {
        try {
            ds.setValue(QString::fromLatin1(c.campo), c.valor);
            ADD_FAILURE() << c.campo << ": the value should be refused";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.mensagem) << c.campo;
        }
    }
}

TEST(CamposNaTela, TypingAnImpossibleDateShowsTheCaption)
{
    Tela t;
    DataSet ds;
    ds.addField(QStringLiteral("DataNascimento"), FieldType::Date);
    ds.createDataSet();
    FieldBinder binder(ds);
    binder.bindLineEdit(t.formulario, QStringLiteral("DataNascimento"), Mascara::Data);
    ds.append();
    MensagemScript script;
    t.formulario->setFocus();
    t.formulario->setCursorPosition(0);
    for (const QChar c : QStringLiteral("31022020"))
        t.formulario->insert(QString(c));
    // insert() does not emit textEdited: the binder hears what a user types, so say it.
    emit t.formulario->textEdited(t.formulario->text());
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("\"31/02/2020\" não é um valor válido para o campo \"Data de Nascimento\"."));
}

TEST(CamposNaTela, TheEmptyRequiredFieldNamedIsTheFirstOnScreenThenTheOthersInDataSetOrder)
{
    QWidget janela;
    auto* form = new QFormLayout(&janela);
    auto* nome = new QLineEdit;
    auto* cidade = new QLineEdit;
    auto* cpf = new QLineEdit;
    // On screen: Cidade, then Nome, then CPF; the dataset declares them otherwise.
    form->addRow(QStringLiteral("Cidade:"), cidade);
    form->addRow(QStringLiteral("Nome Completo:"), nome);
    form->addRow(QStringLiteral("CPF:"), cpf);

    DataSet ds;
    ds.addField(QStringLiteral("Codigo"), FieldType::Integer).required = true;   // no editor
    ds.addField(QStringLiteral("CPF"), FieldType::String, 14).required = true;
    ds.addField(QStringLiteral("Nome"), FieldType::String, 60).required = true;
    ds.addField(QStringLiteral("Zona"), FieldType::String, 10).required = true;   // no editor
    ds.addField(QStringLiteral("Cidade"), FieldType::String, 60).required = true;
    ds.createDataSet();
    auto binder = std::make_unique<FieldBinder>(ds);
    binder->bindLineEdit(nome, QStringLiteral("Nome"));
    binder->bindLineEdit(cidade, QStringLiteral("Cidade"));
    binder->bindLineEdit(cpf, QStringLiteral("CPF"));
    ds.append();

    auto recusa = [&ds]() -> QString {
        try {
            ds.post();
        } catch (const Error& e) {
            return e.message();
        }
        return QStringLiteral("(gravou)");
    };
    auto preenche = [&ds](const char* campo, const QVariant& valor) { ds.setValue(QString::fromLatin1(campo), valor); };

    EXPECT_EQ(recusa(), QStringLiteral("O campo \"Cidade\" precisa ser preenchido."));
    preenche("Cidade", QStringLiteral("Natal"));
    EXPECT_EQ(recusa(), QStringLiteral("O campo \"Nome Completo\" precisa ser preenchido."));
    // The tab order is the screen's order: CPF moved before Nome.
    QWidget::setTabOrder(cpf, nome);
    EXPECT_EQ(recusa(), QStringLiteral("O campo \"CPF\" precisa ser preenchido."));
    preenche("CPF", QStringLiteral("123"));
    EXPECT_EQ(recusa(), QStringLiteral("O campo \"Nome Completo\" precisa ser preenchido."));
    preenche("Nome", QStringLiteral("Ana"));
    // Fields no editor shows: in the dataset's order, by name.
    EXPECT_EQ(recusa(), QStringLiteral("O campo \"Codigo\" precisa ser preenchido."));
    preenche("Codigo", 7);
    EXPECT_EQ(recusa(), QStringLiteral("O campo \"Zona\" precisa ser preenchido."));

    // Once the binder is gone, the dataset names fields by their names again.
    ds.cancel();
    binder.reset();
    ds.append();
    EXPECT_EQ(recusa(), QStringLiteral("O campo \"Codigo\" precisa ser preenchido."));
    preenche("Codigo", 7);
    EXPECT_EQ(recusa(), QStringLiteral("O campo \"CPF\" precisa ser preenchido."));
}
