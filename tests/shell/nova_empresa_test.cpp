// What a new company meets, from a fresh installation to its first hire, through the
// program's own windows only: the login offers the registration, the company registers,
// its first login sets it up (job families and titles), the employee record takes a
// candidate with a title from the list and hires him.
#include "support/AcessoLogin.h"
#include "support/Paginas.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "employees/admissao/ufrmAdmissaoRescisao.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/ui/Mensagem.h"
#include "shell/ufrmEmpresaSolicitarAcesso.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using kvtest::digitaTeclas;
using platform::ui::MensagemScript;

namespace {

// Steps run in order, each on the first visible window of its class, from a timer that
// looks for it every 20 ms (the windows are modal: the code that shows them waits). A step
// may open the window of the next one, which then runs inside it.
class Roteiro : public QObject {
public:
    struct Passo {
        const char* classe;
        std::function<void(QWidget*)> faz;
    };
    explicit Roteiro(std::vector<Passo> passos) : m_passos(std::move(passos))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { tenta(); });
        m_timer.start(20);
    }
    size_t feitos() const { return m_feito; }

private:
    void tenta()
    {
        if (m_feito >= m_passos.size())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits(m_passos[m_feito].classe)) {
                // From a timer of its own: this one does not fire again while its handler
                // runs, and the step's window may wait in a loop of its own for the next.
                QTimer::singleShot(0, w, [faz = m_passos[m_feito++].faz, w] { faz(w); });
                return;
            }
    }
    std::vector<Passo> m_passos;
    size_t m_feito = 0;
    QTimer m_timer;
};

template <class T>
T* filho(QWidget* w, const char* nome)
{
    T* f = w->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_TRUE(f) << nome;
    return f;
}

void clica(QWidget* w, const char* nome)
{
    if (auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(nome)); b && b->isVisible()) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        return;
    }
    QAction* a = w->findChild<QAction*>(QString::fromLatin1(nome));
    ASSERT_TRUE(a) << nome;
    ASSERT_TRUE(a->isEnabled()) << nome;
    a->trigger();
}

} // namespace

class NovaEmpresa : public kvtest::AcessoLoginTest {};

TEST_F(NovaEmpresa, RegistersLogsInRecordsACandidateWithATitleOfTheListAndHiresHim)
{
    MensagemScript mensagens;
    mensagens.responde(true); // "Gostaria de cadastrar um login para acesso?"
    QString senha;
    Roteiro cadastro({
        {"TfrmEmpresaSolicitarAcesso",
         [&](QWidget* f) {
             digitaTeclas(filho<QLineEdit>(f, "edtRazaoSocial"), QStringLiteral("Esquadrias Horizonte Ltda"));
             digitaTeclas(filho<QLineEdit>(f, "edtNomeFantasia"), QStringLiteral("Esquadrias Horizonte"));
             digitaTeclas(filho<QLineEdit>(f, "edtCNPJ"), QStringLiteral("11222333000181"));
             digitaTeclas(filho<QLineEdit>(f, "edtEmail"), QStringLiteral("marta@horizonte.com.br"));
             digitaTeclas(filho<QLineEdit>(f, "edtNomeContato"), QStringLiteral("Marta Lima"));
             digitaTeclas(filho<QLineEdit>(f, "edtTelefone"), QStringLiteral("11987654321"));
             clica(f, "btnConfirmar");
             senha = static_cast<TfrmEmpresaSolicitarAcesso*>(f)->Senha1;
         }},
    });
    TfrmPrincipal principal;
    ASSERT_TRUE(principal.FormShow()) << (mensagens.vazio() ? std::string() : mensagens.ultima().texto.toStdString());
    ASSERT_EQ(cadastro.feitos(), 1u);
    EXPECT_FALSE(senha.isEmpty());
    const int empresa = dm->EmpresaID;
    ASSERT_GT(empresa, 0);
    mensagens.limpa();

    // The record: "Novo", a name, a title from the list, "Salvar"; then "Nova Admissão".
    QString titulo;
    Roteiro ficha({
        {"TfrmColaboradores",
         [&](QWidget* f) {
             clica(f, "dsNovo");
             QApplication::processEvents();
             digitaTeclas(filho<QLineEdit>(f, "edtNome"), QStringLiteral("João Candidato"));
             auto* cargos = filho<QComboBox>(f, "dblkTitulo");
             ASSERT_GT(cargos->count(), 0) << "the job-title list is empty";
             // Chosen from the keyboard, as in a list: its first letters.
             cargos->setFocus();
             digitaTeclas(cargos, QStringLiteral("Recep"));
             titulo = cargos->currentText();
             EXPECT_EQ(titulo, QStringLiteral("Recepcionista, em geral"));
             clica(f, "dsSalvar");
             QApplication::processEvents();
             kvtest::mostraPagina(filho<QWidget>(f, "tabAdmissaoRescisao"));
             clica(f, "actNovoDetalheAdmissaoRescisao");
             // Back from the admission: the record shows him, under "Contratados".
             auto* record = static_cast<TfrmColaboradores*>(f);
             EXPECT_EQ(record->SituacaoSelecionada(), SituacaoColaborador::Contratados);
             EXPECT_EQ(record->cdsPadrao.value(QStringLiteral("Nome")).toString(), QStringLiteral("João Candidato"));
             clica(f, "spdFechar");
         }},
        {"TfrmAdmissaoRescisao",
         [&](QWidget* d) {
             auto* data = filho<QLineEdit>(d, "edtDataAdmissao");
             QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(data->width() - 4, data->height() / 2));
             QTest::keyClicks(data, QStringLiteral("02032026"));
             auto* salario = filho<QLineEdit>(d, "edtSalario");
             QTest::mouseClick(salario, Qt::LeftButton);
             QTest::keyClicks(salario, QStringLiteral("1800"));
             clica(d, "rdbMensalista");
             clica(d, "btnSalvar");
         }},
    });
    QTimer::singleShot(20000, &principal, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->hide(); // a step that never came: the run ends, the checks below say why
    });
    principal.Acao(QStringLiteral("actColaborador"))->trigger();
    EXPECT_EQ(ficha.feitos(), 2u);
    for (const auto& m : mensagens.mostradas())
        ADD_FAILURE() << "mensagem: " << m.texto.toStdString();

    const auto pessoa = db().records(QStringLiteral("select C.ColaboradorID, T.Titulo, T.EmpresaID from Colaborador C "
                                                    "inner join Titulo T on T.TituloID = C.TituloID where C.Nome = :n"),
                                     {{"n", QStringLiteral("João Candidato")}});
    ASSERT_EQ(pessoa.size(), 1);
    EXPECT_EQ(pessoa.first().value(1).toString(), titulo);
    EXPECT_EQ(pessoa.first().value(2).toInt(), empresa);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Colaborador C where ")
                              + CondicaoSituacao(SituacaoColaborador::Contratados) + QStringLiteral(" and C.ColaboradorID = :c"),
                          {{"EmpresaID", empresa}, {"c", pessoa.first().value(0)}})
                  .toInt(),
              1);
}
