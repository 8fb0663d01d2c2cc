// The employee record's header (job-title lock, branch place, teams, photo, reject), the
// delete rules, and the pages "Dados pessoais" and "Dados Secundários" with the person's
// documents row, dependants and previous jobs.
#include "ufrmColaboradores.h"

#include "ui_ufrmColaboradores.h"

#include "core/Utils.h"
#include "core/uConexao.h"
#include "core/uRegistro.h"
#include "core/uValores.h"
#include "core/udm.h"
#include "uDadosColaborador.h"
#include "uExcluiColaborador.h"
#include "employees/registro/dialogos/uFuncoesColaborador.h"
#include "uTextoEquipes.h"
#include "platform/Error.h"
#include "platform/sys/Settings.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/ImageLimits.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::FieldBinder;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mascara;
using platform::ui::Mensagem;

namespace {

// The cities of one state, for a city combo that follows its state combo.
void filtraCidades(DataSet& cidades, qint64 estado)
{
    // The column index is looked up once and captured, so the filter doesn't search for the name
    // again on every town. The state is captured by value too: the list stays on that state until
    // this is called again. With state 26, only towns whose EstadoID reads 26 remain.
    const int campo = cidades.fieldIndex(QStringLiteral("EstadoID"));
    cidades.setFilter([campo, estado](const Record& r) { return ChaveDe(r.value(campo)) == estado; });
}

// Birthplace and address can lie in different states, so the form keeps two city lists, declared
// alike here and filtered apart. Nothing is read yet: AbreCidades opens them later, and the field
// types must be in place by then.
void declaraCidades(DataSet& cidades)
{
    cidades.setCommandText(dadoscolaborador::SqlCidades());
    cidades.addField(QStringLiteral("CidadeID"), FieldType::Integer);
    cidades.addField(QStringLiteral("EstadoID"), FieldType::Integer);
    cidades.addField(QStringLiteral("Cidade"), FieldType::String, 120);
    cidades.setReadOnly(true);
    cidades.sortBy(QStringLiteral("Cidade"));
}

} // namespace

// Gives 0 when the list is closed or empty, so callers need one test, > 0, for "there is a saved
// person". Those that feed a query turn anything else into -1 before setting the parameter.
qint64 TfrmColaboradores::pessoaAtual() const
{
    if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty())
        return 0;
    return ChaveDe(cdsPadrao.value(QStringLiteral("ColaboradorID")));
}

// Declares the datasets behind the pages and hangs their saving rules on events; it opens none of
// them. Documents and previous jobs are edited in place and sent to the database after each post.
// Dependants, banks and cities are read-only lists, so changes to them have to go another way.
void TfrmColaboradores::declaraDetalhes()
{
    // The person's columns this part of the form edits, typed before the first read.
    const struct {
        // The size matters for the String entries, where it is the length declared for the column;
        // the other types pass 0.
        const char* nome;
        FieldType tipo;
        int tamanho;
    } pessoa[] = {
        {"EstadoID", FieldType::Integer, 0},         {"CidadeID", FieldType::Integer, 0},
        {"BancoID", FieldType::Integer, 0},          {"EnderecoEstadoID", FieldType::Integer, 0},
        {"EnderecoCidadeID", FieldType::Integer, 0}, {"Endereco", FieldType::String, 250},
        {"Numero", FieldType::String, 50},           {"Bairro", FieldType::String, 150},
        {"Complemento", FieldType::String, 120},     {"CEP", FieldType::String, 10},
        {"EnderecoObservacao", FieldType::Memo, 0},  {"EstadoCivil", FieldType::String, 120},
        {"NomeDoPai", FieldType::String, 250},       {"NomeDaMae", FieldType::String, 250},
        {"RacaCor", FieldType::String, 120},         {"Foto", FieldType::Blob, 0},
        {"Curriculo", FieldType::String, 500},       {"LivroRegistro", FieldType::String, 100},
        {"PaginaLivroRegistro", FieldType::Integer, 0}, {"CertidaoAlistamento", FieldType::String, 100},
        {"TamanhoCamisa", FieldType::String, 30},    {"TamanhoCalca", FieldType::String, 30},
        {"TamanhoTenis", FieldType::String, 30},     {"TamanhoLuvas", FieldType::String, 30},
        {"VestimentaObs", FieldType::Memo, 0},       {"Altura", FieldType::Float, 0},
        {"Peso", FieldType::Float, 0},               {"TipoSanguineo", FieldType::String, 20},
        {"TipoDeficiencia", FieldType::String, 120},
    };
    // A column already declared elsewhere on cdsPadrao keeps its declaration, and only the absent
    // ones are added. Changing a type or size in the table above therefore has no effect on a
    // column that was declared earlier.
    for (const auto& c : pessoa)
        if (!cdsPadrao.hasField(QString::fromLatin1(c.nome)))
            cdsPadrao.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    // Hidden as a column only: the photo still reaches the screen through the image binding made
    // in ligaCabecalho.
    cdsPadrao.field(QStringLiteral("Foto")).visible = false;
    // These four columns are not in the table above, so they must already be declared on cdsPadrao
    // when this runs. The format drops the date part: a value at 08:30 shows as "08:30".
    for (const char* hora : {"CargaHorariaInicio", "CargaHorariaFim", "CargaHorariaInterInicio", "CargaHorariaInterFim"})
        cdsPadrao.field(QString::fromLatin1(hora)).displayFormat = QStringLiteral("HH:mm");

    // The documents row of the person, read only when it is one of the company's people.
    cdsDocumento.setCommandText(dadoscolaborador::SqlDocumento());
    // Some names here, such as Numero and BancoID, also exist among the person's columns. They
    // belong to a different dataset, so check which one a binding uses before renaming or removing
    // any.
    const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } documentos[] = {
        {"ColaboradorDocumentoID", FieldType::Integer, 0}, {"ColaboradorID", FieldType::Integer, 0},
        {"CPF", FieldType::String, 15},                     {"RGNumero", FieldType::String, 18},
        {"RGOrgaoExpedidor", FieldType::String, 80},        {"RGEmissaoEstadoID", FieldType::Integer, 0},
        {"RGEmissao", FieldType::Date, 0},                  {"RGDocOrigem1", FieldType::String, 100},
        {"RGDocOrigem2", FieldType::String, 100},           {"CTPSNumero", FieldType::String, 25},
        {"CTPSSerie", FieldType::String, 25},               {"CTPSDigito", FieldType::String, 20},
        {"CTPSEstadoID", FieldType::Integer, 0},            {"CTPSEmissao", FieldType::DateTime, 0},
        {"CNHNumero", FieldType::String, 25},               {"CNHCategoria", FieldType::String, 10},
        {"CNHValidade", FieldType::Date, 0},                {"CNHEmissao", FieldType::Date, 0},
        {"PISTipo", FieldType::String, 30},                 {"PISnumero", FieldType::String, 25},
        {"PISDataCadastro", FieldType::Date, 0},            {"PISBancoID", FieldType::Integer, 0},
        {"TENumero", FieldType::String, 25},                {"TEZonaEleitoral", FieldType::String, 10},
        {"TESecao", FieldType::String, 10},                 {"TEEstadoID", FieldType::Integer, 0},
        {"TECidadeID", FieldType::Integer, 0},              {"TEEmissao", FieldType::Date, 0},
        {"ReservistaRA", FieldType::String, 100},           {"ReservistaMotivoDispensa", FieldType::String, 700},
        {"DocumentoMilitar", FieldType::String, 20},        {"RNENumero", FieldType::String, 100},
        {"RNEOrgaoEmissor", FieldType::String, 20},         {"RNEDataExpedicao", FieldType::DateTime, 0},
        {"RNEValidade", FieldType::DateTime, 0},            {"PassaporteNumero", FieldType::String, 100},
        {"PassaporteOrgaoEmissor", FieldType::String, 20},  {"PassaportePais", FieldType::String, 200},
        {"PassaporteEmissao", FieldType::DateTime, 0},      {"PassaporteValidade", FieldType::DateTime, 0},
        {"CertidaoCivilTipo", FieldType::String, 50},       {"CertidaoCivilNum", FieldType::String, 50},
        {"CertidaoCivilData", FieldType::Date, 0},          {"CertidaoCivilLivro", FieldType::String, 20},
        {"CertidaoCivilFLS", FieldType::String, 20},        {"CertidaoCivilCartorio", FieldType::String, 100},
        {"CertidaoCivilEstadoID", FieldType::Integer, 0},   {"CertidaoCivilCidadeID", FieldType::Integer, 0},
        {"Numero", FieldType::String, 25},                  {"DataCadastro", FieldType::Date, 0},
        {"Tipo", FieldType::String, 10},                    {"BancoID", FieldType::Integer, 0},
        {"CartaoPonto", FieldType::String, 50},             {"CartaoAssistenciaMedica", FieldType::String, 50},
        {"CartaoValeTransporte", FieldType::String, 50},    {"CartaoFarmacia", FieldType::String, 50},
        {"CartaoCondominio", FieldType::String, 50},        {"CartaoValeRefeicao", FieldType::String, 50},
    };
    for (const auto& c : documentos)
        cdsDocumento.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    // Names the table and key that changes are written back to. The key column must stay among the
    // declared fields, or an edited row could not be matched to its record.
    cdsDocumento.setUpdateTable(QStringLiteral("ColaboradorDocumento"), QStringLiteral("ColaboradorDocumentoID"));
    // The owner is stamped when the row is created, from the person under the cursor at that
    // moment. This is one reason pending documents are saved before the cursor moves: a row begun
    // for one person must not be finished under another.
    cdsDocumento.onNewRecord = [this](DataSet& ds) { ds.setValue(QStringLiteral("ColaboradorID"), pessoaAtual()); };
    cdsDocumento.beforeEdit = [this](DataSet&) {
        // Typing into the documents of a person not saved yet has no person to hold them.
        if (pessoaAtual() <= 0)
            throw platform::Abort{};
    };
    // A person may have no documents row yet, and the first one then comes from an insert instead
    // of an edit. Both entrances need the same guard.
    cdsDocumento.beforeInsert = cdsDocumento.beforeEdit;
    // The row is read back only after the database accepted it, so the screen shows what was
    // stored. After a refusal there is no refresh, since reading again would work against the
    // values still waiting to be sent.
    cdsDocumento.afterPost = [this](DataSet& ds) {
        // Saved at once; a refusal is shown and stays pending, as the user left it.
        if (GravaEAplica(ds))
            ds.refresh();
    };

    // This list isn't tied to one person by a parameter: FiltraDependentes opens it for the
    // company and narrows it to the person shown, so moving to another person needs no new query.
    // Being read-only, it has to be reopened after a dependant is changed or deleted in the
    // database.
    cdsDependente.setCommandText(dadoscolaborador::SqlDependentes());
    cdsDependente.addField(QStringLiteral("ColaboradorDependenteID"), FieldType::Integer);
    cdsDependente.addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsDependente.addField(QStringLiteral("Nome"), FieldType::String, 150);
    cdsDependente.addField(QStringLiteral("Parentesco"), FieldType::String, 30);
    cdsDependente.addField(QStringLiteral("CPF"), FieldType::String, 15);
    cdsDependente.addField(QStringLiteral("Celular"), FieldType::String, 20);
    cdsDependente.addField(QStringLiteral("Altura"), FieldType::Float).displayFormat = QStringLiteral("0.00");
    cdsDependente.addField(QStringLiteral("Peso"), FieldType::Float).displayFormat = QStringLiteral("0.0");
    cdsDependente.setReadOnly(true);
    cdsDependente.sortBy(QStringLiteral("Nome"));

    // Unlike the dependants, these rows are read for one person at a time: AbreEmpregos sets the
    // ColaboradorID parameter and reopens the dataset. They are edited straight in the grid.
    cdsEmprego.setCommandText(dadoscolaborador::SqlEmpregos());
    cdsEmprego.addField(QStringLiteral("ColaboradorEmpregoID"), FieldType::Integer);
    cdsEmprego.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsEmprego.addField(QStringLiteral("RazaoSocial"), FieldType::String, 700).label = QStringLiteral("Empresa");
    cdsEmprego.addField(QStringLiteral("CNPJ"), FieldType::String, 100);
    cdsEmprego.addField(QStringLiteral("MatriculaCadastro"), FieldType::String, 100).label = QStringLiteral("Matrícula no Cadastro");
    cdsEmprego.addField(QStringLiteral("Cargo"), FieldType::String, 300);
    // Both dates are stored with a time, and the format shows the day only. The accented captions
    // are set after the loop, because the loop's names are the database's own, without accents.
    for (const char* data : {"Admissao", "Demissao"}) {
        platform::db::Field& f = cdsEmprego.addField(QString::fromLatin1(data), FieldType::DateTime);
        f.displayFormat = QStringLiteral("dd/MM/yyyy");
    }
    cdsEmprego.field(QStringLiteral("Admissao")).label = QStringLiteral("Admissão");
    cdsEmprego.field(QStringLiteral("Demissao")).label = QStringLiteral("Demissão");
    cdsEmprego.addField(QStringLiteral("Experiencia"), FieldType::String, 100).label = QStringLiteral("Experiência");
    cdsEmprego.addField(QStringLiteral("CargaHoraria"), FieldType::String, 100).label = QStringLiteral("Carga Horária");
    cdsEmprego.addField(QStringLiteral("Intervalo"), FieldType::String, 100);
    cdsEmprego.setUpdateTable(QStringLiteral("ColaboradorEmprego"), QStringLiteral("ColaboradorEmpregoID"));
    cdsEmprego.onNewRecord = [this](DataSet& ds) { ds.setValue(QStringLiteral("ColaboradorID"), pessoaAtual()); };
    // Only inserting needs this guard. A job that can be edited was read for a person with a valid
    // key, while a new one would have no owner to be stamped with.
    cdsEmprego.beforeInsert = [this](DataSet&) {
        if (pessoaAtual() <= 0)
            throw platform::Abort{};
    };
    cdsEmprego.afterPost = [](DataSet& ds) {
        if (GravaEAplica(ds))
            ds.refresh();
    };
    // Throwing Abort is how a "no" stops the deletion before the row leaves the dataset. The
    // command wrapper in ligaPaginas swallows it, so the user sees no error after declining.
    cdsEmprego.beforeDelete = [this](DataSet&) {
        if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o emprego selecionado?"), this))
            throw platform::Abort{};
    };
    // By now the row is gone from the dataset but not yet from the database; this is where the
    // deletion is sent.
    cdsEmprego.afterDelete = [](DataSet& ds) {
        // A refused deletion puts the job back, as it was.
        if (!GravaEAplica(ds)) {
            ds.cancelUpdates();
            return;
        }
        ds.refresh();
    };

    cdsBanco.setCommandText(dadoscolaborador::SqlBancos());
    cdsBanco.setReadOnly(true);
    cdsBanco.sortBy(QStringLiteral("Nome"));
    declaraCidades(cdsCidadeNascimento);
    declaraCidades(cdsCidadeEndereco);
}

// Connects the header's actions, clicks and photo, and sets the first beforeScroll handler of
// cdsPadrao. It has to run before ligaCursosELocais, which keeps the handler found there and calls
// it ahead of its own work. In the opposite order the plain assignment below would replace that
// chain, and occurrences, courses and work places would no longer be saved before a move.
void TfrmColaboradores::ligaCabecalho()
{
    PreparaBotaoBarra(ui->spdRejeitar, actRejeitarColaborador);
    actRejeitarColaborador->setIcon(platform::ui::makeIcon({Glyph::Person, QColor(0x55, 0x55, 0x55), Glyph::Warning, QColor(0xc6, 0x28, 0x28)}));
    // Off until AtualizaRejeitar finds the cursor on someone who may be rejected, so the action
    // can't be used before any person is loaded.
    actRejeitarColaborador->setEnabled(false);
    connect(actRejeitarColaborador, &QAction::triggered, this, [this] { actRejeitarColaboradorExecute(); });

    platform::ui::showAction(ui->btnEditarEquipe, actEditarEquipe);
    ui->btnEditarEquipe->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    actEditarEquipe->setIcon(platform::ui::makeIcon({Glyph::People, QColor(0x2f, 0x6d, 0xb5)}));
    // The register of teams belongs to its own subsystem, which registers it.
    const FormularioRegistrado* equipes = FormularioDoComando(QStringLiteral("actEquipe"));
    // The lookup can give null, and an entry may exist without a factory to build its form. In
    // either case the button stays visible but disabled.
    actEditarEquipe->setEnabled(equipes && equipes->fabrica);
    connect(actEditarEquipe, &QAction::triggered, this, [this] { actEditarEquipeExecute(); });

    lblInfoCargo->hide();
    // Labels have no click signal, so a click on the teams and a double click on the photo arrive
    // through eventFilter.
    lblEquipe->installEventFilter(this);
    imgFoto->installEventFilter(this);
    m_campos->bindImage(imgFoto, QStringLiteral("Foto"));
    // The file dialog sits behind a function member, so the choice can be replaced without
    // touching the loading code. An empty name means the user cancelled, and imgFotoDblClick then
    // does nothing.
    EscolheArquivoFoto = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Jpg Image File (*.jpg)"));
    };

    // Moving the cursor and reloading the list both change which person is shown, so the branch
    // place and the reject action are worked out again on either signal.
    connect(&cdsPadrao, &DataSet::currentChanged, this, [this] {
        AtualizaFilial();
        AtualizaRejeitar();
    });
    connect(&cdsPadrao, &DataSet::resetDone, this, [this] {
        AtualizaFilial();
        AtualizaRejeitar();
    });
    // An edit can change the person's branch, so its state and city follow at once; changes to
    // other rows don't touch the header. The reject action is left out, which spares a database
    // query on each edited field.
    connect(&cdsPadrao, &DataSet::rowChanged, this, [this](int linha) {
        if (linha == cdsPadrao.currentRow())
            AtualizaFilial();
    });
    // Pending edits of the person's documents and previous jobs are saved before another
    // person is shown; a refusal keeps the cursor where it is.
    cdsPadrao.beforeScroll = [this](DataSet&) {
        GravaSeEditando(cdsDocumento);
        GravaSeEditando(cdsEmprego);
    };
}

// Ties the widgets of both pages to their datasets. Person fields go through m_campos to
// cdsPadrao, document fields through a second binder to cdsDocumento, and the two grids straight
// to dependants and jobs. The bindings rely on the fields declared by declaraDetalhes. The helpers
// that enable buttons are connected to dataset signals and, where no signal has come yet, also run
// once by hand.
void TfrmColaboradores::ligaPaginas()
{
    FieldBinder& p = *m_campos;
    p.bindLineEdit(ui->dbedtEndereco, QStringLiteral("Endereco"));
    p.bindLineEdit(ui->dbedtNumero, QStringLiteral("Numero"));
    p.bindLineEdit(ui->dbedtBairro, QStringLiteral("Bairro"));
    p.bindLineEdit(ui->dbedtComplemento, QStringLiteral("Complemento"));
    p.bindLineEdit(ui->dbedtCEP, QStringLiteral("CEP"), Mascara::Cep);
    p.bindMemo(ui->dbmEnderecoObservacao, QStringLiteral("EnderecoObservacao"));
    p.bindComboBox(ui->cmbEstadoCivil, QStringLiteral("EstadoCivil"));
    p.bindLineEdit(ui->dbedtDataEstadoCivil, QStringLiteral("DataEstadoCivil"), Mascara::Data);
    p.bindLineEdit(ui->dbedtNomeDoPai, QStringLiteral("NomeDoPai"));
    p.bindLineEdit(ui->dbedtNomeDaMae, QStringLiteral("NomeDaMae"));
    p.bindComboBox(ui->cmbRacaCor, QStringLiteral("RacaCor"));
    p.bindLineEdit(ui->dbedtLivroRegistro, QStringLiteral("LivroRegistro"));
    p.bindLineEdit(ui->dbedtPaginaLivroRegistro, QStringLiteral("PaginaLivroRegistro"));
    const std::pair<QLineEdit*, const char*> horas[] = {
        {ui->dbedtCargaHorariaInicio, "CargaHorariaInicio"}, {ui->dbedtCargaHorariaFim, "CargaHorariaFim"},
        {ui->dbedtCargaHorariaInterInicio, "CargaHorariaInterInicio"}, {ui->dbedtCargaHorariaInterFim, "CargaHorariaInterFim"}};
    for (const auto& [editor, campo] : horas)
        p.bindLineEdit(editor, QString::fromLatin1(campo), Mascara::Hora);
    p.bindLineEdit(ui->dbedtTamanhoCamisa, QStringLiteral("TamanhoCamisa"));
    p.bindLineEdit(ui->dbedtTamanhoCalca, QStringLiteral("TamanhoCalca"));
    p.bindLineEdit(ui->dbedtTamanhoTenis, QStringLiteral("TamanhoTenis"));
    p.bindLineEdit(ui->dbedtTamanhoLuvas, QStringLiteral("TamanhoLuvas"));
    p.bindMemo(ui->dbmVestimentaObs, QStringLiteral("VestimentaObs"));
    // Two decimals for the height and one for the weight, as in 1.75 and 70.5, the same precision
    // the dependants' grid shows.
    p.bindNumber(ui->dbedtAltura, QStringLiteral("Altura"), 2);
    p.bindNumber(ui->dbedtPeso, QStringLiteral("Peso"), 1);

    // States and cities of the shared lists; each city combo shows the cities of its state.
    if (dm) {
        // Birth and address states can share one dataset because neither filters it. The city
        // combos can't: each one needs its list cut down to a different state.
        p.bindLookupComboBox(ui->dblkEstado, QStringLiteral("EstadoID"), dm->cdsEstado, QStringLiteral("EstadoID"),
                             QStringLiteral("Estado"));
        p.bindLookupComboBox(ui->dblkEnderecoEstado, QStringLiteral("EnderecoEstadoID"), dm->cdsEstado,
                             QStringLiteral("EstadoID"), QStringLiteral("Estado"));
    }
    p.bindLookupComboBox(ui->dblkCidade, QStringLiteral("CidadeID"), cdsCidadeNascimento, QStringLiteral("CidadeID"),
                         QStringLiteral("Cidade"));
    p.bindLookupComboBox(ui->dblkEnderecoCidade, QStringLiteral("EnderecoCidadeID"), cdsCidadeEndereco,
                         QStringLiteral("CidadeID"), QStringLiteral("Cidade"));
    // Three columns share the page: lists asking room for 30 characters (two side by side for
    // the birthplace) would leave the address and the e-mails narrow fields.
    for (QComboBox* lista : {ui->dblkEstado, ui->dblkCidade, ui->dblkEnderecoEstado, ui->dblkEnderecoCidade})
        lista->setMinimumContentsLength(10);
    // Keeps each city list on the state of the person shown. Say the lists stand on states 26 and
    // 26, and the cursor moves to a person born in 26 who lives in 13: the birthplace list is left
    // alone and the address list is filtered again for 13. With no row, both go to -1.
    const auto seguemEstados = [this] {
        const bool comLinha = cdsPadrao.isOpen() && !cdsPadrao.isEmpty();
        const qint64 nascimento = comLinha ? ChaveDe(cdsPadrao.value(QStringLiteral("EstadoID"))) : -1;
        const qint64 endereco = comLinha ? ChaveDe(cdsPadrao.value(QStringLiteral("EnderecoEstadoID"))) : -1;
        // Each filter is set again only when its state changes: every setting refills the combo.
        const std::pair<DataSet*, qint64> cidades[] = {{&cdsCidadeNascimento, nascimento}, {&cdsCidadeEndereco, endereco}};
        for (const auto& [lista, estado] : cidades) {
            // A closed list is skipped because AbreCidades filters it on opening. The isValid test
            // matters: a property that was never set reads as 0, and without the test a first
            // filter for 0 would be taken as already done.
            if (!lista->isOpen() || (lista->property("kvEstado").isValid() && lista->property("kvEstado").toLongLong() == estado))
                continue;
            // The state is noted before filtering, so if refilling the combo brings control back
            // here, the same state counts as done and the filter isn't set a second time.
            lista->setProperty("kvEstado", estado);
            filtraCidades(*lista, estado);
        }
    };
    // All three signals are needed: another person, a reloaded list, and a state changed by
    // editing the same person. rowChanged isn't limited to the current row, which costs little, as
    // an unchanged state is skipped.
    connect(&cdsPadrao, &DataSet::currentChanged, this, seguemEstados);
    connect(&cdsPadrao, &DataSet::resetDone, this, seguemEstados);
    connect(&cdsPadrao, &DataSet::rowChanged, this, seguemEstados);

    // The documents row.
    m_documento = new FieldBinder(cdsDocumento, this);
    // From here on, edits go to the documents row and not to the person. It has its own edit state
    // and is saved apart, so a field bound to the wrong binder would look for its column in the
    // other dataset.
    FieldBinder& d = *m_documento;
    d.bindLineEdit(ui->dbedtRGNumero, QStringLiteral("RGNumero"));
    d.bindLineEdit(ui->dbedtRGOrgaoExpedidor, QStringLiteral("RGOrgaoExpedidor"));
    d.bindLineEdit(ui->dbedtRGEmissao, QStringLiteral("RGEmissao"), Mascara::Data);
    d.bindLineEdit(ui->dbedtCPF, QStringLiteral("CPF"), Mascara::Cpf);
    d.bindLineEdit(ui->dbedtRGDocOrigem1, QStringLiteral("RGDocOrigem1"));
    d.bindLineEdit(ui->dbedtRGDocOrigem2, QStringLiteral("RGDocOrigem2"));
    d.bindLineEdit(ui->dbedtCTPSNumero, QStringLiteral("CTPSNumero"));
    d.bindLineEdit(ui->dbedtCTPSSerie, QStringLiteral("CTPSSerie"));
    d.bindLineEdit(ui->dbedtCTPSDigito, QStringLiteral("CTPSDigito"));
    d.bindLineEdit(ui->dbedtCTPSEmissao, QStringLiteral("CTPSEmissao"), Mascara::Data);
    d.bindLineEdit(ui->dbedtCNHNumero, QStringLiteral("CNHNumero"));
    d.bindLineEdit(ui->dbedtCNHCategoria, QStringLiteral("CNHCategoria"));
    d.bindLineEdit(ui->dbedtCNHValidade, QStringLiteral("CNHValidade"), Mascara::Data);
    d.bindLineEdit(ui->dbedtCNHEmissao, QStringLiteral("CNHEmissao"), Mascara::Data);
    if (dm) {
        d.bindLookupComboBox(ui->dblkRgEstado, QStringLiteral("RGEmissaoEstadoID"), dm->cdsEstado,
                             QStringLiteral("EstadoID"), QStringLiteral("Sigla"));
        d.bindLookupComboBox(ui->dblkCTPSEstado, QStringLiteral("CTPSEstadoID"), dm->cdsEstado,
                             QStringLiteral("EstadoID"), QStringLiteral("Sigla"));
        for (QComboBox* uf : {ui->dblkRgEstado, ui->dblkCTPSEstado})
            uf->setMinimumContentsLength(4); // a state's two letters
    }

    // Clear buttons: the contact ones at once, the working hours after a question.
    const struct {
        // One table drives all the clear buttons. A new one needs the button, the editor that gets
        // the focus back, the column name on cdsPadrao and, if the user should confirm first, the
        // label to ask about.
        QToolButton* botao;
        QLineEdit* editor;
        const char* campo;
        const char* rotulo;   // asked about; empty: cleared without asking
    } limpezas[] = {
        {ui->btnLimpaTelefone, ui->dbedtTelefone, "Telefone", ""},
        {ui->btnLimpaCelular, ui->dbedtCelular, "Celular", ""},
        {ui->btnLimpaCelularAlternativo, ui->dbedtCelularAlternativo, "CelularAlternativo", ""},
        {ui->btnLimpaCargaHorariaInicio, ui->dbedtCargaHorariaInicio, "CargaHorariaInicio", "Hora Início"},
        {ui->btnLimpaCargaHorariaFim, ui->dbedtCargaHorariaFim, "CargaHorariaFim", "Hora Término"},
        {ui->btnLimpaCargaHorariaInterInicio, ui->dbedtCargaHorariaInterInicio, "CargaHorariaInterInicio", "Intervalo Início"},
        {ui->btnLimpaCargaHorariaInterFim, ui->dbedtCargaHorariaInterFim, "CargaHorariaInterFim", "Intervalo Término"},
    };
    for (const auto& l : limpezas) {
        l.botao->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
        l.botao->setAutoRaise(true);
        l.botao->setToolTip(QStringLiteral("Limpar"));
        const QString campo = QString::fromLatin1(l.campo);
        // The labels carry accents, as in "Hora Início", and have to be read as UTF-8; read as
        // Latin-1 the accented letter would come out as two wrong ones. The column names are plain
        // ASCII, so either reading gives the same text.
        const QString rotulo = QString::fromUtf8(l.rotulo);
        QLineEdit* editor = l.editor;
        // Everything the click needs is captured by value. The table and its loop variable are
        // local to this method and no longer exist when the button is pressed.
        connect(l.botao, &QToolButton::clicked, this, [this, campo, rotulo, editor] {
            if (!rotulo.isEmpty()
                && !Mensagem::pergunta(QStringLiteral("Confirma limpar o campo %1?").arg(rotulo), this))
                return;
            limpaCampo(campo, editor);
        });
    }

    // This signal also comes when the combo's text is changed by code, so the wedding date appears
    // or disappears when another person is shown as well as when the user picks a marital status.
    connect(ui->cmbEstadoCivil, &QComboBox::currentTextChanged, this, [this] { AtualizaDataCasamento(); });

    const struct {
        QToolButton* botao;
        const char* campo;
        bool sobe;
    } passos[] = {
        {ui->udAlturaMais, "Altura", true}, {ui->udAlturaMenos, "Altura", false},
        {ui->udPesoMais, "Peso", true},     {ui->udPesoMenos, "Peso", false},
    };
    for (const auto& s : passos) {
        s.botao->setArrowType(s.sobe ? Qt::UpArrow : Qt::DownArrow);
        s.botao->setAutoRaise(true);
        // Copied out of the table for the same reason as with the clear buttons: the click comes
        // long after the table is gone. Steps go through passoMedida, which tells height from
        // weight by this column name.
        const QString campo = QString::fromLatin1(s.campo);
        const bool sobe = s.sobe;
        connect(s.botao, &QToolButton::clicked, this, [this, campo, sobe] { passoMedida(campo, sobe); });
    }

    connect(ui->btnOutrosDados, &QPushButton::clicked, actOutrosDados, &QAction::trigger);
    connect(actOutrosDados, &QAction::triggered, this, [this] { actOutrosDadosExecute(); });

    // Dependants: a read-only list; the dialog edits one.
    grdDependentes->setDataSet(&cdsDependente);
    grdDependentes->dataSetModel()->setColumns({QStringLiteral("Nome"), QStringLiteral("Parentesco"), QStringLiteral("CPF"),
                                                QStringLiteral("Celular"), QStringLiteral("Altura"), QStringLiteral("Peso")});
    // With editing in the cells switched off, a double click is free to open the dialog instead.
    grdDependentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDependentes->setSelectionBehavior(QAbstractItemView::SelectRows);
    const std::pair<QToolButton*, QAction*> botoesDependentes[] = {
        {ui->btnNovoDetalhe, actNovoDetalhe}, {ui->btnEditarDetalhe, actEditarDetalhe}, {ui->btnExcluirDetalhe, actExcluirDetalhe}};
    for (const auto& [botao, acao] : botoesDependentes) {
        platform::ui::showAction(botao, acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botao->setAutoRaise(true);
    }
    actNovoDetalhe->setIcon(platform::ui::makeIcon({Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    actEditarDetalhe->setIcon(platform::ui::makeIcon({Glyph::Pencil, QColor(0x2f, 0x6d, 0xb5)}));
    actExcluirDetalhe->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    connect(actNovoDetalhe, &QAction::triggered, this, [this] { actNovoDetalheExecute(); });
    connect(actEditarDetalhe, &QAction::triggered, this, [this] { actEditarDetalheExecute(); });
    connect(actExcluirDetalhe, &QAction::triggered, this, [this] { actExcluirDetalheExecute(); });
    connect(grdDependentes, &QAbstractItemView::doubleClicked, this, [this] {
        // The double click calls the method directly and not through the action, so it has to
        // check for itself that editing is offered. Without this it would open the dialog where
        // the button is hidden or greyed.
        if (actEditarDetalhe->isVisible() && actEditarDetalhe->isEnabled())
            actEditarDetalheExecute();
    });
    // Editing and deleting need a row to act on; adding doesn't, so its action isn't touched here.
    const auto botoesDetalhe = [this] {
        const bool linhas = cdsDependente.isOpen() && !cdsDependente.isEmpty();
        actEditarDetalhe->setEnabled(linhas);
        actExcluirDetalhe->setEnabled(linhas);
    };
    connect(&cdsDependente, &DataSet::resetDone, this, botoesDetalhe);
    // No reset has been signalled yet, so this call gives the buttons their starting state:
    // disabled while the list is closed.
    botoesDetalhe();

    // Previous jobs: an editable grid with its own actions.
    grdEmpregos->setDataSet(&cdsEmprego);
    grdEmpregos->dataSetModel()->setColumns({QStringLiteral("RazaoSocial"), QStringLiteral("CNPJ"),
                                             QStringLiteral("MatriculaCadastro"), QStringLiteral("Cargo"),
                                             QStringLiteral("Admissao"), QStringLiteral("Demissao"),
                                             QStringLiteral("Experiencia"), QStringLiteral("CargaHoraria"),
                                             QStringLiteral("Intervalo")});
    // Typing over a cell starts an edit without any button. The save and cancel actions still
    // follow, because they listen to the dataset's state and not to the grid.
    grdEmpregos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    const std::pair<QToolButton*, QAction*> botoesEmprego[] = {{ui->btnNovoEmprego, actNovoEmprego},
                                                               {ui->btnSalvarEmprego, actSalvarEmprego},
                                                               {ui->btnCancelarEmprego, actCancelarEmprego},
                                                               {ui->btnExcluirEmprego, actExcluirEmprego}};
    for (const auto& [botao, acao] : botoesEmprego) {
        platform::ui::showAction(botao, acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botao->setAutoRaise(true);
    }
    actNovoEmprego->setIcon(platform::ui::makeIcon({Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    actSalvarEmprego->setIcon(platform::ui::makeIcon({Glyph::Check, QColor(0x2e, 0x7d, 0x32)}));
    actCancelarEmprego->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    actExcluirEmprego->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    // F2 saves what the focused control edits: a previous job, the documents row or the person.
    auto* salvarF2 = new QAction(this);
    salvarF2->setObjectName(QStringLiteral("actSalvarCol"));
    // The shortcut holds for the whole window, so it works from any control in it. That is why the
    // handler has to find out from the focus what should be saved.
    salvarF2->setShortcut(QKeySequence(Qt::Key_F2));
    salvarF2->setShortcutContext(Qt::WindowShortcut);
    addAction(salvarF2);
    connect(salvarF2, &QAction::triggered, this, [this] {
        // Climbs from the focused widget through its parents until it meets a known container. A
        // cell editor open in the jobs grid is a descendant of grdEmpregos, so the climb reaches
        // the grid and picks cdsEmprego. With no focus, or a focus outside these containers, the
        // person remains the target. A new group of document fields has to be added to the test,
        // or F2 there would save the person instead.
        DataSet* alvo = &cdsPadrao;
        for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
            if (w == grdEmpregos) {
                alvo = &cdsEmprego;
                break;
            }
            if (w == ui->gbIdentidade || w == ui->gbCTPS || w == ui->gbCNH) {
                alvo = &cdsDocumento;
                break;
            }
        }
        // Abort means the step was called off on purpose, so it ends here without a message; any
        // other exception is shown. The same pair of handlers appears in most commands of this
        // form.
        try {
            GravaSeEditando(*alvo);
        } catch (const platform::Abort&) {
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    });
    // Wraps each job command, since Qt doesn't support exceptions leaving a slot. A new command on
    // this grid should go through it too, because the dataset events stop an operation by
    // throwing.
    const auto emprego = [this](const std::function<void()>& comando) {
        try {
            comando();
        } catch (const platform::Abort&) {
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    };
    connect(actNovoEmprego, &QAction::triggered, this, [this, emprego] {
        emprego([this] {
            // If beforeInsert refuses because no saved person is shown, append throws and the
            // lines after it are skipped, leaving focus and selection alone. Otherwise the cell is
            // chosen by the dataset's current row, so the cursor lands on the new job wherever it
            // was placed.
            cdsEmprego.append();
            grdEmpregos->setFocus();
            grdEmpregos->setCurrentIndex(grdEmpregos->model()->index(cdsEmprego.currentRow(), 0));
        });
    });
    // Saving, cancelling and deleting only drive the dataset. Sending to the database and asking
    // for confirmation happen in the events set by declaraDetalhes, so they also apply when the
    // grid posts a row by itself.
    connect(actSalvarEmprego, &QAction::triggered, this, [this, emprego] { emprego([this] { cdsEmprego.post(); }); });
    connect(actCancelarEmprego, &QAction::triggered, this, [this, emprego] { emprego([this] { cdsEmprego.cancel(); }); });
    connect(actExcluirEmprego, &QAction::triggered, this, [this, emprego] { emprego([this] { cdsEmprego.remove(); }); });
    // While a job is being edited, saving and cancelling are on and adding is off, so a second new
    // row can't begin on top of the first. Deleting needs only a row, in either state. With no
    // saved person shown, adding and deleting are both off.
    const auto botoesEmpregos = [this] {
        const bool aberto = cdsEmprego.isOpen() && pessoaAtual() > 0;
        const bool editando = cdsEmprego.isEditing();
        actNovoEmprego->setEnabled(aberto && !editando);
        actSalvarEmprego->setEnabled(editando);
        actCancelarEmprego->setEnabled(editando);
        actExcluirEmprego->setEnabled(aberto && !cdsEmprego.isEmpty());
    };
    connect(&cdsEmprego, &DataSet::stateChanged, this, botoesEmpregos);
    connect(&cdsEmprego, &DataSet::resetDone, this, botoesEmpregos);
    // Removing a row may not change the dataset's state, so the signal is listened to as well:
    // after the last job goes, the delete action has to switch off.
    connect(&cdsEmprego, &DataSet::rowRemoved, this, botoesEmpregos);
    botoesEmpregos();

    // The first function decides whether the page may be left, and here it agrees in every case.
    // The second runs after the change and loads what the new page shows.
    platform::ui::onUserTabChange(pgcDadosSec, [](int, int) { return true; }, [this](int) { pgcDadosSecChange(); });
}

// ---- header --------------------------------------------------------------------------------

void TfrmColaboradores::leCargosTravados()
{
    // Emptied before the query, so if reading fails with an exception, no locks from an earlier
    // read stay in force.
    m_cargoTravado.clear();
    // A person whose job change a salary adjustment recorded keeps the title it gave.
    m_cargoTravado = dadoscolaborador::CargosTravados(dm->sqlConnMSSQL(), dm->EmpresaID);
}

// A person still being inserted is not locked, whatever the list holds. The notice follows the
// lock alone: in occurrence mode the title is disabled as well, but without the notice unless the
// person really is locked.
void TfrmColaboradores::AtualizaTravaCargo()
{
    const bool travado = !bEstaInserindoPAI && m_cargoTravado.contains(pessoaAtual());
    // In occurrence mode the header stays disabled whatever the lock says.
    dblkTitulo->setEnabled(!travado && vColaboradorIDBusca <= 0);
    lblInfoCargo->setVisible(travado);
}

// Someone still being inserted gets "Sem Equipe" without a query, as there is no saved person to
// look up. A failed query is not caught here: callers have to handle the exception, as
// actEditarEquipeExecute does.
void TfrmColaboradores::AtualizaEquipes()
{
    const qint64 pessoa = pessoaAtual();
    if (pessoa <= 0 || !dm || cdsPadrao.state() == DataSet::State::Insert) {
        lblEquipe->setText(QStringLiteral("Sem Equipe"));
        return;
    }
    lblEquipe->setText(TextoEquipes(EquipesDaPessoa(dm->sqlConnMSSQL(), dm->EmpresaID, pessoa, OrdemEquipes::LiderPrimeiro)));
}

// The teams are read again on the click instead of being taken from the label, so the summary
// reflects the database at that moment. For an unsaved person the list stays empty and the message
// is still shown.
void TfrmColaboradores::lblEquipeClick()
{
    const qint64 pessoa = pessoaAtual();
    QList<EquipeDaPessoa> equipes;
    try {
        if (pessoa > 0 && dm && cdsPadrao.state() != DataSet::State::Insert)
            equipes = EquipesDaPessoa(dm->sqlConnMSSQL(), dm->EmpresaID, pessoa, OrdemEquipes::LiderPrimeiro);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::atencao(ResumoEquipes(equipes), this);
}

void TfrmColaboradores::actEditarEquipeExecute()
{
    try {
        // The header text is read again only when the teams form reports true; otherwise it stays
        // as it was.
        if (MostraFormularioDoComando(QStringLiteral("actEquipe"), this))
            AtualizaEquipes();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Looks the branch up by key in cdsFilial and copies its state and city to the labels. Rows are
// read by number, so the cursor of the branch list doesn't move. When the person has no branch, or
// the key isn't in the list, both texts remain empty and wipe what the previous person left.
void TfrmColaboradores::AtualizaFilial()
{
    const qint64 filial = cdsPadrao.isOpen() && !cdsPadrao.isEmpty() ? ChaveDe(cdsPadrao.value(QStringLiteral("EmpresaIDFilial"))) : 0;
    QString estado, cidade;
    if (filial > 0 && cdsFilial.isOpen()) {
        const int chave = cdsFilial.fieldIndex(QStringLiteral("EmpresaID"));
        for (int r = 0; r < cdsFilial.recordCount(); ++r) {
            if (ChaveDe(cdsFilial.value(r, chave)) != filial)
                continue;
            estado = cdsFilial.value(r, cdsFilial.fieldIndex(QStringLiteral("Estado"))).toString();
            cidade = cdsFilial.value(r, cdsFilial.fieldIndex(QStringLiteral("Cidade"))).toString();
            break;
        }
    }
    lblEstado->setText(estado);
    lblCidade->setText(cidade);
}

// Returning true consumes the click once it has been handled. Everything else goes on to the base
// class, which may be filtering events of its own.
bool TfrmColaboradores::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == lblEquipe && evento->type() == QEvent::MouseButtonRelease) {
        lblEquipeClick();
        return true;
    }
    if (objeto == imgFoto && evento->type() == QEvent::MouseButtonDblClick) {
        imgFotoDblClick();
        return true;
    }
    return TfrmCadSimples::eventFilter(objeto, evento);
}

// ---- photo -----------------------------------------------------------------------------------

void TfrmColaboradores::imgFotoDblClick()
{
    // The photo is stored through the person's row, so this needs an open, writable dataset with
    // someone in it. The chooser is tested too, as calling an empty std::function would throw.
    if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty() || cdsPadrao.readOnly() || !EscolheArquivoFoto)
        return;
    const QString arquivo = EscolheArquivoFoto();
    if (arquivo.isEmpty())
        return;
    try {
        CarregaFoto(arquivo);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Checks run from cheap to costly: size on disk, a bounded read, the dimensions in the header, the
// limits and last a full decode. Only then is the row touched. A photo over a limit gets a message
// and a plain return; an unreadable or invalid file throws, and imgFotoDblClick shows the error. A
// new check belongs before the edit begins.
void TfrmColaboradores::CarregaFoto(const QString& Arquivo)
{
    const QFileInfo info(Arquivo);
    if (info.size() > TamanhoMaximoFoto) {
        Mensagem::mostra(QStringLiteral("Atenção"),
                         QStringLiteral("Foto selecionada ultrapassou o limite do sistema.\rO Limite máximo é de 50KB por foto.\r\r"
                                        "Caso tenha dúvidas de como redimencionar ou converter sua foto entre em contato:\r\r"
                                        "-Telefone ")
                             + platform::sys::Settings::text(QLatin1String(platform::sys::keys::SupportTelephone)),
                         Icone::Informacao, this);
        return;
    }
    QFile arquivo(Arquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("Não foi possível ler a foto \"%1\".").arg(info.fileName()));
    // Read no further than the limit, whatever the file grew to since it was measured.
    const QByteArray jpeg = arquivo.read(TamanhoMaximoFoto + 1);
    // The pixels the header declares, before anything is decoded: a small file may ask
    // for a huge picture, decoded again by every screen and report that shows it.
    const QSize pixels = platform::ui::declaredImageSize(jpeg, "JPG");
    // One byte more than the limit was requested so that an excess can be seen: with a limit of N,
    // a file that grew yields N + 1 bytes and is refused, while one of exactly N passes.
    if (jpeg.size() > TamanhoMaximoFoto || !pixels.isValid())
        throw platform::Error(QStringLiteral("O arquivo \"%1\" não é uma foto JPEG.").arg(info.fileName()));
    if (!platform::ui::imageWithinLimits(jpeg, "JPG")) {
        Mensagem::atencao(QStringLiteral("Foto selecionada ultrapassou o limite do sistema.\r")
                              + platform::ui::imageTooLargeMessage(pixels),
                          this);
        return;
    }
    // A sound header can sit on damaged data, so the picture is decoded once as proof. The result
    // is thrown away: the field receives the file's own bytes, without a second compression.
    if (QImage::fromData(jpeg, "JPG").isNull())
        throw platform::Error(QStringLiteral("O arquivo \"%1\" não é uma foto JPEG.").arg(info.fileName()));
    // The photo is posted at once, together with anything already being edited on the row. On any
    // failure the edit is cancelled, so the rejected photo doesn't remain in the row, and the
    // exception goes on to the caller to be reported.
    try {
        if (!cdsPadrao.isEditing())
            cdsPadrao.edit();
        cdsPadrao.setValue(QStringLiteral("Foto"), jpeg);
        cdsPadrao.post();
    } catch (...) {
        cdsPadrao.cancel();
        throw;
    }
}

// ---- reject -----------------------------------------------------------------------------------

void TfrmColaboradores::AtualizaRejeitar()
{
    // These conditions need no trip to the server and come first, because this runs on every move
    // of the cursor. Only a person in the selection process, saved, writable and outside
    // occurrence mode goes on to the database question below.
    bool pode = vColaboradorIDBusca <= 0 && SituacaoSelecionada() == SituacaoColaborador::ProcessoSelecao && cdsPadrao.isOpen()
        && !cdsPadrao.isEmpty() && !bEstaInserindoPAI && pessoaAtual() > 0 && !cdsPadrao.readOnly();
    if (pode && dm) {
        try {
            pode = dadoscolaborador::PodeRejeitar(dm->sqlConnMSSQL(), dm->EmpresaID, pessoaAtual());
        } catch (const std::exception&) {
            pode = false;   // asked again on the next move; the action only stays off meanwhile
        }
    }
    actRejeitarColaborador->setEnabled(pode);
}

void TfrmColaboradores::actRejeitarColaboradorExecute()
{
    // The action may have been enabled some time ago, so the rule is asked again at the click; the
    // person may have ceased to qualify since.
    AtualizaRejeitar();
    if (!actRejeitarColaborador->isEnabled() || !TemConexaoServidor())
        return;
    const QString nome = cdsPadrao.value(QStringLiteral("Nome")).toString();
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja Recusar esse Colaborador ") + nome + QStringLiteral(" ?") + QStringLiteral("\r")
                                + QStringLiteral("Ao Recusar esse colaborador não será possível mais vizualizá-lo em seu quadro de colaboradores."),
                            this))
        return;
    try {
        CursorGuard ampulheta;
        dadoscolaborador::RejeitaColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, pessoaAtual(), dm->UsuarioID,
                                             dm->DataHoraServidor());
        // Reached only when the rejection went through. The person no longer belongs in the
        // current list, so the form goes back to it and loads it again; after an error the record
        // stays open as it was.
        pgcPadrao->setCurrentWidget(tabLista);
        rdg_SelecionadoClick();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// ---- delete -----------------------------------------------------------------------------------

void TfrmColaboradores::cdsPadraoBeforeDelete(DataSet& DataSet)
{
    // The order matters here. The refusals are checked first, then the base class has its say,
    // then other people's pending changes are sent, and only then is the person deleted. Any step
    // can stop the deletion by throwing, and up to the last one nothing of this person has been
    // removed.
    const qint64 pessoa = ChaveDe(DataSet.value(QStringLiteral("ColaboradorID")));
    if (pessoa <= 0)
        return;   // an insert is cancelled, not deleted
    // Each refusal has its own title and icon, but all end in Abort, which keeps the person in the
    // list. A new kind of refusal must be added to one of the two tests, or the deletion would go
    // ahead in spite of it.
    const RecusaExclusaoColaborador recusa = VerificaExclusaoColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, pessoa);
    if (recusa == RecusaExclusaoColaborador::Curriculo) {
        Mensagem::mostra(QStringLiteral("Atenção"), MensagemRecusaExclusao(recusa), Icone::Informacao, this);
        throw platform::Abort{};
    }
    if (recusa == RecusaExclusaoColaborador::AnalisePerfil || recusa == RecusaExclusaoColaborador::Periodos) {
        Mensagem::mostra(QStringLiteral("Aviso"), MensagemRecusaExclusao(recusa), Icone::Alerta, this);
        throw platform::Abort{};
    }
    TfrmCadSimples::cdsPadraoBeforeDelete(DataSet);
    // What is pending of other people reaches the database first; a refusal stops here.
    if (DataSet.hasPendingChanges() && !AplicaAlteracoes())
        throw platform::Abort{};
    CursorGuard ampulheta;
    // The person and his own rows go in one transaction; a refusal leaves him in the list.
    ExcluiColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, pessoa);
    // Both may still hold rows of the person just deleted. Closing them keeps those rows from
    // being shown or saved later; they are opened again for the next person when their page is
    // shown.
    cdsDocumento.close();
    cdsEmprego.close();
}

void TfrmColaboradores::cdsPadraoAfterDelete(DataSet& DataSet)
{
    // The database has deleted the row already: nothing is left to send.
    DataSet.mergeChangeLog();
    TfrmCadSimples::cdsPadraoAfterDelete(DataSet);
    // The dependants' list covers more than one person, so it may still hold those of the person
    // deleted and is read again. A failure here is only reported: the deletion is already done,
    // and the return to the list has to follow anyway.
    try {
        AbreDataSetEmpresa(cdsDependente);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    pgcPadrao->setCurrentWidget(tabLista);
    // Checking a button from code doesn't emit clicked, so the handler is called by hand to reload
    // the list. The button's id is the numeric value of the situation, and the two have to stay in
    // step.
    rdg_Selecionado->button(int(SituacaoColaborador::Contratados))->setChecked(true);
    rdg_SelecionadoClick();
}

// ---- pages -------------------------------------------------------------------------------------

void TfrmColaboradores::AtualizaDataCasamento()
{
    // The comparison is with the exact text "Casado", so changing that entry in the combo would
    // hide the date for everyone. Only visibility changes: a date already stored stays in the
    // record.
    const bool casado = ui->cmbEstadoCivil->currentText() == QStringLiteral("Casado");
    ui->lblDataEstadoCivil->setVisible(casado);
    ui->dbedtDataEstadoCivil->setVisible(casado);
}

// Brings the documents of the person shown, and does little when they are already there. With 42
// on screen and the parameter at 42, the rows aren't read again and an edit under way survives;
// only the enabled state is refreshed, as it also depends on whether an insert is in progress.
// Otherwise pending changes are sent first, and a refusal stops everything with the former rows
// still in place.
void TfrmColaboradores::AbreDocumento()
{
    const qint64 pessoa = pessoaAtual();
    if (cdsDocumento.isOpen() && cdsDocumento.param(QStringLiteral("ColaboradorID")).toLongLong() == std::max<qint64>(pessoa, -1)
        && pessoa > 0) {
        LiberaDocumentos();
        return;
    }
    // What is pending of the person shown before reaches the database first.
    if (!GravaEAplica(cdsDocumento))
        throw platform::Abort{};
    cdsDocumento.close();
    // Without a saved person the parameter becomes -1, a key meant to match nobody: the dataset is
    // open but empty, and the bound fields show blank.
    cdsDocumento.setParam(QStringLiteral("ColaboradorID"), pessoa > 0 ? pessoa : -1);
    AbreDataSetEmpresa(cdsDocumento);
    LiberaDocumentos();
}

void TfrmColaboradores::LiberaDocumentos()
{
    // A person not saved yet has no documents row to type into: the documents show greyed
    // instead of looking ready and dropping what is typed.
    const bool salva = !bEstaInserindoPAI && pessoaAtual() > 0;
    // Whole groups are switched, so a field added to one of them follows by itself. They are the
    // same three groups that F2 recognises as the documents.
    for (QWidget* documentos : {ui->gbIdentidade, ui->gbCTPS, ui->gbCNH})
        documentos->setEnabled(salva);
}

void TfrmColaboradores::AbreCidades()
{
    // The towns (thousands of them) are read when the page that shows them is first shown,
    // not with the list; each then shows the towns of its state.
    const bool comLinha = cdsPadrao.isOpen() && !cdsPadrao.isEmpty();
    // Works together with seguemEstados in ligaPaginas: that one skips closed lists, this one
    // skips open ones. So each list gets its first filter here and later changes there.
    const std::pair<DataSet*, qint64> cidades[] = {
        {&cdsCidadeNascimento, comLinha ? ChaveDe(cdsPadrao.value(QStringLiteral("EstadoID"))) : -1},
        {&cdsCidadeEndereco, comLinha ? ChaveDe(cdsPadrao.value(QStringLiteral("EnderecoEstadoID"))) : -1}};
    for (const auto& [lista, estado] : cidades) {
        if (lista->isOpen())
            continue;
        lista->open();
        // Noting the state here, under the same property seguemEstados reads, saves it from
        // filtering the list again for the state just applied.
        lista->setProperty("kvEstado", estado);
        filtraCidades(*lista, estado);
    }
}

// The list is opened once and then only filtered for each person, so after a change in the
// database it has to be reopened first; actExcluirDetalheExecute does just that before calling
// here.
void TfrmColaboradores::FiltraDependentes()
{
    if (!cdsDependente.isOpen())
        AbreDataSetEmpresa(cdsDependente);
    FiltraDetalhePorMestre(QStringLiteral("ColaboradorID"), cdsPadrao, cdsDependente);
}

// Sends pending jobs first, because closing the dataset would lose them; a refusal throws and
// leaves the rows as they are. Unlike AbreDocumento it makes no exception for the same person, so
// the jobs are read afresh each time the page is shown.
void TfrmColaboradores::AbreEmpregos()
{
    if (!GravaEAplica(cdsEmprego))
        throw platform::Abort{};
    const qint64 pessoa = pessoaAtual();
    cdsEmprego.close();
    cdsEmprego.setParam(QStringLiteral("ColaboradorID"), pessoa > 0 ? pessoa : -1);
    AbreDataSetEmpresa(cdsEmprego);
}

// Each inner page loads its data only when it is shown, so opening a person doesn't pay for pages
// nobody looks at. Pages not named here need no loading from this method. A refused save ends
// quietly, with the page changed but the former rows still in it.
void TfrmColaboradores::pgcDadosSecChange()
{
    try {
        QWidget* pagina = pgcDadosSec->currentWidget();
        if (pagina == tabOutros)
            AbreDocumento();
        else if (pagina == tabDependentes)
            FiltraDependentes();
        else if (pagina == tabEmpregos)
            AbreEmpregos();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Clears and posts in one go, so the change isn't left half made. If the row was already being
// edited, the post includes whatever else had been typed on it.
void TfrmColaboradores::limpaCampo(const QString& Campo, QLineEdit* Editor)
{
    try {
        if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty())
            return;
        if (!cdsPadrao.isEditing())
            cdsPadrao.edit();
        cdsPadrao.clearValue(Campo);
        cdsPadrao.post();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Reached after success and after a failure alike, so the user can type a new value straight
    // away. Only the exit for a missing row skips it.
    Editor->setFocus();
}

// Moves the value one step and leaves the row in edit, without posting: several clicks add up and
// are saved together with the rest of the record. An empty measure reads as 0, and the step starts
// from there.
void TfrmColaboradores::passoMedida(const QString& Campo, bool Sobe)
{
    try {
        if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty() || cdsPadrao.readOnly())
            return;
        if (!cdsPadrao.isEditing())
            cdsPadrao.edit();
        const double atual = cdsPadrao.value(Campo).toDouble();
        // Any column other than "Altura" is treated as a weight, so a third measure with buttons
        // would need its own case here.
        const double valor = Campo == QLatin1String("Altura") ? PassoAltura(atual, Sobe) : PassoPeso(atual, Sobe);
        cdsPadrao.setValue(Campo, valor);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::actExcluirDetalheExecute()
{
    if (!cdsDependente.isOpen() || cdsDependente.isEmpty())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir este registro?"), this))
        return;
    try {
        CursorGuard ampulheta;
        // The key is taken while the row is still current; reopening the list below may leave the
        // cursor elsewhere.
        const qint64 dependente = ChaveDe(cdsDependente.value(QStringLiteral("ColaboradorDependenteID")));
        // The dependant's benefits go with him, in one transaction.
        dadoscolaborador::ExcluiDependente(dm->sqlConnMSSQL(), dm->EmpresaID, pessoaAtual(), dependente);
        // The deletion went straight to the database, around this read-only dataset, so the row
        // would stay on screen until the list is read again. The filter follows, to keep the list
        // on the person shown.
        AbreDataSetEmpresa(cdsDependente);
        FiltraDependentes();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// The base class decides first, and its refusal is final. Documents come after it because they are
// a separate dataset that saving the person doesn't cover. First an edit under way is posted, then
// anything still waiting is sent; if either fails, the form stays open.
void TfrmColaboradores::FormCloseQuery(bool& CanClose)
{
    TfrmCadSimples::FormCloseQuery(CanClose);
    if (!CanClose)
        return;
    // The documents row: saved as the person is, a refusal keeps the form open.
    try {
        GravaSeEditando(cdsDocumento);
    } catch (const platform::Abort&) {
        CanClose = false;
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        CanClose = false;
        return;
    }
    // A row can be out of edit and still unsent, since a post refused by the database stays
    // pending. This gives it one more try before closing, and another refusal keeps the form open
    // so the user can correct the data.
    if (cdsDocumento.isOpen() && cdsDocumento.hasPendingChanges()) {
        CursorGuard ampulheta;
        defineTextoPainel(2, QStringLiteral("Salvando dados..."));
        if (!GravaEAplica(cdsDocumento))
            CanClose = false;
        // The status text is cleared on both outcomes; otherwise a form kept open would go on
        // saying that it is saving.
        defineTextoPainel(2, QString());
    }
}
