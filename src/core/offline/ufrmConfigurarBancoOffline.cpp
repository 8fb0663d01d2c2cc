#include "core/offline/ufrmConfigurarBancoOffline.h"

#include "ui_ufrmConfigurarBancoOffline.h"

#include "core/Utils.h"
#include "core/offline/ConfigOffline.h"
#include "core/offline/udmOff.h"
#include "core/uConexao.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QShowEvent>
#include <QStandardPaths>

using platform::ui::Mensagem;

namespace {

const QString kIdle = QStringLiteral("Nenhuma ação em andamento. ");

// Lets the window repaint during long work without taking the user's input.
void redesenha()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TfrmConfigurarBancoOffline::TfrmConfigurarBancoOffline(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmConfigurarBancoOffline>()), m_dmOff(std::make_unique<TdmOff>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmConfigurarBancoOffline"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    auto acao = [this](const char* nome, const QString& texto, const QString& dica, void (TfrmConfigurarBancoOffline::*f)()) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        a->setToolTip(dica);
        a->setStatusTip(dica);
        connect(a, &QAction::triggered, this, [this, f] { (this->*f)(); });
        addAction(a);
        return a;
    };
    actNovoTxt = acao("actNovoTxt", QStringLiteral("&Criar .txt"), QStringLiteral("Criar Novo Arquivo de Text (.txt)"),
                      &TfrmConfigurarBancoOffline::actNovoTxtExecute);
    actUsarTxt = acao("actUsarTxt", QStringLiteral("&Usar .txt"), QStringLiteral("Usar Configurações de um Arquivo "),
                      &TfrmConfigurarBancoOffline::actUsarTxtExecute);
    actTestarConexao = acao("actTestarConexao", QStringLiteral("&Conectar"), QStringLiteral("Conectar ao Banco de Dados"),
                            &TfrmConfigurarBancoOffline::actTestarConexaoExecute);
    actLimpar = acao("actLimpar", QStringLiteral("&Limpar Campos"), QStringLiteral("Limpas os Campos"),
                     &TfrmConfigurarBancoOffline::actLimparExecute);
    actCriarEsquema = acao("actCriarEsquema", QStringLiteral("&Criar Tabelas"), QStringLiteral("Criar Tabelas"),
                           &TfrmConfigurarBancoOffline::actCriarEsquemaExecute);
    actExcluirEsquema = acao("actExcluirEsquema", QStringLiteral("&Excluir Tabelas"), QStringLiteral("Excluir Todas as Tabelas"),
                             &TfrmConfigurarBancoOffline::actExcluirEsquemaExecute);
    actAtualizar = acao("actAtualizar", QStringLiteral("&Atualizar Dados"),
                        QStringLiteral("Atualizar Todas as Tabelas do Banco de Dados"),
                        &TfrmConfigurarBancoOffline::actAtualizarExecute);
    actFechar = new QAction(QStringLiteral("&Fechar"), this);
    actFechar->setObjectName(QStringLiteral("actFechar"));
    connect(actFechar, &QAction::triggered, this, &QDialog::reject);

    for (auto [botao, a] : {std::pair{ui->btnCriarTxt, actNovoTxt}, {ui->btnUsarTxt, actUsarTxt},
                            {ui->btnConectar, actTestarConexao}, {ui->btnLimpar, actLimpar},
                            {ui->btnCriarTabelas, actCriarEsquema}, {ui->btnExcluirTabelas, actExcluirEsquema},
                            {ui->btnAtualizar, actAtualizar}}) {
        botao->setDefaultAction(a);
        botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    connect(ui->btnFechar, &QPushButton::clicked, actFechar, &QAction::trigger);

    ui->pbProgresso->setRange(0, 100);
    platform::ui::onUserTabChange(
        ui->pgcPadrao,
        [this](int, int para) {
            if (para == 0 || m_dmOff->Conectado())
                return true;
            Mensagem::atencao(QStringLiteral("Necessário conectar-se ao banco de dados."), this);
            ui->pgcPadrao->setCurrentIndex(0);
            return false;
        },
        [this](int indice) {
            if (indice == 2)
                PreencheListaTabelas();
        });

    escolheArquivo = [this](bool salvar) { return escolheArquivoPadrao(salvar); };
    luz(QStringLiteral("red"));
    AtualizaAcaoConexao();
    PreencheListaTabelas();
}

TfrmConfigurarBancoOffline::~TfrmConfigurarBancoOffline()
{
    m_dmOff->Desconecta();
}

void TfrmConfigurarBancoOffline::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmConfigurarBancoOffline::FormShow()
{
    m_dmOff->Desconecta();
    luz(QStringLiteral("red"));
    AtualizaAcaoConexao();
    ui->pgcPadrao->setCurrentIndex(0);
    ui->edtNomeServidor->setFocus();
}

void TfrmConfigurarBancoOffline::done(int r)
{
    m_dmOff->Desconecta();
    QDialog::done(r);
}

void TfrmConfigurarBancoOffline::luz(const QString& cor)
{
    m_cor = cor;
    static const QHash<QString, QString> dicas = {
        {QStringLiteral("red"), QStringLiteral("Banco de Dados Desconectado")},
        {QStringLiteral("yellow"), QStringLiteral("Banco de Dados Conectando")},
        {QStringLiteral("green"), QStringLiteral("Banco de Dados Conectado")},
    };
    static const QHash<QString, QString> cores = {
        {QStringLiteral("red"), QStringLiteral("#d0312d")},
        {QStringLiteral("yellow"), QStringLiteral("#e8c01e")},
        {QStringLiteral("green"), QStringLiteral("#2e9b4a")},
    };
    ui->shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #555; border-radius: 9px;")
                                 .arg(cores.value(cor)));
    ui->shape->setToolTip(dicas.value(cor));
    ui->shape->repaint();
}

void TfrmConfigurarBancoOffline::AtualizaAcaoConexao()
{
    const bool aberto = m_dmOff->Conectado();
    actTestarConexao->setText(aberto ? QStringLiteral("Des&conectar") : QStringLiteral("&Conectar"));
    const QString dica = aberto ? QStringLiteral("Desconectar Banco de Dados") : QStringLiteral("Conectar ao Banco de Dados");
    actTestarConexao->setToolTip(dica);
    actTestarConexao->setStatusTip(dica);
}

bool TfrmConfigurarBancoOffline::ValidaCampos()
{
    // The page names a file: its folder and its name.
    struct Regra { bool falha; const char* texto; QWidget* campo; };
    const Regra regras[] = {
        {ui->edtNomeServidor->text().trimmed().isEmpty(), "Necessário preencher a pasta.", ui->edtNomeServidor},
        {ui->edtNomeBanco->text().trimmed().isEmpty(), "Necessário preencher o nome do arquivo.", ui->edtNomeBanco},
        {TemAcento(ui->edtNomeServidor->text()), "A pasta não pode ter acento.", ui->edtNomeServidor},
        {TemAcento(ui->edtNomeBanco->text()), "O nome do arquivo não pode ter acento.", ui->edtNomeBanco},
    };
    for (const Regra& r : regras)
        if (r.falha) {
            Mensagem::atencao(QString::fromUtf8(r.texto), this);
            r.campo->setFocus();
            return false;
        }
    return true;
}

void TfrmConfigurarBancoOffline::actTestarConexaoExecute()
{
    if (m_dmOff->Conectado()) {
        m_dmOff->Desconecta();
        luz(QStringLiteral("red"));
        AtualizaAcaoConexao();
        return;
    }
    if (!ValidaCampos())
        return;
    platform::ui::CursorGuard ampulheta;
    luz(QStringLiteral("yellow"));
    redesenha();
    try {
        m_dmOff->Conecta(ui->edtNomeServidor->text(), ui->edtNomeBanco->text());
    } catch (const std::exception&) {
        // The reason is not told: a missing folder and a foreign file read alike.
        m_dmOff->Desconecta();
        luz(QStringLiteral("red"));
        AtualizaAcaoConexao();
        Mensagem::atencao(QStringLiteral("Conexão não realizada, verifique os parametros."), this);
        return;
    }
    AtualizaAcaoConexao();
    luz(QStringLiteral("green"));
    Mensagem::atencao(QStringLiteral("Conexão realizada com sucesso!"), this);
}

void TfrmConfigurarBancoOffline::actLimparExecute()
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja limpar os campos?"), this))
        return;
    ui->edtNomeServidor->clear();
    ui->edtNomeBanco->clear();
    ui->edtNomeServidor->setFocus();
}

QString TfrmConfigurarBancoOffline::escolheArquivoPadrao(bool salvar)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString filtro = QStringLiteral("Text file (*.txt)");
    if (salvar)
        return QFileDialog::getSaveFileName(
            this, QStringLiteral("Salve o arquivo na pasta de instalação do módulo de projetos"),
            QDir(desktop).filePath(QStringLiteral("config.txt")), filtro);
    return QFileDialog::getOpenFileName(this, QStringLiteral("Selecione um arquivo de Configuração"), desktop, filtro);
}

void TfrmConfigurarBancoOffline::actNovoTxtExecute()
{
    platform::ui::CursorGuard ampulheta;
    if (!ValidaCampos())
        return;
    QString nome = escolheArquivo(true);
    if (nome.isEmpty())
        return;
    if (QFileInfo(nome).suffix().isEmpty())
        nome += QStringLiteral(".txt");
    try {
        QSaveFile f(nome);
        if (!f.open(QIODevice::WriteOnly))
            throw platform::Error(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(nome), f.errorString());
        f.write(EscreveConfigOffline(dm ? dm->EmpresaID : 0, ui->edtNomeBanco->text(), ui->edtNomeServidor->text()));
        if (!f.commit())
            throw platform::Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(nome), f.errorString());
        Mensagem::atencao(QStringLiteral("Arquivo criado com sucesso!"), this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmConfigurarBancoOffline::actUsarTxtExecute()
{
    platform::ui::CursorGuard ampulheta;
    const QString nome = escolheArquivo(false);
    if (nome.isEmpty())
        return;
    try {
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly))
            throw platform::Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(nome), f.errorString());
        const ConfigOffline c = LeConfigOffline(f.read(kTamanhoMaximoConfig + 1));
        switch (c.estado) {
        case ConfigOffline::Estado::Invalido:
            Mensagem::atencao(QStringLiteral("Impossível utilizar arquivo!\r\rSelecione um arquivo de configuração válido."), this);
            return;
        case ConfigOffline::Estado::Alterado:
            Mensagem::atencao(
                QStringLiteral("Impossível utilizar arquivo!\r\rO arquivo de configuração foi alterado e está corrompido."), this);
            return;
        case ConfigOffline::Estado::Valido:
            break;
        }
        ui->edtNomeBanco->setText(c.banco);
        ui->edtNomeServidor->setText(c.servidor);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

bool TfrmConfigurarBancoOffline::conectadoOuAvisa()
{
    if (m_dmOff->Conectado())
        return true;
    ui->pgcPadrao->setCurrentIndex(0);
    Mensagem::atencao(QStringLiteral("Banco de dados não conectado."), this);
    return false;
}

void TfrmConfigurarBancoOffline::actCriarEsquemaExecute()
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja criar as tabelas no banco de dados?"), this))
        return;
    platform::ui::CursorGuard ampulheta;
    if (!conectadoOuAvisa())
        return;
    try {
        if (offline::TemTabelas(m_dmOff->sqlConOffline())) {
            Mensagem::atencao(QStringLiteral("Impossível criar tabelas, pois o banco de dados selecionado já possui tabelas "
                                             "criadas.\r\rCaso deseje recriar as tabelas será necessário resetar as mesmas antes."),
                              this);
            return;
        }
        offline::CriaEsquemaOffline(m_dmOff->sqlConOffline(), [this](offline::EtapaEsquema etapa, int feitos, int total) {
            if (feitos == 0)
                ui->lblAcao->setText(offline::TextoEtapa(etapa));
            const int base = int(etapa) * 100;
            ui->pbProgresso->setValue((base + (total ? 100 * feitos / total : 100)) / 3);
            redesenha();
        });
        Mensagem::atencao(QStringLiteral("Tabelas Criadas com Sucesso!"), this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    ui->pbProgresso->setValue(0);
    ui->lblAcao->setText(kIdle);
}

void TfrmConfigurarBancoOffline::actExcluirEsquemaExecute()
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir todas as tabelas e os dados?"), this))
        return;
    platform::ui::CursorGuard ampulheta;
    if (!conectadoOuAvisa())
        return;
    try {
        offline::ExcluiTabelasOffline(m_dmOff->sqlConOffline());
        Mensagem::atencao(QStringLiteral("Tabelas excluídas com sucesso!"), this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmConfigurarBancoOffline::PreencheListaTabelas()
{
    ui->lstLista->clear();
    ui->lstAtualizada->clear();
    for (const offline::TabelaOffline& t : offline::TabelasOffline())
        if (t.copiada)
            ui->lstLista->addItem(QLatin1String(t.nome));
}

void TfrmConfigurarBancoOffline::actAtualizarExecute()
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja atualizar todos os dados?"), this))
        return;
    platform::ui::CursorGuard ampulheta;
    try {
        if (conectadoOuAvisa() && TemConexaoInternet()) {
            for (const offline::TabelaOffline& t : offline::TabelasOffline()) {
                if (!t.copiada)
                    continue;
                m_dmOff->Atualiza(t.nome);
                delete ui->lstLista->takeItem(0);
                ui->lstAtualizada->addItem(QLatin1String(t.nome));
                redesenha();
            }
            Mensagem::atencao(QStringLiteral("Tabelas atualizadas com sucesso!"), this);
        }
    } catch (const platform::Abort&) {
        // The missing table's own box was shown; the later tables are left as they are.
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    PreencheListaTabelas();
}
