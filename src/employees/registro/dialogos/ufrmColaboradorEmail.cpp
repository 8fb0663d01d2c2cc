/*
 * Sends a person the documents of one profile analysis by e-mail, as PDF attachments chosen from a
 * checked list. The first showing offers two generated reports plus the released files of the
 * analysis. On sending, each ticked entry is turned into a local file, by creating a report dialog
 * or by downloading, and read into the request. The request is then queued in the database by
 * EnfileiraEmailPedido rather than mailed from here. Local paths are collected in m_locais and
 * deleted after success, after failure and on destruction.
 */
#include "ufrmColaboradorEmail.h"

#include "ui_ufrmColaboradorEmail.h"

#include "core/Utils.h"
#include "core/arquivos/ufrmVisualizarArquivoPDF.h"
#include "core/udm.h"
#include "core/uRegistro.h"
#include "employees/registro/paginas/uAnalisesColaborador.h"
#include "hosted/EmailPedido.h"
#include "hosted/ListaEmails.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/net/Http.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Settings.h"
#include "platform/ui/CancelableWait.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "profiles/relatorios/perfil/RelatorioTratativaComportamental.h"
#include "profiles/udmNexum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSqlRecord>

using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmColaboradorEmail* frmColaboradorEmail = nullptr;

namespace {

// Largest repository file attached.
constexpr qint64 TamanhoMaximoAnexo = 20LL * 1024 * 1024;

QString configuracao(const char* chave)
{
    return platform::sys::Settings::text(QString::fromLatin1(chave)).trimmed();
}

} // namespace

TfrmColaboradorEmail::TfrmColaboradorEmail(QWidget* AOwner, int HistoricoAPRID, int EmpresaID, int ColaboradorID,
                                           const QString& Nome, const QString& Referencia)
    : QDialog(AOwner), vHistoricoAPRID(HistoricoAPRID), vEmpresaID(EmpresaID), vColaboradorID(ColaboradorID),
      vNomeColaborador(Nome), vReferencia(Referencia), ui(std::make_unique<Ui::TfrmColaboradorEmail>())
{
    ui->setupUi(this);
    clbArquivos = ui->clbArquivos;
    edtPara = ui->edtPara;
    edtCC = ui->edtCC;
    edtCCO = ui->edtCCO;
    btnEnviarEmail = ui->btnEnviarEmail;
    connect(btnEnviarEmail, &QPushButton::clicked, this, [this] { actEnviarEmailExecute(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmColaboradorEmail::~TfrmColaboradorEmail()
{
    removeLocais();
}

void TfrmColaboradorEmail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag is raised before reading, so a later show keeps the ticks and the addresses already
    // typed.
    if (!m_lido) {
        m_lido = true;
        FormShow();
    }
}

// Sending starts disabled and is enabled only at the very end, so an error on the way, or an
// analysis that is not this person's, leaves the button off.
void TfrmColaboradorEmail::FormShow()
{
    ui->lblColaborador->setText(QStringLiteral("Colaborador: ") + vNomeColaborador);
    clbArquivos->clear();
    btnEnviarEmail->setEnabled(false);
    try {
        CursorGuard ampulheta;
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        platform::db::Database& banco = dm->sqlConnMSSQL();
        // Only an analysis of that person in the company offers anything.
        const bool existe = AnaliseDaPessoa(banco, vEmpresaID, vHistoricoAPRID, vColaboradorID);
        // The address is filled in before the analysis is judged, so it appears even when no
        // document can be offered.
        edtPara->setText(EmailColaborador(banco, vEmpresaID, vColaboradorID));
        if (!existe)
            return;
        // The number kept in each row decides later how its file is made: kTratativa and kResumo
        // mean generated reports, and any other value is taken as a HistoricoAprArquivoID. The
        // file keys must therefore never equal those two constants.
        const auto item = [this](const QString& texto, int objeto) {
            auto* i = new QListWidgetItem(texto, clbArquivos);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(Qt::Unchecked);
            i->setData(Qt::UserRole, objeto);
        };
        item(QStringLiteral("TR - Tratativa Comportamental"), kTratativa);
        item(QStringLiteral("RP - Resumo do Perfil"), kResumo);
        for (const ArquivoAnalise& a : ArquivosLiberados(banco, vEmpresaID, vHistoricoAPRID))
            item(a.Tipo, a.HistoricoAprArquivoID);
        btnEnviarEmail->setEnabled(true);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

QString TfrmColaboradorEmail::Assunto(const QString& Nome, int Quantidade)
{
    return (Quantidade > 1 ? QStringLiteral("Arquivos da Análise do Perfil Real de ")
                           : QStringLiteral("Arquivo da Análise do Perfil Real de "))
        + Nome;
}

// Builds the HTML body line by line. The person's name, the organization, the document titles and
// the contact settings all pass through the escaping helper, so characters such as < or & appear
// as text and cannot break the markup.
QString TfrmColaboradorEmail::ConfiguraCorpoMensagem(const QString& Nome, const QStringList& Itens)
{
    const auto h = [](const QString& t) { return t.toHtmlEscaped(); };
    QString organizacao = configuracao(platform::sys::keys::ReportIssuerName);
    if (organizacao.isEmpty())
        organizacao = QStringLiteral("Kavelta");
    // The first name; a name of one word is its own first name.
    const QString primeiro = Nome.trimmed().section(QLatin1Char(' '), 0, 0);
    QStringList linhas;
    linhas << QStringLiteral("<HTML>") << QStringLiteral("<BODY style=\"color:#000000\">")
           << QStringLiteral("<h1 align=\"center\" style=\"color:#FF0000\">E-mail Automático</h1>")
           << QStringLiteral("<h4 align=\"center\" style=\"color:#000000\">Não responda este e-mail. Em caso de dúvidas entre em "
                             "contato com o ")
                  + h(organizacao) + QStringLiteral(".</h4>")
           << QStringLiteral("<br><br><br>Olá <b>") + h(primeiro) + QStringLiteral("</b>,<br><br>")
           << (Itens.size() > 1 ? QStringLiteral("Estamos enviando em anexos os seguintes relatórios:<br><br>")
                                : QStringLiteral("Estamos enviando em anexo o seguinte relatório:<br><br>"));
    for (const QString& i : Itens)
        linhas << QStringLiteral("<ul><li>") + h(i) + QStringLiteral("</li></ul>");
    linhas << QStringLiteral("<br><br>Para maiores informações, entre em contato com nossa equipe.")
           << QStringLiteral("<br><br><br><b>Atenciosamente</b>,");
    // The signature: the team's name, then its motto and contacts.
    linhas << QStringLiteral("<h2>Equipe ") + h(organizacao) + QStringLiteral("</h2>");
    QStringList contatos;
    // Settings left blank are skipped, and the paragraph is omitted when none is filled, so no
    // stray separators appear.
    for (const char* chave : {platform::sys::keys::ReportIssuerSlogan, platform::sys::keys::ReportIssuerWeb,
                              platform::sys::keys::ReportIssuerEmail})
        if (!configuracao(chave).isEmpty())
            contatos << h(configuracao(chave));
    if (!contatos.isEmpty())
        linhas << QStringLiteral("<p>") + contatos.join(QStringLiteral(" | ")) + QStringLiteral("</p>");
    linhas << QStringLiteral("</BODY></HTML>");
    return linhas.join(QLatin1Char('\n'));
}

// The name joins the first two characters of the type, a hyphen and the person's name without
// accents; "TR - Tratativa Comportamental" would contribute "TR". Types that begin with the same
// two characters share one path for the same person, which is why the sender reads each file
// before making the next.
QString TfrmColaboradorEmail::NomeArquivoLocal(const QString& Tipo, const QString& Nome)
{
    return QDir(platform::sys::Paths::tempDir())
        .filePath(platform::sys::Paths::safeFileName(Tipo.left(2)) + QLatin1Char('-')
                  + platform::sys::Paths::safeFileName(RemoveAcentos(Nome)) + QStringLiteral(".pdf"));
}

QString TfrmColaboradorEmail::SalvarEmDiscoTratativa(bool Resumo)
{
    // The profiles' report writes the PDF while it is made (through the registry); refused
    // by its access gate (the box said so), nothing is sent.
    const QString formulario = QStringLiteral("TfrmReportTratativaComportamental");
    std::unique_ptr<QDialog> relatorio;
    if (DialogoRegistrado(formulario)) {
        // The dialog is created only for its side effect and is never shown from here; its
        // ArquivoPdf property then tells where the file is. The unique_ptr destroys it on return,
        // so the PDF has to outlast the dialog.
        relatorio.reset(CriaDialogo(formulario, this,
                                    {{QStringLiteral("Resumo"), Resumo},
                                     {QStringLiteral("ColaboradorID"), vColaboradorID},
                                     {QStringLiteral("HistoricoAPRID"), vHistoricoAPRID},
                                     {QStringLiteral("TCReferencia"), vReferencia},
                                     {QStringLiteral("EmpresaID"), vEmpresaID},
                                     {QStringLiteral("Email"), 1}}));
        // Abort ends the sending without a further message, while an unregistered report falls
        // through to the error below with an empty path.
        if (!relatorio)
            throw platform::Abort();
    }
    const QString arquivo = relatorio ? relatorio->property("ArquivoPdf").toString() : QString();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        throw platform::Error(QStringLiteral("Não foi possível gerar o relatório \"%1\".")
                                  .arg(Resumo ? QStringLiteral("RP - Resumo do Perfil") : QStringLiteral("TR - Tratativa Comportamental")));
    return arquivo;
}

// The release is looked up again at sending time, because it may have been withdrawn since the
// list was filled. The file is then downloaded to the temporary folder under the name from
// NomeArquivoLocal.
QString TfrmColaboradorEmail::SalvarEmDisco(int HistoricoAprArquivoID)
{
    // Only a released file of this very analysis.
    const std::optional<ArquivoAnalise> r = ArquivoLiberado(dm->sqlConnMSSQL(), vEmpresaID, vHistoricoAPRID, HistoricoAprArquivoID);
    if (!r)
        throw platform::Error(QStringLiteral("O arquivo escolhido não está mais liberado para esta análise."));
    const QString tipo = r->Tipo;
    const QUrl endereco = TfrmVisualizarArquivoPDF::EnderecoRemoto(r->Arquivo);
    const QString destino = NomeArquivoLocal(tipo, vNomeColaborador);
    // Removes a leftover of the same name, so that an old file cannot be taken for this download.
    QFile::remove(destino);
    platform::net::HttpOptions opcoes;
    opcoes.maxBytes = TamanhoMaximoAnexo;
    opcoes.caFile = configuracao(platform::sys::keys::WebCaFile);
    // The options are copied into the download, but the copy shares this flag, so a cancellation
    // made in the waiting window is visible to the transfer.
    opcoes.cancel = std::make_shared<std::atomic<bool>>(false);
    try {
        platform::ui::runCancelable(this,
                                    {QStringLiteral("Baixando \"%1\"...").arg(tipo), windowTitle(),
                                     QStringLiteral("dlgBaixaAnexo")},
                                    opcoes.cancel,
                                    [endereco, destino, opcoes] { platform::net::Http::download(endereco, destino, opcoes); });
    } catch (const platform::Abort&) {
        // Passed on unchanged ahead of the general handler, so that a cancellation ends quietly
        // instead of being reported as a failed download.
        throw;
    } catch (const std::exception& e) {
        // Nothing empty is ever attached: the sending stops here.
        throw platform::Error(QStringLiteral("Não foi possível baixar o arquivo \"%1\"; o e-mail não foi enviado.").arg(tipo),
                              platform::errorText(e));
    }
    return destino;
}

// Clearing the list makes repeated calls harmless; the destructor calls this again after a send
// has already cleaned up.
void TfrmColaboradorEmail::removeLocais()
{
    for (const QString& arquivo : std::as_const(m_locais))
        QFile::remove(arquivo);
    m_locais.clear();
}

// Checks the ticks, then the recipients, then asks for confirmation, all before any file is made.
// One address in any of the three boxes is enough, so a message with only a blind copy is
// accepted.
void TfrmColaboradorEmail::actEnviarEmailExecute()
{
    if (!dm)
        return;
    QList<QListWidgetItem*> marcados;
    for (int i = 0; i < clbArquivos->count(); ++i)
        if (clbArquivos->item(i)->checkState() == Qt::Checked)
            marcados << clbArquivos->item(i);
    Qtd = int(marcados.size());
    if (Qtd == 0) {
        Mensagem::atencao(QStringLiteral("Selecione pelo menos um Anexo."), this);
        return;
    }
    const QStringList para = hosted::SeparaEmails(edtPara->text());
    const QStringList cc = hosted::SeparaEmails(edtCC->text());
    const QStringList cco = hosted::SeparaEmails(edtCCO->text());
    if (para.isEmpty() && cc.isEmpty() && cco.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Informe ao menos um destinatário."), this);
        edtPara->setFocus();
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja enviar o E-mail?"), this))
        return;
    try {
        // The guard lives inside the try block, so it is gone before a warning or the final
        // message is shown.
        CursorGuard ampulheta;
        removeLocais();
        hosted::NovoEmailPedido email;
        email.empresaID = vEmpresaID;
        // Without a positive user key the field keeps its default.
        if (dm->UsuarioID > 0)
            email.usuarioID = dm->UsuarioID;
        email.para = para;
        email.cc = cc;
        email.cco = cco;
        email.assunto = Assunto(vNomeColaborador, Qtd);
        QStringList itens;
        for (QListWidgetItem* i : marcados)
            itens << i->text();
        email.html = ConfiguraCorpoMensagem(vNomeColaborador, itens);
        email.texto = QStringLiteral("Este email só será visualizado corretamente em padrão HTML");
        for (QListWidgetItem* i : marcados) {
            const int objeto = i->data(Qt::UserRole).toInt();
            const QString arquivo = objeto == kTratativa ? SalvarEmDiscoTratativa(false)
                : objeto == kResumo                      ? SalvarEmDiscoTratativa(true)
                                                         : SalvarEmDisco(objeto);
            // Recorded before the file is opened, so a file that cannot be read is still deleted
            // by the handlers below.
            m_locais << arquivo;
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly))
                throw platform::Error(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(arquivo));
            // The bytes are held in memory from here on; the request no longer depends on the
            // local file, which allows the cleanup after queueing.
            email.anexos.append({QFileInfo(arquivo).fileName(), QStringLiteral("application/pdf"), f.readAll()});
        }
        // The request and its files in one transaction: queued whole or not at all.
        hosted::EnfileiraEmailPedido(dm->sqlConnMSSQL(), email);
        removeLocais();
    } catch (const platform::Abort&) {
        // A refusal or a cancellation returns to the open dialog with the ticks and addresses
        // intact, and nothing has been queued.
        removeLocais();
        return;
    } catch (const std::exception& e) {
        removeLocais();
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::mostra(QStringLiteral("Confirmação"), QStringLiteral("E-mail enviado com sucesso!"), Icone::Informacao, this);
    accept();
}

// Builds the dialog from the analysis alone, taking the person, the name and the reference from
// LeAnaliseDaEmpresa for the current company. The answer is null without the data module, so
// callers must test it before use. The dialog is returned unshown and belongs to dono when one is
// given.
TfrmColaboradorEmail* TfrmColaboradorEmail::DaAnalise(QWidget* dono, int HistoricoAPRID)
{
    if (!dm)
        return nullptr;
    const tratativa::AnaliseDaEmpresa a = tratativa::LeAnaliseDaEmpresa(dm->sqlConnMSSQL(), dmNexum, dm->EmpresaID, HistoricoAPRID);
    return new TfrmColaboradorEmail(dono, HistoricoAPRID, dm->EmpresaID, a.ColaboradorID, a.Nome, a.TCReferencia);
}
