#include "shell/ufrmPrincipal.h"

#include "shell/ConfigInicial.h"
#include "shell/Comandos.h"
#include "core/atualizacao/uAtualizacao.h"
#include "core/Utils.h"
#include "core/uRegistro.h"
#include "core/uConexao.h"
#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "hosted/CriaExamesPadrao.h"
#include "hosted/CriaItensFolhaPagamentoExemplo.h"
#include "hosted/CriaTiposOcorrenciaPadrao.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "shell/ufrmLogin.h"
#include "shell/uDashboard.h"
#include "shell/uGeometriaJanela.h"
#include "shell/uSessao.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "personnel/ferias/udmFerias.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/widgets/ElidedLabel.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/widgets/Ribbon.h"
#include "platform/sys/Clock.h"
#include "platform/Error.h"
#include "ui_ufrmPrincipal.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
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
    // Maximised the first time, then as the user left it (clamped to this screen).
    AplicaGeometriaGuardada(this);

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
    PreparaDashboard();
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
    cdsU.setCommandText(SqlUsuariosEmpresa());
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
    cdsGrupoAcessoItemVerificacao.setCommandText(SqlItensAcessoVerificacao());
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
    // The login read the job-title list before they came: it is read again.
    if (dm && VerificaPrimeiroAcesso(dm->sqlConnMSSQL(), dm->EmpresaID, TipoSistema))
        AbreDataSetEmpresa(dm->cdsTitulo, dm->EmpresaID);
}

void TfrmPrincipal::VerificaNovaVersao()
{
    // Computed from the published builds, the download's marker and the updater.
    if (dm)
        DefineTextoPainel(2, TextoPainelAtualizacao(dm->sqlConnMSSQL(), ModuloAtualizacaoDoSistema()));
}

void TfrmPrincipal::PreencheDashboard()
{
    AtualizaFeriasDoDia();
    AtualizarInformacoes();
}

void TfrmPrincipal::AtualizaFeriasDoDia()
{
    // The vacation periods that begin on a new day are created once that day (one read when
    // done already); the dashboard's fill only counts. A failure leaves the counts as they are.
    try {
        if (dmFerias)
            dmFerias->atualizaFeriasDoDia();
        else if (dm && dm->EmpresaID > 0)
            hosted::AtualizaFeriasDoDia(dm->sqlConnMSSQL(), dm->EmpresaID);
    } catch (const std::exception& e) {
        qWarning() << "painel, períodos de férias do dia:" << e.what();
    }
}

void TfrmPrincipal::CriaRegistrosPadraoOcorrenciasExames()
{
    // Default occurrence types (once per company), then the exam types, checked every time.
    if (dm && dm->EmpresaID > 0) {
        hosted::CriaTiposOcorrenciaPadrao(dm->sqlConnMSSQL(), dm->EmpresaID);
        hosted::CriaExamesPadrao(dm->sqlConnMSSQL(), dm->EmpresaID);
    }
}

void TfrmPrincipal::CriaRegistrosPadraoFolhaPagamento()
{
    // The example pay items are a convenience: a failure is told, the login goes on, and the
    // next login tries again.
    if (!dm || dm->EmpresaID <= 0)
        return;
    try {
        hosted::CriaItensFolhaPagamentoExemplo(dm->sqlConnMSSQL(), dm->EmpresaID);
    } catch (const std::exception& e) {
        Mensagem::mostra(QStringLiteral("Aviso"),
                         QStringLiteral("Não foi possível criar os lançamentos de exemplo da folha de pagamento.\r\r")
                             + platform::errorText(e),
                         platform::ui::Icone::Erro, this, platform::errorDetail(e));
    }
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
    if (!m_encerrando && !Mensagem::pergunta(QStringLiteral("Tem certeza que deseja sair?"), this)) {
        event->ignore();
        return;
    }
    event->accept();
    try {
        GuardaGeometriaDe(this);
    } catch (const std::exception&) {
        // A settings file that cannot be written only costs the place of the next start.
    }
}

// --- dashboard -----------------------------------------------------------------------

namespace {

// Pictures of the groups (drawn in code like the ribbon's icons).
const struct {
    const char* nome;
    platform::ui::IconSpec icone;
} kFigurasDashboard[] = {
    {"Image1", {Glyph::People, QColor(0x2f6db5)}},
    {"Image2", {Glyph::Star, QColor(0x8e44ad)}},
    {"Image3", {Glyph::Calendar, QColor(0x2e8b57), Glyph::Star, QColor(0xc8961e)}},
    {"Image4", {Glyph::Cake, QColor(0xd35400)}},
    {"Image6", {Glyph::Box, QColor(0x2e8b57)}},
    {"Image7", {Glyph::Warning, QColor(0xc8961e)}},
    {"Image8", {Glyph::Calendar, QColor(0x2f6db5)}},
    {"Image9", {Glyph::Heart, QColor(0xc0392b), Glyph::Check, QColor(0x2e8b57)}},
    {"Image11", {Glyph::Team, QColor(0x2f6db5)}},
    {"imgFeriasVencidas", {Glyph::Warning, QColor(0xc0392b)}},
};

const char* const kClicaveis[] = {
    "Image1", "lblCAtivos", "lblDemitidos30dias", "Image2", "Image3", "lblFeriasVencidas", "lblFeriasEsteMes",
    "lblFeriasEsteAno", "Image4", "lblAniverEsteMes", "lblAniverEmpresa", "Image6", "lblEstoqueMinimo", "Image7",
    "Image8", "lblEvento", "lblEvento7", "lblEvento30", "Image9", "lblExames30dias", "lblExamesVencidos",
    "lblExamsRenovados30", "Image11",
};

const QString kNivelInsuficiente = QStringLiteral("Nível de acesso insuficiente.");

QString numero(int n)
{
    return QString::number(n);
}

// The server's date: "today" of every group but the calendar.
QDate hojeServidor()
{
    return dm->DataHoraServidor().date();
}

} // namespace

void TfrmPrincipal::PreparaDashboard()
{
    for (const auto& f : kFigurasDashboard)
        if (QLabel* l = ItemDashboard(QString::fromLatin1(f.nome)))
            l->setPixmap(platform::ui::makeIcon(f.icone).pixmap(l->objectName().startsWith(QLatin1String("img")) ? 24 : 48));
    for (const char* nome : kClicaveis) {
        QLabel* l = ItemDashboard(QString::fromLatin1(nome));
        Q_ASSERT_X(l, "PreparaDashboard", nome);
        if (!l)
            continue;
        m_clicaveis.insert(l, l->objectName());
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    for (const char* nome : {"lblCAtivos", "lblDemitidos30dias"})
        m_destaqueItalico.insert(ItemDashboard(QString::fromLatin1(nome)));
    for (const char* nome : {"lblEstoqueMinimo", "lblFeriasVencidas", "lblFeriasEsteMes", "lblFeriasEsteAno", "lblEvento",
                             "lblEvento7", "lblEvento30"})
        m_destaqueSublinhado.insert(ItemDashboard(QString::fromLatin1(nome)));
}

QLabel* TfrmPrincipal::ItemDashboard(const QString& nome) const
{
    return gpPrincipal->findChild<QLabel*>(nome);
}

void TfrmPrincipal::AtualizarInformacoes()
{
    AtualizarInformacoesColaboradores();
    AtualizarInformacoesAvaliacoes();
    AtualizarContadoresFerias();
    AtualizarInformacoesAniversarios();
    AtualizarContadoresEstoque();
    AtualizarContadoresOcorrencias();
    AtualizarInformacoesCalendario();
    AtualizarInformacoesMedicinaOcupacional();
    AtualizarInformacoesEquipes();
}

void TfrmPrincipal::AtualizarInformacoesColaboradores()
{
    platform::ui::CursorGuard ampulheta;
    try {
        const dashboard::Colaboradores c = dashboard::ContaColaboradores(dm->sqlConnMSSQL(), dm->EmpresaID, hojeServidor());
        ui->lblCAtivos->setText(QStringLiteral("Admitidos: ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.admitidos));
        ui->lblDemitidos30dias->setText(QStringLiteral("Demitidos em 30 dias: ") + numero(c.demitidos30));
        ui->lblExp45Dias->setText(QStringLiteral("Experiência 45 dias: ") + numero(c.experiencia45));
        ui->lblExp90Dias->setText(QStringLiteral("Experiência 90 dias: ") + numero(c.experiencia90));
    } catch (const std::exception& e) {
        // Only these two change; the trial-period counters keep their last figures.
        qWarning() << "painel, colaboradores:" << e.what();
        ui->lblCAtivos->setText(QStringLiteral("Admitidos: -"));
        ui->lblDemitidos30dias->setText(QStringLiteral("Demitido em 30 dias: -"));
    }
}

void TfrmPrincipal::AtualizarInformacoesAvaliacoes()
{
    try {
        const dashboard::Avaliacoes a = dashboard::ContaAvaliacoes(dm->sqlConnMSSQL(), dm->EmpresaID, hojeServidor());
        ui->lblAndamento->setText(QStringLiteral("Em Andamento: ") + numero(a.emAndamento));
        ui->lblAplicadas30dias->setText(QStringLiteral("Aplicadas em 30 dias: ") + numero(a.aplicadas30));
    } catch (const std::exception& e) {
        qWarning() << "painel, avaliações:" << e.what();
        ui->lblAndamento->setText(QStringLiteral("Em Andamento: -"));
        ui->lblAplicadas30dias->setText(QStringLiteral("Aplicadas em 30 dias: -"));
    }
}

void TfrmPrincipal::AtualizarContadoresFerias()
{
    platform::ui::CursorGuard ampulheta;
    try {
        if (!dmFerias)
            throw platform::Error(QStringLiteral("O módulo de férias não foi criado."));
        // The company counts of the vacation rules (the periods are made elsewhere:
        // AtualizaFeriasDoDia and the screens that change what they depend on).
        const TdmFerias::ContagemEmpresa c = dmFerias->retornaQtdFeriasEmpresa(dm->EmpresaID);
        ui->imgFeriasVencidas->setVisible(c.vencidas > 0);
        ui->imgFeriasVencidas->setToolTip(QStringLiteral("Atenção: ") + numero(c.vencidas) + QStringLiteral(" Férias Vencidas"));
        ui->lblFeriasVencidas->setText(QStringLiteral("Vencidas: ") + numero(c.vencidas));
        ui->lblFeriasEsteMes->setText(QStringLiteral("A vencer em 30 dias: ") + numero(c.vence30Dias));
        ui->lblFeriasEsteAno->setText(QStringLiteral("A vencer em até 6 meses: ") + numero(c.vence6Meses));
    } catch (const std::exception& e) {
        qWarning() << "painel, férias:" << e.what();
        ui->lblFeriasVencidas->setText(QStringLiteral("Vencidas: --"));
        ui->lblFeriasEsteMes->setText(QStringLiteral("A vencer em 30 dias: -"));
        ui->lblFeriasEsteAno->setText(QStringLiteral("A vencer em até 6 meses: --"));
    }
}

void TfrmPrincipal::AtualizarInformacoesAniversarios()
{
    platform::ui::CursorGuard ampulheta;
    try {
        const dashboard::Aniversarios a = dashboard::ContaAniversarios(dm->sqlConnMSSQL(), dm->EmpresaID, hojeServidor());
        ui->lblAniverEsteMes->setText(QStringLiteral("Aniversariantes 7 dias: ") + numero(a.nascimento7));
        ui->lblAniverEmpresa->setText(QStringLiteral("Aniversariantes de Empresa 7 dias: ") + numero(a.empresa7));
    } catch (const std::exception& e) {
        qWarning() << "painel, aniversários:" << e.what();
        ui->lblAniverEsteMes->setText(QStringLiteral("Aniversariantes 7 dias: -"));
        ui->lblAniverEmpresa->setText(QStringLiteral("Aniversariantes de Empresa 7 dias: -"));
    }
}

void TfrmPrincipal::AtualizarContadoresEstoque()
{
    std::optional<platform::ui::CursorGuard> ampulheta(std::in_place);
    TotalEstoqueVencido = 0;
    try {
        if (!TemConexaoInternet()) {
            ui->lblEstoqueMinimo->setText(QStringLiteral("Abaixo do Estoque Mínimo: --"));
            ui->lbl7DiasEstoque->setText(QStringLiteral("Movimentação 7 dias: --"));
            return;
        }
        const dashboard::Estoque e = dashboard::ContaEstoque(dm->sqlConnMSSQL(), dm->EmpresaID, hojeServidor());
        ui->lbl7DiasEstoque->setText(QStringLiteral("Movimentação 7 dias: ") + numero(e.movimentacao7));
        TotalEstoqueVencido = e.abaixoMinimo;
        ui->lblEstoqueMinimo->setText(QStringLiteral("Abaixo do Estoque Mínimo: ") + numero(TotalEstoqueVencido));
    } catch (const std::exception& e) {
        // The one group whose failure is shown; its labels keep their texts.
        ampulheta.reset();
        Mensagem::aviso(e, this);
    }
}

void TfrmPrincipal::AtualizarContadoresOcorrencias()
{
    platform::ui::CursorGuard ampulheta;
    try {
        const dashboard::Ocorrencias o = dashboard::ContaOcorrencias(dm->sqlConnMSSQL(), dm->EmpresaID, hojeServidor());
        ui->lblOcor7Dias->setText(QStringLiteral("Nº Ocorrências em 7 dias: ") + numero(o.dias7));
        ui->lblOcor30Dias->setText(QStringLiteral("Nº Ocorrências em 30 dias: ") + numero(o.dias30));
    } catch (const std::exception& e) {
        qWarning() << "painel, ocorrências:" << e.what();
        ui->lblOcor7Dias->setText(QStringLiteral("Nº Ocorrências em 7 dias: -"));
        ui->lblOcor30Dias->setText(QStringLiteral("Nº Ocorrências em 30 dias: -"));
    }
}

void TfrmPrincipal::AtualizarInformacoesCalendario()
{
    platform::ui::CursorGuard ampulheta;
    Evento = Evento7 = Evento30 = 0;
    try {
        // The local computer's date, unlike the other groups.
        const dashboard::Calendario c =
            dashboard::ContaCalendario(dm->sqlConnMSSQL(), dm->EmpresaID, platform::sys::Clock::today());
        Evento = c.hoje;
        Evento7 = c.dias7;
        Evento30 = c.dias30;
        ui->lblEvento->setText(QStringLiteral("Eventos para Hoje: ") + numero(Evento));
        ui->lblEvento7->setText(QStringLiteral("Eventos em até 7 dias: ") + numero(Evento7));
        ui->lblEvento30->setText(QStringLiteral("Eventos em até 30 dias: ") + numero(Evento30));
    } catch (const std::exception& e) {
        qWarning() << "painel, calendário:" << e.what();
        Evento = Evento7 = Evento30 = 0;
        ui->lblEvento->setText(QStringLiteral("Eventos para Hoje: -"));
        ui->lblEvento7->setText(QStringLiteral("Eventos em até 7 dias: -"));
        ui->lblEvento30->setText(QStringLiteral("Eventos em até 30 dias: -"));
    }
}

void TfrmPrincipal::AtualizarContadoresMedicinaOcupacional()
{
    AtualizarInformacoesMedicinaOcupacional();
    AtualizarInformacoesCalendario();
}

void TfrmPrincipal::AtualizarInformacoesMedicinaOcupacional()
{
    platform::ui::CursorGuard ampulheta;
    try {
        const dashboard::MedicinaOcupacional m =
            dashboard::ContaMedicinaOcupacional(dm->sqlConnMSSQL(), dm->EmpresaID, hojeServidor());
        ui->lblExames30dias->setText(QStringLiteral("A Vencer 30 dias: ") + numero(m.aVencer30));
        ui->lblExamesVencidos->setText(QStringLiteral("Vencidos: ") + numero(m.vencidos));
        ui->lblExamsRenovados30->setText(QStringLiteral(" Renovados últimos 30 dias: ") + numero(m.renovados30));
    } catch (const std::exception& e) {
        qWarning() << "painel, medicina ocupacional:" << e.what();
        ui->lblExames30dias->setText(QStringLiteral("A Vencer 30 dias: -"));
        ui->lblExamesVencidos->setText(QStringLiteral("Vencidos: -"));
        ui->lblExamsRenovados30->setText(QStringLiteral(" Renovados últimos 30 dias: -"));
    }
}

void TfrmPrincipal::AtualizarInformacoesEquipes()
{
    platform::ui::CursorGuard ampulheta;
    try {
        const dashboard::Equipes e = dashboard::ContaEquipes(dm->sqlConnMSSQL(), dm->EmpresaID);
        ui->lblEquipes->setText(QStringLiteral("Total Equipes: ") + numero(e.total));
        ui->lblColaboradorSemEquipe->setText(QStringLiteral("Colaboradores Sem Equipe: ") + numero(e.semEquipe));
    } catch (const std::exception& e) {
        qWarning() << "painel, equipes:" << e.what();
        ui->lblEquipes->setText(QStringLiteral("Total Equipes: -"));
        ui->lblColaboradorSemEquipe->setText(QStringLiteral("Colaboradores Sem Equipe: -"));
    }
}

void TfrmPrincipal::AtualizarContadoresAposFormulario()
{
    if (!dm || dm->EmpresaID <= 0)
        return;
    AtualizarInformacoesColaboradores();
    AtualizarContadoresEstoque();
    AtualizarInformacoesEquipes();
}

bool TfrmPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    if (!m_clicaveis.contains(objeto))
        return QMainWindow::eventFilter(objeto, evento);
    auto* rotulo = static_cast<QLabel*>(objeto);
    switch (evento->type()) {
    case QEvent::Enter:
        if (m_destaqueItalico.contains(objeto) || m_destaqueSublinhado.contains(objeto)) {
            QFont f = rotulo->font();
            f.setBold(true);
            f.setItalic(m_destaqueItalico.contains(objeto));
            f.setUnderline(m_destaqueSublinhado.contains(objeto));
            rotulo->setFont(f);
        }
        break;
    case QEvent::Leave:
        if (m_destaqueItalico.contains(objeto) || m_destaqueSublinhado.contains(objeto)) {
            QFont f = rotulo->font();
            f.setBold(false);
            f.setItalic(false);
            f.setUnderline(false);
            rotulo->setFont(f);
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::LeftButton && rotulo->rect().contains(m->position().toPoint())) {
            DetalheDashboard(m_clicaveis.value(objeto));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

bool TfrmPrincipal::PodeUsar(const QString& acao) const
{
    // A command removed by the access rights is gone; one whose form is not part of the
    // program yet is disabled. Either way nothing opens.
    const QAction* a = Acao(acao);
    return a && a->isEnabled();
}

void TfrmPrincipal::NivelAcessoInsuficiente()
{
    Mensagem::atencao(kNivelInsuficiente, this);
}

bool TfrmPrincipal::AbreFormularioComOpcao(const QString& formulario, int opcao, bool mostra)
{
    const FabricaFormularioComOpcao* fabrica = FormularioComOpcao(formulario);
    if (!fabrica) {
        NivelAcessoInsuficiente();
        return false;
    }
    std::optional<platform::ui::CursorGuard> ampulheta(std::in_place);
    QPointer<QDialog> form;
    try {
        if (!VerificaConexao(objectName()))
            return false;
        // The factory passes the form's access gate; refused, it made nothing.
        form = (*fabrica)(this, opcao);
        if (!form)
            return false;
        if (mostra) {
            ampulheta.reset();
            form->exec();
        }
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        ampulheta.reset();
        Mensagem::aviso(e, this);
    }
    delete form.data();
    if (mostra)
        AtualizarContadoresAposFormulario();
    return true;
}

void TfrmPrincipal::DetalheDashboard(const QString& nome)
{
    // Drill-downs that run a command.
    static const QHash<QString, QString> comandos = {
        {QStringLiteral("Image1"), QStringLiteral("actColaborador")},
        {QStringLiteral("lblCAtivos"), QStringLiteral("actColaborador")},
        {QStringLiteral("Image2"), QStringLiteral("actAvaliacaoDesempenho")},
        {QStringLiteral("Image3"), QStringLiteral("actGestaoFerias")},
        {QStringLiteral("Image4"), QStringLiteral("actRelAniver")},
        {QStringLiteral("lblAniverEsteMes"), QStringLiteral("actRelAniver")},
        {QStringLiteral("lblAniverEmpresa"), QStringLiteral("actRelAniver")},
        {QStringLiteral("Image6"), QStringLiteral("actControleEstoque")},
        {QStringLiteral("Image8"), QStringLiteral("actCalendario")},
        {QStringLiteral("lblEvento"), QStringLiteral("actCalendario")},
        {QStringLiteral("lblEvento7"), QStringLiteral("actCalendario")},
        {QStringLiteral("lblEvento30"), QStringLiteral("actCalendario")},
        {QStringLiteral("Image9"), QStringLiteral("actGestaoMedicinaOcupacional")},
        {QStringLiteral("lblExames30dias"), QStringLiteral("actGestaoMedicinaOcupacional")},
        {QStringLiteral("lblExamesVencidos"), QStringLiteral("actGestaoMedicinaOcupacional")},
        {QStringLiteral("lblExamsRenovados30"), QStringLiteral("actGestaoMedicinaOcupacional")},
        {QStringLiteral("Image11"), QStringLiteral("actEquipe")},
    };
    if (const auto it = comandos.constFind(nome); it != comandos.constEnd()) {
        if (!PodeUsar(*it))
            NivelAcessoInsuficiente();
        else
            Executa(*it);
        return;
    }
    if (nome == QLatin1String("lblDemitidos30dias")) {
        if (!PodeUsar(QStringLiteral("actColaborador")))
            NivelAcessoInsuficiente();
        else
            AbreFormularioComOpcao(QStringLiteral("TfrmColaboradores"), int(SituacaoColaborador::Demitidos), true);
        return;
    }
    // The vacation report of each counter prints while created; it needs no command.
    static const QHash<QString, int> relatoriosFerias = {
        {QStringLiteral("lblFeriasVencidas"), 0}, {QStringLiteral("lblFeriasEsteMes"), 1}, {QStringLiteral("lblFeriasEsteAno"), 2}};
    if (relatoriosFerias.contains(nome)) {
        AbreFormularioComOpcao(QStringLiteral("TfrmRelatorioFeriasFinal"), relatoriosFerias.value(nome), false);
        return;
    }
    if (nome == QLatin1String("lblEstoqueMinimo")) {
        if (!PodeUsar(QStringLiteral("actControleEstoque")))
            NivelAcessoInsuficiente();
        else if (TotalEstoqueVencido <= 0)
            Mensagem::atencao(QStringLiteral("Não há itens abaixo do estoque mínimo."), this);
        else if (AbreFormularioComOpcao(QStringLiteral("TfrmControleEstoque"), 1, true)) // "Abaixo Estoque Mínimo"
            AtualizarContadoresEstoque();
        return;
    }
    if (nome == QLatin1String("Image7")) {
        // The occurrence reminders of the user over 30 days; no command needed.
        if (AbreFormularioComOpcao(QStringLiteral("TfrmOcorrencia"), 30, true))
            AtualizarContadoresOcorrencias();
        return;
    }
}
