// The access gate has no side doors. Every form a ribbon command opens is walked as a user
// with every right: each enabled button and action is clicked, and what it opens of the
// registered forms is noted (the gate's questions, heard through its observer, and the
// windows that show). Then each such route is taken again by a user whose group is at
// level 0 on the form it opens (it must not open: "Nível de acesso insuficiente.") and at
// level 1 (it opens, and a form with levels of its own opens read-only).
//
// Whatever a click shows on the way (reports, file choosers, other dialogs) is put away at
// once, and every question is answered No.
#include "support/AcessoLogin.h"

#include "core/acesso/uAcesso.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "hosted/Pc_CadastroEmpresa.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Mensagem.h"
#include "shell/Comandos.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <QDateTime>
#include <QRegularExpression>

#include <iostream>
#include <map>
#include <tuple>
#include <utility>

using platform::ui::MensagemScript;

namespace {

// A button or action of a form, by its object name.
struct Controle {
    bool acao = false;
    QString nome;
    bool operator<(const Controle& o) const { return std::tie(acao, nome) < std::tie(o.acao, o.nome); }
};

// What one click opened: the registered forms the gate was asked about (with its answer)
// and those that showed, with what a read-only form must not offer.
struct Abertura {
    QList<std::pair<QString, bool>> perguntas;
    QMap<QString, QStringList> mostrados; // form -> what it left usable that changes data
};

bool nomeDeFechar(const QString& nome)
{
    static const QRegularExpression fechar(QStringLiteral("^(btn|act|spd|bt)?(Fechar|Sair|Cancelar|Voltar|Fecha)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return fechar.match(nome).hasMatch();
}

// What a form shown at level 1 still offers that changes data: tagged actions that are
// visible and enabled, datasets that write a table and are not read-only.
QStringList naoSomenteLeitura(QWidget* form)
{
    QStringList r;
    for (QAction* a : form->findChildren<QAction*>()) {
        const int tag = a->property("tag").toInt();
        if (tag >= 1 && tag <= 5 && a->isVisible() && a->isEnabled())
            r << a->objectName();
    }
    for (platform::db::DataSet* ds : form->findChildren<platform::db::DataSet*>())
        if (!ds->updateTable().isEmpty() && !ds->readOnly())
            r << ds->objectName();
    return r;
}

// Runs a click with the gate heard and every window it shows put away, noting the
// registered forms among them.
Abertura clica(QWidget* form, const Controle& c, const QSet<QString>& registrados)
{
    Abertura r;
    const ObservadorPortao anterior = DefineObservadorPortao([&](const QString& f, bool abre) { r.perguntas.append({f, abre}); });
    QList<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            antes << w;
    const auto guarda = [&] {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || antes.contains(w) || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                continue;
            if (registrados.contains(w->objectName()) && w->objectName() != form->objectName())
                r.mostrados.insert(w->objectName(), naoSomenteLeitura(w));
            // Hidden, not closed: closing may ask (answered No) and keep it open.
            w->hide();
        }
    };
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, guarda);
    vigia.start();
    if (c.acao) {
        for (QAction* a : form->findChildren<QAction*>(c.nome))
            if (a->isEnabled()) {
                a->trigger();
                break;
            }
    } else {
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>(c.nome))
            if (b->isEnabled()) {
                b->click();
                break;
            }
    }
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        guarda();
    }
    vigia.stop();
    DefineObservadorPortao(anterior);
    return r;
}

// The buttons and actions of a form a user could click, but those that close it.
QList<Controle> controles(QWidget* form)
{
    QList<Controle> r;
    QSet<QString> vistos;
    for (QAction* a : form->findChildren<QAction*>()) {
        const QString nome = a->objectName();
        if (nome.isEmpty() || !a->isEnabled() || a->menu() || nomeDeFechar(nome) || vistos.contains(nome))
            continue;
        vistos.insert(nome);
        r.append({true, nome});
    }
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        const QString nome = b->objectName();
        if (nome.isEmpty() || !b->isEnabled() || nomeDeFechar(nome) || vistos.contains(nome)
            || !(qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)))
            continue;
        if (auto* t = qobject_cast<QToolButton*>(b); t && (t->defaultAction() || t->menu()))
            continue; // its action is clicked as an action
        vistos.insert(nome);
        r.append({false, nome});
    }
    return r;
}

// The commands whose form is registered, in the table's order.
QStringList comandos()
{
    RegistraSubsistemas();
    QStringList r;
    for (const Comando& c : TabelaComandos()) {
        if (c.opcoes & Opcao::SemEspera)
            continue;
        const FormularioRegistrado* f = FormularioDoComando(QString::fromUtf8(c.acao));
        if (f && f->fabrica && !f->formulario.isEmpty())
            r << QString::fromUtf8(c.acao);
    }
    r.removeDuplicates();
    return r;
}

// A form made for the walk, released hidden as the shell releases a form after exec()
// (and not at all when it released itself).
class FormAberto {
public:
    explicit FormAberto(QDialog* f = nullptr) : m_form(f) {}
    FormAberto(FormAberto&& o) noexcept : m_form(std::exchange(o.m_form, nullptr)) {}
    FormAberto(const FormAberto&) = delete;
    FormAberto& operator=(const FormAberto&) = delete;
    ~FormAberto()
    {
        if (m_form) {
            m_form->hide();
            delete m_form.data();
        }
    }
    QDialog* get() const { return m_form.data(); }
    QDialog* operator->() const { return m_form.data(); }
    explicit operator bool() const { return !m_form.isNull(); }

private:
    QPointer<QDialog> m_form;
};

// A company as registered by itself with a person of each kind, a training with a file and
// a team, so that the forms open on data and their buttons are enabled.
class Portao : public kvtest::AcessoLoginTest {
protected:
    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        hosted::SolicitacaoEmpresa s;
        s.RazaoSocial = QStringLiteral("Vidraçaria Horizonte Ltda");
        s.NomeFantasia = QStringLiteral("Vidraçaria Horizonte");
        s.CNPJ = QStringLiteral("11222333000181");
        s.Email = QStringLiteral("marta@horizonte.com.br");
        s.NomeContato = QStringLiteral("Marta Lima");
        s.Telefone = QStringLiteral("(11) 98765-4321");
        s.EstadoID = db().scalar(QStringLiteral("select EstadoID from Estado where Estado = 'São Paulo'")).toInt();
        s.CidadeID = db().scalar(QStringLiteral("select CidadeID from Cidade where Cidade = 'Campinas' and EstadoID = :e"),
                                {{"e", s.EstadoID}}).toInt();
        s.Mercado = 28;
        s.MercadoLetra = QStringLiteral("E");
        s.TipoLetra = QStringLiteral("P");
        const auto r = hosted::Pc_CadastroEmpresa(db(), s, CriptografaSenha(QStringLiteral("Senha123")), QString(),
                                                  QStringLiteral("T"), pinnedNow());
        empresa = int(r.EmpresaID);
        grupoTotal = int(r.GrupoAcessoID);
        dm->EmpresaID = empresa;
        dm->UsuarioID = int(r.UsuarioID);
        dm->GrupoAcessoID = grupoTotal;
        dm->Email = s.Email;
        dm->NomeFantasia = s.NomeFantasia;
        dm->NomeColaborador = s.NomeContato;
        AbreDataSetEmpresa(dm->cdsTitulo, empresa);

        const auto pessoa = [&](const QString& nome) {
            return db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                          {{"EmpresaID", empresa}, {"Nome", nome}, {"Rejeitado", 0}, {"Deficiente", 0}});
        };
        const qint64 ana = pessoa(QStringLiteral("Ana Contratada"));
        db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                               {{"EmpresaID", empresa}, {"ColaboradorID", ana}, {"DataAdmissao", QDate(2023, 5, 2)},
                                {"Tipo", QStringLiteral("M")}, {"Salario", QStringLiteral("3500.0000")},
                                {"DataInicioFerias", QDate(2023, 5, 2)}});
        pessoa(QStringLiteral("Eva Candidata"));
        hosted::prcAtualizaFeriasEmpresa(db(), empresa);
        const qint64 equipe = db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                                     {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Equipe Comercial")}});
        db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"), {{"e", equipe}, {"c", ana}});
        const qint64 treinamento = db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                   {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Brigada de Incêndio")}, {"Concluido", 0}});
        db().insertReturningId(QStringLiteral("Arquivos"), QStringLiteral("ArquivosID"),
                               {{"EmpresaID", empresa}, {"TreinamentoID", treinamento},
                                {"Titulo", QStringLiteral("Apostila")}, {"NomeArquivo", QStringLiteral("apostila.pdf")},
                                {"Bytes", qint64(4)}, {"Arquivo", QByteArray("%PDF")}, {"UsuarioID", dm->UsuarioID},
                                {"DataHora", QDateTime(QDate(2026, 3, 2), QTime(9, 30))}});
        CriaModulosSessao(&modulos);
        for (const QString& nome : FormulariosRegistrados())
            registrados.insert(nome);
    }

    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AcessoLoginTest::TearDown();
    }

    // A group with every right but on one form, where it has the level given (its items
    // all at that level; an item is added for a form the catalogue has none for).
    int grupoComNivelNo(const QString& formulario, int nivel)
    {
        const int grupo = criaGrupo(empresa, QStringLiteral("Nível %1").arg(nivel));
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                                    "select :g, ItemID, NivelAcesso from GrupoAcessoItem where GrupoAcessoID = :t"),
                     {{"g", grupo}, {"t", grupoTotal}});
        if (db().scalar(QStringLiteral("select count(*) from Item where FormularioPai = :f"), {{"f", formulario}}).toInt() == 0) {
            const qint64 item = db().insertReturningId(QStringLiteral("Item"), QStringLiteral("ItemID"),
                                                       {{"Nome", formulario}, {"Recurso", QStringLiteral("Teste")},
                                                        {"FormularioPai", formulario}, {"CampoLogico", 0},
                                                        {"Tipo", QStringLiteral("Form")}, {"TipoSys", QStringLiteral("T")}});
            db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, 4)"),
                         {{"g", grupoTotal}, {"i", item}});
            db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, 4)"),
                         {{"g", grupo}, {"i", item}});
        }
        db().execute(QStringLiteral("update GrupoAcessoItem set NivelAcesso = :n where GrupoAcessoID = :g "
                                    "and ItemID in (select ItemID from Item where FormularioPai = :f)"),
                     {{"n", nivel}, {"g", grupo}, {"f", formulario}});
        return grupo;
    }

    // The command's form, made by its registration (behind the gate) and shown; null when
    // it made none (a report that printed while it was made).
    FormAberto abre(const QString& acao)
    {
        MensagemScript mensagens;
        QList<QWidget*> antes = QApplication::topLevelWidgets();
        QDialog* feito = nullptr;
        try {
            feito = FormularioDoComando(acao)->fabrica(nullptr);
        } catch (const std::exception&) {
        }
        FormAberto form(feito);
        // A report shows its preview while it is made.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !antes.contains(w) && w != form.get())
                w->hide();
        if (!form)
            return form;
        form->show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !antes.contains(w) && w != form.get())
                w->hide();
        return form;
    }

    int empresa = 0;
    int grupoTotal = 0;
    QObject modulos;
    QSet<QString> registrados;
};

} // namespace

TEST_F(Portao, EveryButtonThatOpensARegisteredFormPassesItsGateAtLevelsZeroAndOne)
{
    QElapsedTimer relogio;
    relogio.start();
    // The routes, as a user with every right finds them.
    std::map<std::pair<QString, Controle>, QSet<QString>> rotas; // (command, control) -> forms it opens
    for (const QString& acao : comandos()) {
        FormAberto form = abre(acao);
        if (!form)
            continue;
        const QString proprio = form->objectName();
        for (const Controle& c : controles(form.get())) {
            MensagemScript mensagens;
            if (!form)
                break; // it released itself
            if (!form->isVisible())
                form->show();
            const Abertura a = clica(form.get(), c, registrados);
            QSet<QString> alvos;
            for (const auto& [nome, abre] : a.perguntas)
                if (abre && nome != proprio)
                    alvos.insert(nome);
            for (auto it = a.mostrados.cbegin(); it != a.mostrados.cend(); ++it)
                alvos.insert(it.key());
            if (!alvos.isEmpty())
                rotas[{acao, c}] = alvos;
        }
    }
    const qint64 descoberta = relogio.elapsed();

    QStringList defeitos;
    QStringList vistas;
    for (const auto& [rota, alvos] : rotas) {
        const auto& [acao, controle] = rota;
        for (const QString& alvo : alvos) {
            const QString onde = QStringLiteral("%1 > %2 > %3").arg(acao, controle.nome, alvo);
            vistas << onde;
            for (const int nivel : {0, 1}) {
                dm->GrupoAcessoID = grupoComNivelNo(alvo, nivel);
                MensagemScript mensagens;
                FormAberto form = abre(acao);
                if (!form) {
                    defeitos << onde + QStringLiteral(": o formulário de origem não abriu no nível %1").arg(nivel);
                    continue;
                }
                const Abertura a = clica(form.get(), controle, registrados);
                const bool perguntou = a.perguntas.contains({alvo, nivel > 0});
                if (nivel == 0) {
                    if (a.mostrados.contains(alvo))
                        defeitos << onde + QStringLiteral(": abriu no nível 0");
                    if (!perguntou)
                        defeitos << onde + QStringLiteral(": o portão não foi consultado no nível 0");
                    bool avisou = false;
                    for (const auto& m : mensagens.mostradas())
                        avisou = avisou || m.texto == QStringLiteral("Nível de acesso insuficiente.");
                    if (!avisou)
                        defeitos << onde + QStringLiteral(": sem \"Nível de acesso insuficiente.\" no nível 0");
                } else {
                    if (!perguntou && !a.mostrados.contains(alvo))
                        defeitos << onde + QStringLiteral(": não abriu no nível 1");
                    if (a.mostrados.contains(alvo) && !a.mostrados.value(alvo).isEmpty())
                        defeitos << onde + QStringLiteral(": no nível 1 deixa alterar ") + a.mostrados.value(alvo).join(QStringLiteral(", "));
                }
            }
        }
    }
    dm->GrupoAcessoID = grupoTotal;
    std::cout << "rotas: " << vistas.size() << " (descoberta " << descoberta << " ms, total " << relogio.elapsed() << " ms)\n"
              << vistas.join(QLatin1Char('\n')).toStdString() << std::endl;
    // The employee record's side doors of old are among the routes the walk finds.
    for (const char* rota : {"actColaborador > actNovaCategoria > frmCadastroCategoria",
                             "actColaborador > actNovoLocal > frmLocalTrabalho",
                             "actTreinamento > actGerenciarArquivos > frmGerenciadorArquivos"})
        EXPECT_TRUE(vistas.contains(QString::fromLatin1(rota))) << rota;
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}
