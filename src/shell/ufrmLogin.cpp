#include "shell/ufrmLogin.h"
#include "ui_ufrmLogin.h"

#include "core/atualizacao/uAtualizacao.h"
#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/uSistema.h"
#include "core/udm.h"
#include "hosted/Normaliza.h"
#include "hosted/Pc_CadastroEmpresa.h"
#include "shell/uSessao.h"
#include "shell/ufrmEmpresaSolicitarAcesso.h"
#include "platform/Error.h"
#include "platform/sys/LoginIni.h"
#include "platform/sys/Paths.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QValidator>

using platform::db::Database;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

// The e-mail is typed in lower case, as it is stored.
class Minusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

QPixmap fundo(const QSize& tamanho)
{
    QPixmap pix(tamanho);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, tamanho.height());
    g.setColorAt(0, QColor(0x4a, 0x44, 0x4f));
    g.setColorAt(1, QColor(0x2b, 0x27, 0x2e));
    p.fillRect(pix.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb8, 0x9f, 0xc4));
    p.drawEllipse(QPointF(110, 170), 50, 50);
    p.setBrush(QColor(0x4a, 0x44, 0x4f));
    p.drawEllipse(QPointF(110, 170), 29, 29);
    p.setPen(QColor(0xf2, 0xee, 0xf4));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 26, QFont::Bold));
    p.drawText(QRect(0, 60, tamanho.width(), 50), Qt::AlignCenter, QStringLiteral("Kavelta"));
    p.setPen(QColor(0xcf, 0xc6, 0xd4));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 11));
    p.drawText(QRect(0, 105, tamanho.width(), 24), Qt::AlignCenter, QStringLiteral("Gestão de Capital Humano"));
    return pix;
}

// The registration link: bold at rest, light while pressed.
QPixmap link(bool negrito)
{
    const QString texto = QStringLiteral("Ainda não tem acesso? Cadastre sua empresa");
    QFont fonte(QStringLiteral("Liberation Sans"), 9, negrito ? QFont::Bold : QFont::Light);
    fonte.setUnderline(true);
    const QSize tamanho = QFontMetrics(fonte).size(Qt::TextSingleLine, texto) + QSize(8, 6);
    QPixmap pix(tamanho);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setFont(fonte);
    p.setPen(negrito ? QColor(0xf2, 0xee, 0xf4) : QColor(0xcf, 0xc6, 0xd4));
    p.drawText(pix.rect(), Qt::AlignCenter, texto);
    return pix;
}

} // namespace

TfrmLogin::TfrmLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::TfrmLogin>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmLogin"));
    resize(500, 395);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    Sistema = TipoSistema == QLatin1String("CV") ? QStringLiteral("Kavelta - Recrutamento e Seleção")
                                                 : QStringLiteral("Kavelta - Rovodidu");

    ui->img->setAutoFillBackground(true);
    QPalette paleta = ui->img->palette();
    paleta.setBrush(QPalette::Window, QBrush(fundo(QSize(500, 395))));
    ui->img->setPalette(paleta);
    QPalette cinza = ui->lblBuild->palette();
    cinza.setColor(QPalette::WindowText, QColor(0xa0, 0xa0, 0xa0));
    ui->lblBuild->setPalette(cinza);

    ui->edtEmail->setValidator(new Minusculas(ui->edtEmail));
    ui->edtSenha->setMaxLength(TamanhoMaximoSenha);
    ui->imgNegrito->setPixmap(link(true));
    ui->imgLeve->setPixmap(link(false));
    ui->imgB->setPixmap(ui->imgNegrito->pixmap());

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(100);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &TfrmLogin::TimerTimer);
    tmEnter = new QTimer(this);
    tmEnter->setObjectName(QStringLiteral("tmEnter"));
    tmEnter->setInterval(800);
    tmEnter->setSingleShot(true);
    connect(tmEnter, &QTimer::timeout, this, &TfrmLogin::tmEnterTimer);

    ui->edtEmail->installEventFilter(this);
    ui->edtSenha->installEventFilter(this);
    ui->imgB->installEventFilter(this);
    connect(ui->btnConfirmar, &QPushButton::clicked, this, &TfrmLogin::btnConfirmarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmLogin::btnCancelarClick);
    // The field that takes the keys is chosen before the window shows: the dialog gives its
    // first focus as it appears, and a focus moved later may not reach a window the desktop
    // has not activated yet (the e-mail field would keep a cursor without the keys).
    bool lembrado = false;
    try {
        lembrado = platform::sys::LoginIni::exists();
    } catch (const std::exception&) {
    }
    (lembrado ? ui->edtSenha : ui->edtEmail)->setFocus();
}

TfrmLogin::~TfrmLogin()
{
    if (m_cursorInstalacao)
        QApplication::restoreOverrideCursor();
}

bool TfrmLogin::Executa(QWidget* parent)
{
    TfrmLogin login(parent);
    return login.exec() == QDialog::Accepted;
}

QLineEdit* TfrmLogin::edtEmail() const { return ui->edtEmail; }
QLineEdit* TfrmLogin::edtSenha() const { return ui->edtSenha; }
QPushButton* TfrmLogin::btnConfirmar() const { return ui->btnConfirmar; }
QPushButton* TfrmLogin::btnCancelar() const { return ui->btnCancelar; }
QLabel* TfrmLogin::imgB() const { return ui->imgB; }
QLabel* TfrmLogin::lblBuild() const { return ui->lblBuild; }

void TfrmLogin::EsvaziaInstalacaoRecente()
{
    QFile::remove(ArquivoInstalacaoRecente());
}

void TfrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    // A frameless window gets the keyboard only when asked.
    activateWindow();
    raise();
    // After the window has painted, so that a question opens over it.
    QTimer::singleShot(0, this, &TfrmLogin::FormShow);
}

void TfrmLogin::FormShow()
{
    try {
        ui->lblBuild->setText(QStringLiteral("Versão: ") + RetornaVersaoPrograma());
        if (platform::sys::LoginIni::exists()) {
            ui->edtEmail->setText(platform::sys::LoginIni::email());
            ui->edtSenha->setFocus();
            EsvaziaInstalacaoRecente();
            // Registration is offered only until someone has logged in here.
            ui->imgB->hide();
            return;
        }
        const QString marcador = ArquivoInstalacaoRecente();
        if (!QFile::exists(marcador) && dm && !HaUsuarios(dm->sqlConnMSSQL())) {
            // First run on a database nobody can log into yet.
            if (!platform::sys::Paths::makePrivateFile(marcador))
                throw platform::Error(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(marcador));
        }
        if (!QFile::exists(marcador))
            return;
        if (Mensagem::pergunta(QStringLiteral("Atenção"),
                               QStringLiteral("O sistema identificou que você acabou de instalar o ") + Sistema
                                   + QStringLiteral(".") + QStringLiteral("\r")
                                   + QStringLiteral("Gostaria de cadastrar um login para acesso?"),
                               this)) {
            CadastrarLogin = true;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_cursorInstalacao = true;
            tmEnter->start();
        }
    } catch (const std::exception&) {
        Mensagem::aviso(QStringLiteral("Erro ao procurar arquivo .ini de login/senha."), this);
    }
}

void TfrmLogin::tmEnterTimer()
{
    tmEnter->stop();
    if (m_cursorInstalacao) {
        m_cursorInstalacao = false;
        QApplication::restoreOverrideCursor();
    }
    AbreCadastroEmpresa();
}

void TfrmLogin::TimerTimer()
{
    Timer->stop();
    AbreCadastroEmpresa();
}

void TfrmLogin::AbreCadastroEmpresa()
{
    try {
        std::optional<platform::ui::CursorGuard> ampulheta(std::in_place);
        if (!TemConexaoServidor())
            return;
        TfrmEmpresaSolicitarAcesso cadastro(this);
        ampulheta.reset();
        cadastro.exec();
        Email = cadastro.Email;
        Senha = cadastro.Senha1;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    if (Email.isEmpty() || Senha.isEmpty())
        return;
    ui->edtEmail->setText(Email);
    ui->edtSenha->setText(Senha);
    // The first password lives on only in the edit until the login is done.
    Senha.clear();
    m_loginDoCadastro = true;
    ui->btnConfirmar->click();
    m_loginDoCadastro = false;
}

void TfrmLogin::LimpaSessao()
{
    dm->Email.clear();
    dm->UsuarioID = 0;
    dm->EmpresaID = 0;
    dm->NomeFantasia.clear();
    dm->NomeColaborador.clear();
    dm->GrupoAcessoID = 0;
    // The job titles opened for the user's company go with the session.
    try {
        AbreDataSetEmpresa(dm->cdsTitulo, 0);
    } catch (const std::exception&) {
        dm->cdsTitulo.close();
    }
}

void TfrmLogin::btnConfirmarClick()
{
    platform::ui::CursorGuard ampulheta;
    ui->btnConfirmar->setEnabled(false);
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{ui->btnConfirmar};

    // Compared as stored: a look-alike of a login (full-width letters, an invisible
    // character) finds that login or nothing.
    const QString email = hosted::NormalizaEmail(ui->edtEmail->text());
    const QString senha = ui->edtSenha->text().trimmed();
    if (email.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Informe o e-mail"), Icone::Informacao, this);
        ui->edtEmail->setFocus();
        return;
    }
    if (senha.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Informe a senha"), Icone::Informacao, this);
        ui->edtSenha->setFocus();
        return;
    }
    if (!dm) {
        Mensagem::aviso(QStringLiteral("Erro ao válidar usuário no banco de dados."), this);
        return;
    }

    // The user of the e-mail, whatever its letter case; the password is checked here
    // against the stored hash, letter case kept. An unknown e-mail, or a user without a
    // usable password, costs the same hash check as a wrong password, so the time taken
    // tells nothing about the logins.
    std::optional<UsuarioLogin> usuario;
    try {
        usuario = ValidaLogin(dm->sqlConnMSSQL(), email, senha);
    } catch (const std::exception& e) {
        // One box: the failure, not also a wrong password.
        ui->edtSenha->clear();
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Erro ao válidar usuário no banco de dados."),
                         Icone::Erro, this, platform::errorDetail(e));
        ui->edtSenha->setFocus();
        return;
    }

    if (!usuario) {
        ui->edtSenha->clear();
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Usuário ou senha inválido"), Icone::Informacao, this);
        ui->edtSenha->setFocus();
        return;
    }

    const int empresaId = usuario->EmpresaID;
    const int usuarioId = usuario->UsuarioID;
    try {
        dm->Email = email;
        dm->UsuarioID = usuarioId;
        dm->EmpresaID = empresaId;
        dm->NomeFantasia = usuario->NomeFantasia;
        dm->NomeColaborador = usuario->Nome;
        dm->GrupoAcessoID = usuario->GrupoAcessoID;
        AbreDataSetEmpresa(dm->cdsTitulo, empresaId);
    } catch (const std::exception&) {
        Mensagem::aviso(QStringLiteral("Erro ao recuperar dados de válidar usuário."), this);
    }
    try {
        GravaLogAcesso(empresaId, usuarioId);
    } catch (const std::exception&) {
        Mensagem::aviso(QStringLiteral("Erro ao gravar log de acesso ao sistema."), this);
    }

    if (!usuario->Ativo) {
        // The window stays open; an inactive user leaves no session behind.
        LimpaSessao();
        Mensagem::atencao(QStringLiteral("Usuário Inativo.\r\rEm caso de dúvidas entre em contato com o "
                                         "Administrador do Sistema em sua Empresa."),
                          this);
        return;
    }

    // Remembering the e-mail never stops the login.
    try {
        platform::sys::LoginIni::setEmail(email);
        EsvaziaInstalacaoRecente();
    } catch (const std::exception&) {
    }
    // The hand-off to the updater never stops the login (it swallows its own failures).
    VerificaAtualizacaoLogin();
    accept();
}

void TfrmLogin::GravaLogAcesso(int EmpresaID, int UsuarioID)
{
    const QDateTime agora = dm->DataHoraServidor();
    // The user knows his password now: a first password kept for the mailer has served.
    ::GravaLogAcesso(dm->sqlConnMSSQL(), EmpresaID, UsuarioID, agora, RetornaVersaoPrograma(), VersaoUpdate(),
                     !m_loginDoCadastro, dm->Email);
}

void TfrmLogin::btnCancelarClick()
{
    // Leaving is confirmed here, as closing the main window is; "Não" keeps the login
    // open. The main window then ends the program without asking again.
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja sair?"), this))
        return;
    m_cancelando = true;
    QDialog::reject();
}

void TfrmLogin::reject()
{
    if (m_cancelando)
        QDialog::reject();
}

void TfrmLogin::closeEvent(QCloseEvent* event)
{
    // Alt+F4 and the window manager's close do nothing: "Cancelar" is the way out.
    if (m_cancelando || result() == QDialog::Accepted)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

bool TfrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && watched == ui->edtEmail) {
            focusNextChild();
            return true;
        }
        if (enter && watched == ui->edtSenha) {
            ui->btnConfirmar->click();
            return true;
        }
    } else if (watched == ui->imgB) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Leave:
            ui->imgB->setPixmap(ui->imgLeve->pixmap());
            break;
        case QEvent::MouseButtonRelease:
            ui->imgB->setPixmap(ui->imgNegrito->pixmap());
            if (ui->imgB->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                Timer->start();
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
