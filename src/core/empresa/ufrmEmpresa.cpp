/*
 * Moves one company row between the database and the widgets, with cdsEmpresa as the state that
 * all the steps share. The constructor declares the datasets and then binds the widgets to them;
 * the first show opens the data and puts the row in edit. A change of the row calls abreCidades,
 * which refills the city list for its state. Saving posts the row, which runs ValidaDados, then
 * applies the updates and accepts the dialog, while reject drops pending changes first. The report
 * reads the same row, so it prints values that are not saved yet.
 */
#include "core/empresa/ufrmEmpresa.h"

#include "core/email/ufrmEnviarEmail.h"

#include "ui_ufrmEmpresa.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/acesso/uAcesso.h"
#include "core/empresa/uCampoCNPJ.h"
#include "core/empresa/uRelatorioEmpresa.h"
#include "core/empresa/ufraEmpresaBanco.h"
#include "core/empresa/uFiliais.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/report/Preview.h"
#include "platform/sys/Settings.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/ImageLimits.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMouseEvent>
#include <QShowEvent>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mascara;
using platform::ui::Mensagem;

TfrmEmpresa::TfrmEmpresa(QWidget* owner)
    : QDialog(owner), cdsEmpresa(this), cdsEmpresaBanco(this), cdsBanco(this), cdsCidade(this),
      ui(std::make_unique<Ui::TfrmEmpresa>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmEmpresa"));
    actSalvar = ui->actSalvar;
    actCancelar = ui->actCancelar;
    actRelatorioTeste = ui->actRelatorioTeste;
    actEnviarEmail = ui->actEnviarEmail;
    imgLogotipo = ui->imgLogotipo;

    const std::pair<DataSet*, const char*> conjuntos[] = {
        {&cdsEmpresa, "cdsEmpresa"}, {&cdsEmpresaBanco, "cdsEmpresaBanco"}, {&cdsBanco, "cdsBanco"}, {&cdsCidade, "cdsCidade"}};
    // Without dm the datasets get no connection. The form can still be built, and FormShow then
    // returns before it opens anything.
    for (const auto& [ds, nome] : conjuntos) {
        ds->setObjectName(QString::fromLatin1(nome));
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
    }
    // Commands, field types and the beforePost hook are in place before the field binder and the
    // bank panel attach to the datasets below.
    declaraCampos();

    ui->btnSalvar->setText(actSalvar->text());
    ui->btnFechar->setText(QStringLiteral("&Fechar"));
    ui->btnRelatorioTeste->setText(actRelatorioTeste->text());
    ui->btnEnviarEmail->setText(actEnviarEmail->text());
    // The buttons only relay to the actions, so the work hangs on the action and runs the same way
    // whoever triggers it.
    connect(ui->btnSalvar, &QPushButton::clicked, actSalvar, &QAction::trigger);
    connect(ui->btnFechar, &QPushButton::clicked, actCancelar, &QAction::trigger);
    connect(ui->btnRelatorioTeste, &QPushButton::clicked, actRelatorioTeste, &QAction::trigger);
    connect(actSalvar, &QAction::triggered, this, [this] { actSalvarExecute(); });
    connect(actCancelar, &QAction::triggered, this, [this] { reject(); });
    connect(actRelatorioTeste, &QAction::triggered, this, [this] { actRelatorioTesteExecute(); });
    // A plain button does not follow a QAction by itself. When actSalvar is hidden, its button has
    // to be hidden here too, or it would stay on screen.
    connect(actSalvar, &QAction::changed, ui->btnSalvar, [this] { ui->btnSalvar->setVisible(actSalvar->isVisible()); });
    connect(ui->btnEnviarEmail, &QPushButton::clicked, actEnviarEmail, &QAction::trigger);
    connect(actEnviarEmail, &QAction::triggered, this, [this] { TfrmEnviarEmail::Executa(this); });

    m_campos = new platform::ui::FieldBinder(cdsEmpresa, this);
    m_campos->bindLineEdit(ui->dbedtRazaoSocial, QStringLiteral("RazaoSocial"));
    m_campos->bindLineEdit(ui->dbedtNomeFantasia, QStringLiteral("NomeFantasia"));
    PreparaCampoCNPJ(ui->dbedtCNPJ);
    m_campos->bindLineEdit(ui->dbedtCNPJ, QStringLiteral("CNPJ"), Mascara::Cnpj);
    m_campos->bindLineEdit(ui->dbedtWebSite, QStringLiteral("WebSite"));
    m_campos->bindNumber(ui->dbedtAnoFundacao, QStringLiteral("AnoFundacao"), 0);
    m_campos->bindNumber(ui->dbedtNumFuncionario, QStringLiteral("NumFuncionario"), 0);
    m_campos->bindLineEdit(ui->dbedtEndereco, QStringLiteral("Endereco"));
    m_campos->bindLineEdit(ui->dbedtNumero, QStringLiteral("Numero"));
    m_campos->bindLineEdit(ui->dbedtBairro, QStringLiteral("Bairro"));
    m_campos->bindLineEdit(ui->dbedtCEP, QStringLiteral("CEP"), Mascara::Cep);
    // The row keeps EstadoID while the list shows Estado. The states come from a dataset owned by
    // dm, so without dm this list stays unbound.
    if (dm)
        m_campos->bindLookupComboBox(ui->dblkEstado, QStringLiteral("EstadoID"), dm->cdsEstado, QStringLiteral("EstadoID"),
                                     QStringLiteral("Estado"));
    // The choices here are whatever cdsCidade holds at the moment, which abreCidades decides from
    // the state of the row.
    m_campos->bindLookupComboBox(ui->dblkCidade, QStringLiteral("CidadeID"), cdsCidade, QStringLiteral("CidadeID"),
                                 QStringLiteral("Cidade"));
    // The address shares its row with the contact: lists of 30 characters would leave the
    // e-mail a narrow field.
    for (QComboBox* lista : {ui->dblkEstado, ui->dblkCidade})
        lista->setMinimumContentsLength(15);
    m_campos->bindLineEdit(ui->dbedtTelefone, QStringLiteral("Telefone"), Mascara::Telefone);
    m_campos->bindLineEdit(ui->dbedtEmail, QStringLiteral("Email"));
    m_campos->bindLineEdit(ui->dbedtContato, QStringLiteral("Contato"));
    m_campos->bindMemo(ui->dbmObservacao, QStringLiteral("Observacao"));
    m_campos->bindImage(imgLogotipo, QStringLiteral("Logotipo"));
    // QLabel has no double-click signal, so the event is caught in eventFilter.
    imgLogotipo->installEventFilter(this);
    // The city list follows the state of the row.
    connect(&cdsEmpresa, &DataSet::rowChanged, this, [this] { abreCidades(); });
    // Both signals may come for the same state. abreCidades compares the state with the one
    // already loaded, so a repeated call costs no query.
    connect(&cdsEmpresa, &DataSet::resetDone, this, [this] { abreCidades(); });

    fraBanco = new TfraEmpresaBanco(ui->gbBancos);
    ui->layBancos->addWidget(fraBanco);
    const AcoesBanco acoes{ui->actNovoBanco, ui->actSalvarBanco, ui->actCancelarBanco, ui->actExcluirBanco};
    MensagensBanco mensagens{
        QStringLiteral("O Nome do Banco não pode ser vazio."),
        QStringLiteral("A Agência do Banco não pode ser vazio."),
        QStringLiteral("O Número da Conta Corrente do Banco não pode ser vazio."),
        [](const DataSet& contas) {
            return QStringLiteral("Tem certeza que deseja excluir o Banco ") + contas.value(QStringLiteral("lkBanco")).toString()
                + QStringLiteral(" ?");
        }};
    // The owner of a new account is given as a function, so dm->EmpresaID is read when it is asked
    // for and not while the form is being built. Without dm it gives a null key.
    fraBanco->Liga(cdsEmpresaBanco, cdsBanco, {QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta Corrente")},
                   std::move(mensagens), [] { return dm ? QVariant(dm->EmpresaID) : QVariant(); });
    fraBanco->MostraAcoes(acoes);
    // No extra condition is passed for a new account, because the company row is already stored.
    // The branch form passes one, since its branch may still be new.
    LigaAcoesBanco(acoes, cdsEmpresaBanco, this);
}

TfrmEmpresa::~TfrmEmpresa()
{
    hide();
    // The four datasets are both members and QObject children of the form. Left to QObject, the
    // widgets would be deleted after the members, and so would outlive the datasets they are bound
    // to; they are deleted here while the datasets still exist. The datasets are excepted because
    // their own member destructors run next, and deleting them here would destroy them twice.
    platform::ui::deleteChildrenExcept(this, {&cdsEmpresa, &cdsEmpresaBanco, &cdsBanco, &cdsCidade});
}

// For the stored columns, just the integers, the blob and the date are declared with a type; text
// columns such as RazaoSocial are used without a declaration. A new column that is not text
// belongs in these lists.
void TfrmEmpresa::declaraCampos()
{
    cdsEmpresa.setCommandText(SqlEmpresa());
    cdsEmpresa.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsEmpresa.addField(QStringLiteral("EstadoID"), FieldType::Integer);
    cdsEmpresa.addField(QStringLiteral("CidadeID"), FieldType::Integer);
    cdsEmpresa.addField(QStringLiteral("AnoFundacao"), FieldType::Integer);
    cdsEmpresa.addField(QStringLiteral("NumFuncionario"), FieldType::Integer);
    cdsEmpresa.addField(QStringLiteral("Logotipo"), FieldType::Blob);
    cdsEmpresa.addField(QStringLiteral("AtualizadoEm"), FieldType::DateTime);
    // The rows come from a query, so the table and the key that applyUpdates writes to are named
    // separately.
    cdsEmpresa.setUpdateTable(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"));
    // Runs inside post(). An exception thrown by ValidaDados stops the post, and actSalvarExecute
    // then never reaches applyUpdates.
    cdsEmpresa.beforePost = [this](DataSet& ds) { ValidaDados(ds); };

    cdsBanco.setCommandText(SqlBancos());
    cdsBanco.setReadOnly(true);
    cdsBanco.sortBy(QStringLiteral("Nome"));

    cdsEmpresaBanco.setCommandText(SqlContasBancarias());
    cdsEmpresaBanco.addField(QStringLiteral("EmpresaBancoID"), FieldType::Integer);
    cdsEmpresaBanco.addField(QStringLiteral("BancoID"), FieldType::Integer);
    cdsEmpresaBanco.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    // lkBanco is not stored: it finds the bank whose BancoID equals that of the account and shows
    // its Nome. An account with BancoID 3 shows the name of bank 3, so cdsBanco has to be loaded
    // for the names to appear.
    cdsEmpresaBanco.addLookupField(QStringLiteral("lkBanco"), QStringLiteral("BancoID"), cdsBanco, QStringLiteral("BancoID"),
                                   QStringLiteral("Nome")).size = 200;
    cdsEmpresaBanco.setUpdateTable(QStringLiteral("EmpresaBanco"), QStringLiteral("EmpresaBancoID"));

    cdsCidade.setCommandText(SqlCidadesDoEstado());
    cdsCidade.setReadOnly(true);
    cdsCidade.sortBy(QStringLiteral("Cidade"));
}

// Loads the cities of the state in the row, with -1 standing for no state, no row or a closed
// dataset. If the row changes from state 5 to 8, the loaded parameter 5 differs from 8 and the
// query runs again; if only the street changes, 5 equals 5 and nothing is read. Errors are shown
// here because this runs from signals, and an exception must not pass through Qt's signal
// delivery.
void TfrmEmpresa::abreCidades()
{
    const QVariant estado = cdsEmpresa.isOpen() && !cdsEmpresa.isEmpty() ? cdsEmpresa.value(QStringLiteral("EstadoID")) : QVariant();
    const qint64 id = estado.isNull() ? -1 : estado.toLongLong();
    if (cdsCidade.isOpen() && cdsCidade.param(QStringLiteral("EstadoID")).toLongLong() == id)
        return;
    try {
        AbreComParametroInteiro(QStringLiteral("EstadoID"), id, cdsCidade);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmEmpresa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Together with m_mostrado this loads the data once; a second load would replace the
    // values being edited.
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// The order matters: the company row gives the key for its accounts, and the banks are read before
// the accounts that look up their names. On a failure the message is shown and the form stays
// open.
void TfrmEmpresa::FormShow()
{
    if (!dm)
        return;
    CursorGuard ampulheta;
    try {
        AbreDataSetEmpresa(cdsEmpresa);
        // Throwing here skips edit() and the bank datasets. Saving and the report test for an
        // empty row themselves, so they then do nothing.
        if (cdsEmpresa.isEmpty())
            throw platform::Error(QStringLiteral("A empresa da sessão não foi encontrada."));
        ReabreDataSetReconectando(cdsBanco);
        AbreDataSetEmpresa(cdsEmpresaBanco, cdsEmpresa.value(QStringLiteral("EmpresaID")).toLongLong());
        // The row stays in edit while the form lives.
        cdsEmpresa.edit();
        ui->dbedtRazaoSocial->setFocus();
        AplicaAcessoFormulario(this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

bool TfrmEmpresa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgLogotipo && event->type() == QEvent::MouseButtonDblClick) {
        imgLogotipoDblClick();
        // True ends the handling of the double click here; all other events go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmEmpresa::imgLogotipoDblClick()
{
    // Asks for a file only when the row can take a picture: it must be in edit and not read-only.
    if (!cdsEmpresa.isEditing() || cdsEmpresa.readOnly())
        return;
    const QString arquivo = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Jpg Image File (*.jpg *.jpeg *.JPG *.JPEG)"));
    if (!arquivo.isEmpty())
        CarregaLogotipo(arquivo);
}

// Checks run from cheap to costly: file size, then the picture size declared in the header, then a
// full decode. The row is touched only after all of them pass, so a refusal at any step keeps the
// old logo.
bool TfrmEmpresa::CarregaLogotipo(const QString& Arquivo)
{
    try {
        const qint64 tamanho = RetornaTamanhoArquivoAberto(Arquivo);
        if (tamanho > TamanhoMaximoLogotipo) {
            Mensagem::atencao(
                QStringLiteral("Foto do LogoTipo selecionada ultrapassou o limite permitido pelo sistema.\rO Limite máximo é de 100KB."
                               "\r\rCaso tenha dúvidas de como redimencionar ou converter sua foto entre em contato:\r\r-Telefone ")
                    + platform::sys::Settings::text(QLatin1String(platform::sys::keys::SupportTelephone)) + QLatin1Char('.'),
                this);
            return false;
        }
        QFile arquivo(Arquivo);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw platform::Error(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(Arquivo));
        // Reads one byte more than the limit, 102401 at most. A file that grew after its size was
        // taken then yields more than 102400 bytes and is refused below, while one of exactly
        // 102400 bytes passes.
        const QByteArray bytes = arquivo.read(TamanhoMaximoLogotipo + 1);
        // Every report decodes the logo as JPEG: anything else would break their headers.
        // Its pixels are checked from the header first: a small file may declare a huge
        // picture, which every report would decode again.
        const QSize pixels = platform::ui::declaredImageSize(bytes, "JPG");
        if (bytes.size() > TamanhoMaximoLogotipo || !pixels.isValid()) {
            Mensagem::atencao(QStringLiteral("O arquivo selecionado não é uma imagem JPG."), this);
            return false;
        }
        if (!platform::ui::imageWithinLimits(bytes, "JPG")) {
            Mensagem::atencao(QStringLiteral("Foto do LogoTipo selecionada ultrapassou o limite permitido pelo sistema.\r")
                                  + platform::ui::imageTooLargeMessage(pixels),
                              this);
            return false;
        }
        // A good header may be followed by data that cannot be decoded, so the picture is decoded
        // once as a test. The QImage is then dropped, and the bytes of the file itself go into the
        // row.
        QImage imagem;
        if (!imagem.loadFromData(bytes, "JPG")) {
            Mensagem::atencao(QStringLiteral("O arquivo selecionado não é uma imagem JPG."), this);
            return false;
        }
        if (!cdsEmpresa.isEditing())
            cdsEmpresa.edit();
        // The logo is now in the edited row only. It reaches the database with actSalvarExecute
        // and is lost if the form is closed without saving.
        cdsEmpresa.setValue(QStringLiteral("Logotipo"), bytes);
        m_campos->refresh();
        return true;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
}

// Called by cdsEmpresa.post(). platform::Abort refuses the post, and actSalvarExecute catches it
// without a message, so the text for the user has to be shown before the throw.
void TfrmEmpresa::ValidaDados(DataSet& DataSet)
{
    if (!TemConexaoInternet())
        throw platform::Abort{};
    if (DataSet.value(QStringLiteral("RazaoSocial")).toString().trimmed().isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Campo Razão Social deve ser informado."), Icone::Informacao, this);
        ui->dbedtRazaoSocial->setFocus();
        throw platform::Abort{};
    }
    // The CNPJ is kept as its 14 digits, however it was typed.
    DataSet.setValue(QStringLiteral("CNPJ"), DigitosCNPJ(DataSet.value(QStringLiteral("CNPJ")).toString()));
    // Set after the checks, so a refused post leaves the old time in the row.
    if (dm)
        DataSet.setValue(QStringLiteral("AtualizadoEm"), dm->DataHoraServidor());
}

// Stores in a fixed order: the open account, the CNPJ check, the company row, then the session
// name. A refusal at any step returns before accept(), so the form stays open.
void TfrmEmpresa::actSalvarExecute()
{
    if (!cdsEmpresa.isOpen() || cdsEmpresa.isEmpty())
        return;
    try {
        // An account being typed is stored first, by its own checks.
        if (cdsEmpresaBanco.isEditing())
            cdsEmpresaBanco.post();
        // Checked before the post because ValidaDados only reduces the number to digits and does
        // not test it. For example, 11.222.333/0001-81 is checked here and then stored as
        // 11222333000181.
        const QString cnpj = cdsEmpresa.value(QStringLiteral("CNPJ")).toString();
        if (!ConfereCampoCNPJ(cnpj, {QStringLiteral("É Obrigatório preencher o CNPJ da Empresa."), QStringLiteral("CNPJ Inválido.")},
                              ui->dbedtCNPJ))
            return;
        if (cdsEmpresa.isEditing())
            cdsEmpresa.post();
        cdsEmpresa.applyUpdates();
        // dm keeps its own copy of the trade name for the session. It is renewed once the update
        // has gone through, so that it matches the stored row.
        if (dm)
            dm->NomeFantasia = cdsEmpresa.value(QStringLiteral("NomeFantasia")).toString();
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        // When the post succeeds and applyUpdates fails, the row has already left edit. It is put
        // back below, since the bound fields and the logo need a row in edit.
        Mensagem::aviso(e, this);
        // The form stays open with the edits kept.
        if (!cdsEmpresa.isEditing() && cdsEmpresa.isOpen() && !cdsEmpresa.isEmpty() && !cdsEmpresa.readOnly())
            cdsEmpresa.edit();
        return;
    }
    // Reached only when nothing was thrown or refused. accept() is used because reject() would
    // call descarta.
    accept();
}

// Collects copies of the values, so the report does not depend on the datasets afterwards.
DadosRelatorioEmpresa TfrmEmpresa::DadosRelatorio() const
{
    DadosRelatorioEmpresa d;
    const auto texto = [this](const char* campo) { return cdsEmpresa.value(QString::fromLatin1(campo)).toString().trimmed(); };
    d.Logotipo = cdsEmpresa.value(QStringLiteral("Logotipo")).toByteArray();
    d.NomeFantasia = texto("NomeFantasia");
    d.RazaoSocial = texto("RazaoSocial");
    d.CNPJ = DigitosCNPJ(texto("CNPJ"));
    // When no digits result from the CNPJ, the text of the field is printed as it stands.
    if (d.CNPJ.isEmpty())
        d.CNPJ = texto("CNPJ");
    d.WebSite = texto("WebSite");
    d.Endereco = texto("Endereco");
    d.Numero = texto("Numero");
    d.Bairro = texto("Bairro");
    d.CEP = texto("CEP");
    // The row holds only the keys of state and city, so their names are taken from the lists on
    // screen. An index of -1 means nothing is chosen and gives an empty text.
    d.Estado = ui->dblkEstado->currentIndex() >= 0 ? ui->dblkEstado->currentText() : QString();
    d.Cidade = ui->dblkCidade->currentIndex() >= 0 ? ui->dblkCidade->currentText() : QString();
    d.Contato = texto("Contato");
    d.Email = texto("Email");
    d.Telefone = texto("Telefone");
    // The columns are looked up once, and the loop then reads by row and column number. With the
    // accounts closed the loop does not run and the report gets no accounts.
    const int banco = cdsEmpresaBanco.fieldIndex(QStringLiteral("lkBanco"));
    const int agencia = cdsEmpresaBanco.fieldIndex(QStringLiteral("Agencia"));
    const int conta = cdsEmpresaBanco.fieldIndex(QStringLiteral("ContaCorrente"));
    for (int r = 0; cdsEmpresaBanco.isOpen() && r < cdsEmpresaBanco.recordCount(); ++r)
        d.Contas.append({cdsEmpresaBanco.value(r, banco).toString(), cdsEmpresaBanco.value(r, agencia).toString(),
                         cdsEmpresaBanco.value(r, conta).toString()});
    return d;
}

void TfrmEmpresa::actRelatorioTesteExecute()
{
    if (!cdsEmpresa.isOpen() || cdsEmpresa.isEmpty())
        return;
    try {
        CursorGuard ampulheta;
        const RelatorioEmpresa relatorio(DadosRelatorio());
        platform::report::preview(relatorio, this);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Placed after the try block so that the row returns to edit even when the report failed or
    // was aborted.
    if (!cdsEmpresa.isEditing() && !cdsEmpresa.readOnly())
        cdsEmpresa.edit();
}

// Works in two steps for each dataset: cancel() drops the record being typed, and cancelUpdates()
// drops posted changes that were not sent. Accounts already stored are not undone.
void TfrmEmpresa::descarta()
{
    for (DataSet* ds : {&cdsEmpresaBanco, &cdsEmpresa}) {
        if (ds->isEditing())
            ds->cancel();
        if (ds->isOpen())
            ds->cancelUpdates();
    }
}

// QDialog also calls this for the Escape key and the window's close box, so these discard changes
// just as actCancelar does.
void TfrmEmpresa::reject()
{
    // Closing without "&Salvar" discards what was not stored.
    descarta();
    QDialog::reject();
}
