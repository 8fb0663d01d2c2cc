#include "shell/ufrmPrincipal.h"

#include "shell/ConfigInicial.h"
#include "shell/Comandos.h"
#include "core/Utils.h"
#include "core/uRegistro.h"
#include "core/uConexao.h"
#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "hosted/CriaTiposOcorrenciaPadrao.h"
#include "shell/ufrmLogin.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/ElidedLabel.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Ribbon.h"
#include "ui_ufrmPrincipal.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QStatusBar>

#include <optional>

using platform::db::FieldType;
using platform::ui::Glyph;
using platform::ui::Mensagem;

TfrmPrincipal* frmPrincipal = nullptr;

namespace {

constexpr int kIntervaloDashboard = 1800000;
constexpr int kIntervaloFechaConexao = 300000;

// The talent-management module as the ribbon, the caption and the about box name it.
const QString kDescricaoModulo = QStringLiteral("Gestão de Talentos Humanos");

// Added to the hint of a command whose form is not part of this version yet, so that it
// does not look like a command the user may not use.
const QString kProximaVersao = QStringLiteral("Disponível em uma próxima versão.");

QStringList partes(const char* texto, QChar separador)
{
    return QString::fromUtf8(texto).split(separador);
}

} // namespace

QString TituloProduto()
{
    if (TipoSistema == QLatin1String("CV"))
        return QStringLiteral("Kavelta - Recrutamento e Seleção");
    return QStringLiteral("Kavelta - ") + kDescricaoModulo;
}


TfrmPrincipal::TfrmPrincipal(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrmPrincipal>())
{
    ui->setupUi(this);
    RegistraSubsistemas();
    sttPrincipal = ui->sttPrincipal;
    gpPrincipal = ui->gpPrincipal;

    setWindowTitle(TipoSistema == QLatin1String("CV")
                       ? QStringLiteral("Kavelta - Recrutamento e Seleção - Versão: ") + RetornaVersaoPrograma()
                       : TituloProduto() + QStringLiteral(" - Versão: ") + RetornaVersaoPrograma());
    setWindowState(windowState() | Qt::WindowMaximized);

    imgIconesPequenos = new platform::ui::IconSet(16, this);
    imgIconesPequenos->setObjectName(QStringLiteral("imgIconesPequenos"));
    imgIconesGrandes = new platform::ui::IconSet(32, this);
    imgIconesGrandes->setObjectName(QStringLiteral("imgIconesGrandes"));
    for (const Comando& c : TabelaComandos()) {
        imgIconesPequenos->add(c.icone);
        imgIconesGrandes->add(c.icone);
    }

    Ribbon1 = new platform::ui::Ribbon(this);
    Ribbon1->setObjectName(QStringLiteral("Ribbon1"));
    Ribbon1->setCaption(TituloProduto());
    setMenuWidget(Ribbon1);
    CriaAcoes();
    MontaFaixa();
    MontaMenuAplicacao();
    connect(Ribbon1, &platform::ui::Ribbon::helpRequested, this, [this] {
        if (Acao(QStringLiteral("actSobre")))
            Executa(QStringLiteral("actSobre"));
    });

    static const int larguras[3] = {400, 400, 50};
    for (int i = 0; i < 3; ++i) {
        // A long company or user name is cut with "…" and shown whole as a tool tip.
        m_paineis[i] = new platform::ui::ElidedLabel(sttPrincipal);
        m_paineis[i]->setObjectName(QStringLiteral("sttPrincipalPainel%1").arg(i));
        if (i < 2)
            m_paineis[i]->setFixedWidth(larguras[i]);
        else
            m_paineis[i]->setMinimumWidth(larguras[i]);
        sttPrincipal->addWidget(m_paineis[i], i == 2 ? 1 : 0);
    }

    tmrAtualizaPrincipal = new QTimer(this);
    tmrAtualizaPrincipal->setObjectName(QStringLiteral("tmrAtualizaPrincipal"));
    tmrAtualizaPrincipal->setInterval(kIntervaloDashboard);
    connect(tmrAtualizaPrincipal, &QTimer::timeout, this, &TfrmPrincipal::tmrAtualizaPrincipalTimer);
    tmrAtualizaPrincipal->start();
    tmrFechaConexao = new QTimer(this);
    tmrFechaConexao->setObjectName(QStringLiteral("tmrFechaConexao"));
    tmrFechaConexao->setInterval(kIntervaloFechaConexao);
    connect(tmrFechaConexao, &QTimer::timeout, this, &TfrmPrincipal::tmrFechaConexaoTimer);
    tmrFechaConexao->start();

    PreparaDataSets();
    FechaConexaoSite();
}

TfrmPrincipal::~TfrmPrincipal()
{
}

void TfrmPrincipal::CriaAcoes()
{
    for (const Comando& c : TabelaComandos()) {
        auto* a = new QAction(QString::fromUtf8(c.titulo), this);
        a->setObjectName(QString::fromUtf8(c.acao));
        a->setToolTip(QString::fromUtf8(c.dica));
        a->setStatusTip(QString::fromUtf8(c.dica));
        a->setIcon(platform::ui::makeIcon(c.icone));
        // A command whose form is not part of the program yet is shown but cannot run.
        const FormularioRegistrado* registrado = FormularioDoComando(a->objectName());
        const bool construido = registrado && registrado->fabrica;
        a->setEnabled(construido);
        if (!construido)
            a->setToolTip(a->toolTip() + QLatin1Char('\n') + kProximaVersao);
        const Comando* comando = &c;
        connect(a, &QAction::triggered, this, [this, comando] { ExecutaComando(*comando, *this); });
        m_acoes.insert(a->objectName().toLower(), a);
        m_ordem.append(a);
    }
}

void TfrmPrincipal::MontaFaixa()
{
    QHash<QString, platform::ui::RibbonGroup*> grupos;
    QHash<QString, bool> grandes;
    for (const GrupoFaixa& g : EstruturaFaixa()) {
        const QString pagina = QString::fromUtf8(g.pagina);
        platform::ui::RibbonPage* p = Ribbon1->page(pagina);
        if (!p)
            p = Ribbon1->addPage(pagina);
        const QString chave = pagina + QLatin1Char('/') + QString::fromUtf8(g.grupo);
        grupos.insert(chave, p->addGroup(QString::fromUtf8(g.grupo)));
        grandes.insert(chave, g.grande);
    }
    QHash<QString, QMenu*> menus; // drop-down menus and their sub-menus, by path
    for (const Comando& c : TabelaComandos()) {
        QAction* a = Acao(QString::fromUtf8(c.acao));
        if (!*c.faixa || !a)
            continue;
        for (const QString& lugar : partes(c.faixa, QLatin1Char(';'))) {
            const QStringList p = lugar.split(QLatin1Char('/'));
            const QString chave = p.value(0) + QLatin1Char('/') + p.value(1);
            platform::ui::RibbonGroup* grupo = grupos.value(chave);
            Q_ASSERT_X(grupo, "MontaFaixa", qPrintable(lugar));
            if (!grupo)
                continue;
            if (p.size() == 2) {
                if (grandes.value(chave))
                    grupo->addLargeAction(a);
                else
                    grupo->addSmallAction(a);
                continue;
            }
            QString caminho = chave;
            QMenu* menu = nullptr;
            for (int i = 2; i < p.size(); ++i) {
                caminho += QLatin1Char('/') + p.at(i);
                QMenu* proximo = menus.value(caminho);
                if (!proximo) {
                    if (i == 2) {
                        const bool estoque = p.at(i) == QLatin1String("Estoque");
                        proximo = grupo->addDropDown(p.at(i), platform::ui::makeIcon(
                            {estoque ? Glyph::Box : Glyph::OrgChart, QColor(0xd35400)}))->menu();
                    } else {
                        proximo = menu->addMenu(p.at(i));
                    }
                    menus.insert(caminho, proximo);
                }
                menu = proximo;
            }
            menu->addAction(a);
        }
    }
    for (int i = 0; i < Ribbon1->pageCount(); ++i)
        if (Ribbon1->pageCaption(i) == QStringLiteral("Gestão"))
            Ribbon1->setCurrentPage(i);
}

void TfrmPrincipal::MontaMenuAplicacao()
{
    QHash<QString, QMenu*> menus;
    for (const QString& entrada : EntradasMenuAplicacao())
        menus.insert(entrada, Ribbon1->applicationMenu()->addMenu(entrada));
    for (const Comando& c : TabelaComandos()) {
        QAction* a = Acao(QString::fromUtf8(c.acao));
        if (!*c.menu || !a)
            continue;
        for (const QString& lugar : partes(c.menu, QLatin1Char(';'))) {
            const QStringList p = lugar.split(QLatin1Char('/'));
            QString caminho = p.first();
            QMenu* menu = menus.value(caminho);
            Q_ASSERT_X(menu, "MontaMenuAplicacao", qPrintable(lugar));
            if (!menu)
                continue;
            for (int i = 1; i < p.size(); ++i) {
                caminho += QLatin1Char('/') + p.at(i);
                QMenu* sub = menus.value(caminho);
                if (!sub) {
                    sub = menu->addMenu(p.at(i));
                    menus.insert(caminho, sub);
                }
                menu = sub;
            }
            menu->addAction(a);
        }
    }
}

void TfrmPrincipal::PreparaDataSets()
{
    cdsU.setObjectName(QStringLiteral("cdsU"));
    // The password column stays out of a list that other forms read.
    cdsU.setCommandText(QStringLiteral(
        "select U.UsuarioID, U.EmpresaID, U.ColaboradorID, U.GrupoAcessoID, U.GrupoPermissaoID, U.Nome, U.Email,"
        " U.CriadoEm, U.Ativo, C.Apelido"
        " from Usuario U, Colaborador C"
        " where U.EmpresaID = :EmpresaID and C.ColaboradorID = U.ColaboradorID"
        " order by U.Nome"));
    cdsU.setParam(QStringLiteral("EmpresaID"), 0);
    cdsU.addCalculatedField(QStringLiteral("calcNome"), FieldType::String, [](const platform::db::Record& r) -> QVariant {
        if (dm && r.value(QStringLiteral("UsuarioID")).toInt() == dm->UsuarioID)
            return QStringLiteral("Eu");
        const QString apelido = r.value(QStringLiteral("Apelido")).toString();
        if (!apelido.isEmpty())
            return apelido;
        return RetornaPrimeiroNome(r.value(QStringLiteral("Nome")).toString());
    }).size = 100;
    cdsU.setReadOnly(true);
    // The servers' ORDER BY compares bytes; people read the list in Portuguese order.
    cdsU.sortBy(QStringLiteral("Nome"));

    cdsGrupoAcessoItemVerificacao.setObjectName(QStringLiteral("cdsGrupoAcessoItemVerificacao"));
    cdsGrupoAcessoItemVerificacao.setCommandText(QStringLiteral(
        "select GrupoAcessoItem.GrupoAcessoItemID, GrupoAcessoItem.GrupoAcessoID, GrupoAcessoItem.ItemID,"
        " GrupoAcessoItem.NivelAcesso, Item.Nome as NomeItem, Item.Tipo, Item.TipoSys"
        " from GrupoAcessoItem, Item"
        " where GrupoAcessoID = :GrupoAcessoID"
        " and GrupoAcessoItem.ItemID = Item.ItemID"
        " and Item.FormularioPai is not null"
        " and Item.TipoSys = 'T'"
        " order by GrupoAcessoItem.GrupoAcessoItemID"));
    cdsGrupoAcessoItemVerificacao.setParam(QStringLiteral("GrupoAcessoID"), 0);
    cdsGrupoAcessoItemVerificacao.setReadOnly(true);
    if (dm) {
        cdsU.setDatabase(dm->sqlConnMSSQL());
        cdsGrupoAcessoItemVerificacao.setDatabase(dm->sqlConnMSSQL());
    }
}

void TfrmPrincipal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    // After the window is on screen, so that the login appears over it.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

bool TfrmPrincipal::FormShow()
{
    m_mostrado = true;
    std::optional<platform::ui::CursorGuard> ampulheta(std::in_place);
    bool sessao = true;
    try {
        ampulheta.reset(); // the login has the normal cursor
        const bool logado = ExecutaLogin();
        ampulheta.emplace();
        if (!logado) {
            m_encerrando = true;
            sessao = false;
            QCoreApplication::quit();
        } else {
            // Rights first: whatever fails later, a restricted user never keeps a command.
            // When the rights themselves cannot be read, no command stays usable.
            try {
                ComputaAcessoUsuario();
            } catch (...) {
                for (const QPointer<QAction>& acao : std::as_const(m_acoes))
                    if (acao)
                        acao->setEnabled(false);
                throw;
            }
            cdsU.close();
            cdsU.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
            cdsU.open();
            DefineTextoPainel(0, QStringLiteral("Empresa: ") + dm->NomeFantasia);
            if (TipoSistema == QLatin1String("CV"))
                DefineTextoPainel(1, QStringLiteral("Usuário: ") + dm->NomeColaborador);
            else
                DefineTextoPainel(1, QStringLiteral("Colaborador(a): ") + dm->NomeColaborador);
            ConfiguraPrimeiroAcesso();
            VerificaNovaVersao();
            dm->DataHoraLogado = dm->DataHoraServidor();
            CriaModulosDados();
            PreencheDashboard();
            CriaRegistrosPadraoOcorrenciasExames();
            CriaRegistrosPadraoFolhaPagamento();
        }
    } catch (const platform::Abort&) {
    } catch (const std::exception&) {
        ampulheta.reset();
        Mensagem::aviso(QStringLiteral("Erro ao carregar formulário principal e configurações."), this);
    }
    if (sessao)
        CriaModulosDados();
    FechaConexaoSite();
    return sessao;
}

bool TfrmPrincipal::ExecutaLogin()
{
    return TfrmLogin::Executa(this);
}

void TfrmPrincipal::ConfiguraPrimeiroAcesso()
{
    // First-access set-up of a new company: its job families (see shell/ConfigInicial.h).
    if (dm)
        VerificaPrimeiroAcesso(dm->sqlConnMSSQL(), dm->EmpresaID, TipoSistema);
}

void TfrmPrincipal::VerificaNovaVersao()
{
    // The update query of the published versions belongs to the update check; without
    // it no newer version is known.
    DefineTextoPainel(2, QStringLiteral("Atualização: Nenhuma"));
}

void TfrmPrincipal::PreencheDashboard()
{
    // The dashboard counters.
}

void TfrmPrincipal::CriaRegistrosPadraoOcorrenciasExames()
{
    // Default occurrence types and exam types of the company.
    if (dm && dm->EmpresaID > 0)
        hosted::CriaTiposOcorrenciaPadrao(dm->sqlConnMSSQL(), dm->EmpresaID);
}

void TfrmPrincipal::CriaRegistrosPadraoFolhaPagamento()
{
    // Example pay items of the company: CriaItensFolhaPagamentoExemplo goes here with the
    // pay item table.
}

void TfrmPrincipal::CriaModulosDados()
{
    CriaModulosSessao(this);
}

void TfrmPrincipal::ComputaAcessoUsuario()
{
    cdsGrupoAcessoItemVerificacao.close();
    cdsGrupoAcessoItemVerificacao.setParam(QStringLiteral("GrupoAcessoID"), dm ? dm->GrupoAcessoID : 0);
    cdsGrupoAcessoItemVerificacao.open();
    cdsGrupoAcessoItemVerificacao.first();
    while (!cdsGrupoAcessoItemVerificacao.eof()) {
        QAction* a = Acao(cdsGrupoAcessoItemVerificacao.value(QStringLiteral("NomeItem")).toString());
        if (a && cdsGrupoAcessoItemVerificacao.value(QStringLiteral("NivelAcesso")).toInt() == 0) {
            a->setVisible(false);
            delete a; // gone from the ribbon and the application menu for the rest of the run
        }
        cdsGrupoAcessoItemVerificacao.next();
    }
    cdsGrupoAcessoItemVerificacao.close();
}

void TfrmPrincipal::AtualizarInformacoesColaboradores()
{
    // Employee counters of the dashboard.
}

void TfrmPrincipal::AtualizarContadoresEstoque()
{
    // Stock counters of the dashboard.
}

void TfrmPrincipal::AtualizarContadoresFerias()
{
    // Vacation counters of the dashboard.
}

QAction* TfrmPrincipal::Acao(const QString& nome) const
{
    return m_acoes.value(nome.toLower()).data();
}

QList<QAction*> TfrmPrincipal::Acoes() const
{
    QList<QAction*> out;
    for (const QPointer<QAction>& a : m_ordem)
        if (a)
            out << a.data();
    return out;
}

void TfrmPrincipal::Executa(const QString& nomeAcao)
{
    QAction* a = Acao(nomeAcao);
    const Comando* c = ProcuraComando(nomeAcao);
    if (a && c && a->isEnabled())
        ExecutaComando(*c, *this);
}

QString TfrmPrincipal::TextoPainel(int painel) const
{
    return painel >= 0 && painel < 3 ? m_paineis[painel]->text() : QString();
}

void TfrmPrincipal::DefineTextoPainel(int painel, const QString& texto)
{
    if (painel >= 0 && painel < 3)
        m_paineis[painel]->setText(texto);
}

void TfrmPrincipal::tmrAtualizaPrincipalTimer()
{
    if (!TemConexaoInternet())
        return;
    tmrAtualizaPrincipal->stop();
    struct Religa {
        QTimer* t;
        ~Religa() { t->start(); }
    } religa{tmrAtualizaPrincipal};
    PreencheDashboard();
}

void TfrmPrincipal::FechaConexaoSite()
{
    // The site's server connection opens only when a command needs it. An embedded SQLite
    // site database stays open: closing an in-memory one would lose it.
    if (dm && dm->sqlConnMySQL().backend() != platform::db::Backend::SQLite)
        dm->ReiniciaConexaoMySQL();
}

void TfrmPrincipal::tmrFechaConexaoTimer()
{
    // Idle server connections are given back; the next statement reconnects on its own.
    // A local SQLite database stays open (closing an in-memory one would lose it), and
    // nothing is closed in the middle of a transaction.
    if (!dm)
        return;
    for (platform::db::Database* db : {&dm->sqlConnMSSQL(), &dm->sqlConnMySQL()})
        if (db->backend() != platform::db::Backend::SQLite && db->transactionDepth() == 0)
            db->close();
}

void TfrmPrincipal::closeEvent(QCloseEvent* event)
{
    if (m_encerrando || Mensagem::pergunta(QStringLiteral("Tem certeza que deseja sair?"), this))
        event->accept();
    else
        event->ignore();
}
