/*
 * Runs the employee register form: a list of people of one employment status, and detail pages for
 * the person chosen in it. The inherited `cdsPadrao` holds the people, and its calculated columns
 * read `m_ultimaCarteira` and `m_diretores`, two in-memory collections filled when `cdsCCA` and
 * `cdsU` open, so those two must be read before the list means anything. Choosing a status goes
 * through `rdg_SelecionadoClick`, which saves, rereads with `abreLista` and puts the filters back
 * with `edtFiltroChange`. Showing a person goes through `pgcPadraoChange` and then
 * `pgcDetalheChange`, which runs the loader registered in `m_carregaPagina` for the visible page.
 * `bEstaInserindoPAI` is true from the start of an insertion until it is saved or cancelled, and
 * several steps behave differently meanwhile.
 */
#include "ufrmColaboradores.h"

#include "ui_ufrmColaboradores.h"

#include "core/base/uJanela.h"
#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/empresa/ufrmSelectFilial.h"
#include "core/uCaixaMarcada.h"
#include "core/uConexao.h"
#include "core/colaborador/uOcorrencia.h"
#include "core/uPrincipal.h"
#include "core/uRegistro.h"
#include "core/uValores.h"
#include "core/udm.h"
#include "employees/registro/importacao/uAtualizacaoCarteira.h"
#include "uDadosColaborador.h"
#include "platform/ui/editors/EditorGrade.h"
#include "employees/ocorrencias/ufraOcorrenciasColaborador.h"
#include "employees/registro/importacao/ufrmAtualizarCarteiras.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"
#include "profiles/udmNexum.h"

#include <QAction>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mascara;
using platform::ui::Mensagem;

namespace {

// Access items this form reads by number besides its own levels.
constexpr int kItemCadastraFilial = 165;            // level 4 shows "Cadastrar/Gerenciar Filial"



// Draws the up arrow at 32 pixels and turns it clockwise by the given degrees, so a single glyph
// serves both navigation buttons: -90 makes it point left and 90 makes it point right.
QIcon setaIcone(qreal graus)
{
    const QPixmap seta = platform::ui::renderIcon({Glyph::ArrowUp, QColor(0x1e, 0x63, 0xb0)}, 32);
    return QIcon(seta.transformed(QTransform().rotate(graus)));
}

} // namespace

// The order of the steps matters: the design comes first, because the member pointers are taken
// from it; then the data sets get their names, connection and fields; then editors and signals are
// tied to them. The data sets take this form as their parent although they are also members, which
// the destructor has to allow for.
TfrmColaboradores::TfrmColaboradores(QWidget* owner)
    : TfrmCadSimples(owner), cdsCCA(this), cdsU(this), cdsFilial(this), cdsFiltroFilial(this),
      cdsHistoricoAPR(this), cdsOcorrencia(this), cdsDocumento(this), cdsDependente(this), cdsEmprego(this),
      cdsBanco(this), cdsCidadeNascimento(this), cdsCidadeEndereco(this), cdsAreaAtividade(this), cdsAC2(this), ui(std::make_unique<Ui::TfrmColaboradores>())
{
    auto* desenho = new QWidget;
    ui->setupUi(desenho);
    incorporaDesenho(desenho);
    setObjectName(QStringLiteral("frmColaboradores"));
    setWindowTitle(QStringLiteral("Gestão de Colaboradores"));
    // Maximised; restored, it keeps room for its tab rows where the screen has it.
    AbreMaximizado(this, QSize(1200, 640));

    rdg_Selecionado = ui->rdg_Selecionado;
    // The button ids are the numeric values of `SituacaoColaborador`, so `SituacaoSelecionada` can
    // cast the checked id straight back to the enum. A new status needs its id set here too.
    rdg_Selecionado->setId(ui->rdnContratados, int(SituacaoColaborador::Contratados));
    rdg_Selecionado->setId(ui->rdnDemitidos, int(SituacaoColaborador::Demitidos));
    rdg_Selecionado->setId(ui->rdnProcessoSelecao, int(SituacaoColaborador::ProcessoSelecao));
    cbFilial = ui->cbFilial;
    dblkSelecionaFilial = ui->dblkSelecionaFilial;
    edtNome = ui->edtNome;
    dbedtApelido = ui->dbedtApelido;
    cmbTipo = ui->cmbTipo;
    dblkTitulo = ui->dblkTitulo;
    dblkFilial = ui->dblkFilial;
    pgcDetalhe = ui->pgcDetalhe;
    tabDados = ui->tabDados;
    tabDadosSec = ui->tabDadosSec;
    tabOcorrencia = ui->tabOcorrencia;
    pgcDadosSec = ui->pgcDadosSec;
    tabOutros = ui->tabOutros;
    tabDependentes = ui->tabDependentes;
    tabEmpregos = ui->tabEmpregos;
    tabOcupacao = ui->tabOcupacao;
    pgcOcupacao = ui->pgcOcupacao;
    tabAreaAtividade = ui->tabAreaAtividade;
    tabAtividade = ui->tabAtividade;
    grdAreaAtividade = ui->grdAreaAtividade;
    grdAtividade = ui->grdAtividade;
    lblInfoCargo = ui->lblInfoCargo;
    lblEquipe = ui->lblEquipe;
    lblEstado = ui->lblEstado;
    lblCidade = ui->lblCidade;
    imgFoto = ui->imgFoto;
    grdDependentes = ui->grdDependentes;
    grdEmpregos = ui->grdEmpregos;
    actProximo = ui->actProximo;
    actVoltar = ui->actVoltar;
    actCadastraFilial = ui->actCadastraFilial;
    actRejeitarColaborador = ui->actRejeitarColaborador;
    actAtualizaCarteiras = ui->actAtualizaCarteiras;
    actEditarEquipe = ui->actEditarEquipe;
    actOutrosDados = ui->actOutrosDados;
    actNovoDetalhe = ui->actNovoDetalhe;
    actEditarDetalhe = ui->actEditarDetalhe;
    actExcluirDetalhe = ui->actExcluirDetalhe;
    actNovoEmprego = ui->actNovoEmprego;
    actSalvarEmprego = ui->actSalvarEmprego;
    actCancelarEmprego = ui->actCancelarEmprego;
    actExcluirEmprego = ui->actExcluirEmprego;
    actTamanhoUniforme = ui->actTamanhoUniforme;
    actNovaAreaAtividade = ui->actNovaAreaAtividade;
    actExportarAreaAtividade = ui->actExportarAreaAtividade;
    actNovaAtividade = ui->actNovaAtividade;

    // The form's own data sets that get an object name and the connection here. `cdsPadrao` is not
    // among them, as it comes from the base class.
    const std::pair<DataSet*, const char*> conjuntos[] = {
        {&cdsCCA, "cdsCCA"}, {&cdsU, "cdsU"}, {&cdsFilial, "cdsFilial"}, {&cdsFiltroFilial, "cdsFiltroFilial"},
        {&cdsHistoricoAPR, "cdsHistoricoAPR"}, {&cdsOcorrencia, "cdsOcorrencia"}, {&cdsDocumento, "cdsDocumento"},
        {&cdsDependente, "cdsDependente"}, {&cdsEmprego, "cdsEmprego"}, {&cdsBanco, "cdsBanco"},
        {&cdsCidadeNascimento, "cdsCidadeNascimento"}, {&cdsCidadeEndereco, "cdsCidadeEndereco"},
        {&cdsAreaAtividade, "cdsAreaAtividade"}, {&cdsAC2, "cdsAC2"}};
    for (const auto& [ds, nome] : conjuntos) {
        ds->setObjectName(QString::fromLatin1(nome));
        // Without the data module the sets stay unconnected, but the form can still be built; the
        // title lookup further down is skipped for the same reason.
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
    }
    declaraCampos();
    declaraDetalhes();
    declaraOcupacoes();
    declaraFinanceiro();
    preparaLista();

    actVoltar->setIcon(setaIcone(-90));
    actProximo->setIcon(setaIcone(90));
    PreparaBotaoBarra(ui->spdAnterior, actVoltar);
    PreparaBotaoBarra(ui->spdProximo, actProximo);
    platform::ui::showAction(ui->btnCadastraFilial, actCadastraFilial);
    ui->btnCadastraFilial->setAutoRaise(true);
    actCadastraFilial->setIcon(platform::ui::makeIcon({Glyph::Building, QColor(0x2f, 0x6d, 0xb5), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    // It opens the branch register, which its own subsystem registers.
    const FormularioRegistrado* filiais = FormularioDoComando(QStringLiteral("actEmpresaFilial"));
    // The button is enabled only when a form with a factory is registered for the command.
    // `actCadastraFilialExecute` repeats the test before it calls the factory.
    actCadastraFilial->setEnabled(filiais && filiais->fabrica);
    // The branch picker hands the chosen branch back through IColaboradores.
    auto* actSelectFilial = new QAction(QStringLiteral("Selecionar Filial"), this);
    actSelectFilial->setObjectName(QStringLiteral("actSelectFilial"));
    actSelectFilial->setToolTip(QStringLiteral("Selecione a filial onde o colaborador selecionado trabalha."));
    actSelectFilial->setIcon(platform::ui::makeIcon({Glyph::Building, QColor(0x2f, 0x6d, 0xb5), Glyph::Search, QColor(0x2f, 0x6d, 0xb5)}));
    auto* btnSelectFilial = new QToolButton(ui->pnlCabecalho);
    btnSelectFilial->setObjectName(QStringLiteral("btnSelectFilial"));
    btnSelectFilial->setAutoRaise(true);
    platform::ui::showAction(btnSelectFilial, actSelectFilial);
    ui->layCabecalho->addWidget(btnSelectFilial, 1, 7);
    connect(actSelectFilial, &QAction::triggered, this, [this] { SelecionaFilialColaborador(this, *this); });

    // One binder ties the header and main data editors to the current row of `cdsPadrao`. The
    // branch combo stores the `EmpresaID` of the chosen `cdsFilial` row in `EmpresaIDFilial` while
    // showing its `NomeFantasia`.
    m_campos = new platform::ui::FieldBinder(cdsPadrao, this);
    m_campos->bindLineEdit(edtNome, QStringLiteral("Nome"));
    m_campos->bindLineEdit(dbedtApelido, QStringLiteral("Apelido"));
    m_campos->bindComboBox(cmbTipo, QStringLiteral("Tipo"));
    if (dm)
        m_campos->bindLookupComboBox(dblkTitulo, QStringLiteral("TituloID"), dm->cdsTitulo, QStringLiteral("TituloID"),
                                     QStringLiteral("Titulo"));
    m_campos->bindLookupComboBox(dblkFilial, QStringLiteral("EmpresaIDFilial"), cdsFilial, QStringLiteral("EmpresaID"),
                                 QStringLiteral("NomeFantasia"));
    m_campos->bindLineEdit(ui->dbedtTelefone, QStringLiteral("Telefone"), Mascara::Telefone);
    m_campos->bindLineEdit(ui->dbedtEmail, QStringLiteral("Email"));
    m_campos->bindLineEdit(ui->dbedtCelular, QStringLiteral("Celular"), Mascara::Telefone);
    m_campos->bindLineEdit(ui->dbedtCelularAlternativo, QStringLiteral("CelularAlternativo"), Mascara::Telefone);
    m_campos->bindLineEdit(ui->dbedtEmailPessoal, QStringLiteral("EmailPessoal"));
    m_campos->bindLineEdit(ui->dbedtDataNascimento, QStringLiteral("DataNascimento"), Mascara::Data);
    m_campos->bindLineEdit(ui->dbedtNacionalidade, QStringLiteral("Nacionalidade"));
    m_campos->bindComboBox(ui->cmbSexo, QStringLiteral("Sexo"));
    ligaCabecalho();
    ligaPaginas();
    ligaOcupacoes();
    ligaFinanceiro();
    // Three signals lead to the same routine so that the two date labels follow a move to another
    // person, a change in the row itself and a reread of the whole set.
    connect(&cdsPadrao, &DataSet::currentChanged, this, &TfrmColaboradores::mostraDatasCabecalho);
    connect(&cdsPadrao, &DataSet::rowChanged, this, &TfrmColaboradores::mostraDatasCabecalho);
    connect(&cdsPadrao, &DataSet::resetDone, this, &TfrmColaboradores::mostraDatasCabecalho);

    // `idClicked` answers the user's click and not `setChecked`, so code that checks one of these
    // buttons must call `rdg_SelecionadoClick` itself, as `cdsPadraoBeforeInsert` and
    // `cdsPadraoAfterCancel` do.
    connect(rdg_Selecionado, &QButtonGroup::idClicked, this, [this] { rdg_SelecionadoClick(); });
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { edtFiltroChange(); });
    connect(rdnFiltrar, &QRadioButton::clicked, this, [this] { edtFiltroChange(); });
    connect(cbFilial, &QCheckBox::toggled, this, [this](bool marcado) {
        dblkSelecionaFilial->setEnabled(marcado);
        edtFiltroChange();
    });
    // While the check box is off the combo has no say in the filter, so a change of index is
    // ignored; ticking the box later applies whatever branch is then selected.
    connect(dblkSelecionaFilial, &QComboBox::currentIndexChanged, this, [this] {
        if (cbFilial->isChecked())
            edtFiltroChange();
    });
    connect(actProximo, &QAction::triggered, this, [this] { actProximoExecute(); });
    connect(actVoltar, &QAction::triggered, this, [this] { actVoltarExecute(); });
    connect(actCadastraFilial, &QAction::triggered, this, [this] { actCadastraFilialExecute(); });
    PreparaBotaoBarra(ui->spdAtualizaCarteiras, actAtualizaCarteiras);
    actAtualizaCarteiras->setIcon(platform::ui::makeIcon({Glyph::Card, QColor(0x2f, 0x6d, 0xb5), Glyph::Refresh, QColor(0x2e, 0x7d, 0x32)}));
    connect(actAtualizaCarteiras, &QAction::triggered, this, [this] { actAtualizaCarteirasExecute(); });
    // The employment-period commands (ufrmColaboradoresAdmissao.cpp).
    ligaAdmissao();

    // Leaving the list asks for a person to show and no edit in progress; changing detail
    // pages asks for the person's name.
    platform::ui::onUserTabChange(
        pgcPadrao,
        [this](int de, int) {
            // The conditions hold only for leaving the list page; going back to it from another
            // page passes at once. An empty list would leave the detail pages with nobody to show.
            return pgcPadrao->widget(de) != tabLista
                || (TemConexaoInternet() && cdsPadrao.isOpen() && !cdsPadrao.isEmpty() && !cdsPadrao.isEditing());
        },
        [this](int) { pgcPadraoChange(); });
    platform::ui::onUserTabChange(
        pgcDetalhe,
        [this](int, int) {
            // A person still without a name, such as one just being inserted, keeps the user on
            // the current page. A name made only of spaces counts as missing.
            return cdsPadrao.isOpen() && !cdsPadrao.isEmpty()
                && !cdsPadrao.value(QStringLiteral("Nome")).toString().trimmed().isEmpty();
        },
        [this](int) { pgcDetalheChange(); });

    // What each page loads when shown; the other pages register theirs as they arrive.
    // The occurrences of the person shown (ufraOcorrenciasColaborador.h).
    fraOcorrencias = new TfraOcorrenciasColaborador(
        cdsOcorrencia,
        [this] {
            pgcPadrao->setCurrentWidget(tabDetalhe);
            pgcDetalhe->setCurrentWidget(tabOcorrencia);
        },
        tabOcorrencia);
    ui->layOcorrencia->addWidget(fraOcorrencias);
    // `m_carregaPagina` maps a page to the routine that reads its data, and `pgcDetalheChange`
    // looks up the visible page in it. A page is therefore read when it is shown, not for each
    // person passed in the list.
    m_carregaPagina.insert(tabOcorrencia, [this] { fraOcorrencias->Abre(pessoaAtual()); });
    m_carregaPagina.insert(tabDados, [this] {
        AtualizaDataCasamento();
        AbreCidades();
        AbreDocumento();
    });
    m_carregaPagina.insert(tabDadosSec, [this] { pgcDadosSecChange(); });
    // Entering the occupation page starts again at the activity areas, so the inner tab used for
    // the previous person does not decide what is read first.
    m_carregaPagina.insert(tabOcupacao, [this] {
        pgcOcupacao->setCurrentWidget(tabAreaAtividade);
        pgcOcupacaoChange();
    });
    m_carregaPagina.insert(tabGestaoCusto, [this] { pgcGestaoCustoChange(); });
    ligaAnalises();
    ligaCHA();
    ligaExclusoesOcupacoes();
    ligaCursosELocais();
    ligaCriterios();

    // Comes last, when the fields, bindings, signals and page loaders set up above are in place.
    cria();
}

TfrmColaboradores::~TfrmColaboradores()
{
    hide();
    // The data sets are members as well as children of this form. Deleting them here would destroy
    // them a second time when the members go, so each one is listed as an exception. The remaining
    // children are deleted now, while the data sets they may point to still exist. A new member
    // data set with this form as parent must join the list.
    platform::ui::deleteChildrenExcept(
        this, {&cdsPadrao, &cdsCCA, &cdsU, &cdsFilial, &cdsFiltroFilial, &cdsHistoricoAPR, &cdsOcorrencia, &cdsDocumento,
               &cdsDependente, &cdsEmprego, &cdsBanco, &cdsCidadeNascimento, &cdsCidadeEndereco, &cdsAreaAtividade, &cdsAC2,
               &cdsCAR, &cdsCB, &cdsCR, &cdsFerias, &cdsFeriasGozo, &cdsFolhaPagamento});
}

// Sets up `cdsPadrao` and the data sets the list and header lean on: typed fields, SQL text and
// the `afterOpen` handlers that copy rows into memory. Nothing is read from the database here;
// `FormCreate` opens the sets.
void TfrmColaboradores::declaraCampos()
{
    const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } campos[] = {
        {"ColaboradorID", FieldType::Integer, 0},   {"EmpresaID", FieldType::Integer, 0},
        {"Nome", FieldType::String, 250},           {"Apelido", FieldType::String, 250},
        {"Tipo", FieldType::String, 120},           {"Email", FieldType::String, 120},
        {"Telefone", FieldType::String, 30},        {"Celular", FieldType::String, 30},
        {"CelularAlternativo", FieldType::String, 30}, {"EmailPessoal", FieldType::String, 120},
        {"TituloID", FieldType::Integer, 0},        {"EmpresaIDFilial", FieldType::Integer, 0},
        {"DataNascimento", FieldType::Date, 0},     {"Nacionalidade", FieldType::String, 150},
        {"Sexo", FieldType::String, 50},            {"DataEstadoCivil", FieldType::Date, 0},
        {"Deficiente", FieldType::Boolean, 0},      {"Rejeitado", FieldType::Boolean, 0},
        {"CVAprPublicado", FieldType::Boolean, 0},  {"ProcessoSelecao", FieldType::Boolean, 0},
        {"SalarioVale", FieldType::Boolean, 0},     {"CriadoEm", FieldType::DateTime, 0},
        {"AtualizadoEm", FieldType::DateTime, 0},   {"DataRejeitado", FieldType::DateTime, 0},
        {"DataHora", FieldType::DateTime, 0},       {"UltimoEnvio", FieldType::DateTime, 0},
        {"CargaHorariaInicio", FieldType::Time, 0}, {"CargaHorariaFim", FieldType::Time, 0},
        {"CargaHorariaInterInicio", FieldType::Time, 0}, {"CargaHorariaInterFim", FieldType::Time, 0},
    };
    for (const auto& c : campos)
        cdsPadrao.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    // Changes to the list are written to the table `Colaborador`, with `ColaboradorID` as the key
    // that identifies the row.
    cdsPadrao.setUpdateTable(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"));

    // The calculated fields look the person up in collections already in memory, so drawing a row
    // costs no query. They show what was true when `cdsU` and `cdsCCA` were last opened.
    cdsPadrao.addCalculatedField(QStringLiteral("calcDiretor"), FieldType::Boolean, [this](const Record& r) -> QVariant {
        return m_diretores.contains(ChaveDe(r.value(QStringLiteral("ColaboradorID"))));
    });
    cdsPadrao.addCalculatedField(QStringLiteral("calcCarteiraAtualizada"), FieldType::Boolean, [this](const Record& r) -> QVariant {
        return m_ultimaCarteira.contains(ChaveDe(r.value(QStringLiteral("ColaboradorID"))));
    });
    // A person without an entry shows " - "; otherwise the stored value becomes a date text here,
    // on request. The declared size of 15 leaves room for either form.
    cdsPadrao.addCalculatedField(QStringLiteral("calcDataAtualizacaoCarteira"), FieldType::String, [this](const Record& r) -> QVariant {
        const auto it = m_ultimaCarteira.constFind(ChaveDe(r.value(QStringLiteral("ColaboradorID"))));
        return it == m_ultimaCarteira.constEnd() ? QStringLiteral(" - ")
                                                 : DataParaTexto(platform::db::Database::toDate(*it));
    }).size = 15;
    // Both pictures are static and so drawn once, on first use, then shared by the rows. A person
    // has the ticked box exactly when `m_ultimaCarteira` has an entry for him, whatever the date
    // in it.
    cdsPadrao.addCalculatedField(QStringLiteral("OK"), FieldType::Blob, [this](const Record& r) -> QVariant {
        static const QByteArray vazia = CaixaMarcada(false);
        static const QByteArray marcada = CaixaMarcada(true);
        return m_ultimaCarteira.contains(ChaveDe(r.value(QStringLiteral("ColaboradorID")))) ? marcada : vazia;
    });
    // The branch name in the list is found in `cdsFilial` by matching `EmpresaIDFilial` with its
    // `EmpresaID`, so that set has to be open for the column to have text.
    cdsPadrao.addLookupField(QStringLiteral("lkFilial"), QStringLiteral("EmpresaIDFilial"), cdsFilial,
                             QStringLiteral("EmpresaID"), QStringLiteral("NomeFantasia"));

    // The latest work-card update of each person of the session company: what the list shows.
    cdsCCA.setCommandText(SqlUltimasAtualizacoesCarteira());
    cdsCCA.setReadOnly(true);
    cdsCCA.afterOpen = [this](DataSet& ds) {
        // Kept as read; only the rows on screen turn it into a date.
        m_ultimaCarteira.clear();
        // The field positions are looked up once before the loop instead of by name on each row.
        // If a person came in two rows, the later one would replace the earlier.
        const int pessoa = ds.fieldIndex(QStringLiteral("ColaboradorID"));
        const int data = ds.fieldIndex(QStringLiteral("DataAtualizacao"));
        for (int r = 0; r < ds.recordCount(); ++r)
            m_ultimaCarteira.insert(ChaveDe(ds.value(r, pessoa)), ds.value(r, data));
    };

    cdsU.setCommandText(dadoscolaborador::SqlUsuariosDiretores());
    cdsU.addField(QStringLiteral("Diretor"), FieldType::Boolean);
    cdsU.setReadOnly(true);
    // Works out two separate things from one reading: which people are directors, for the
    // `calcDiretor` column, and whether the session's own user is one, in `SouDiretor`. Both are
    // reset first, so a reread also drops those who no longer are.
    cdsU.afterOpen = [this](DataSet& ds) {
        m_diretores.clear();
        SouDiretor = false;
        const int usuario = ds.fieldIndex(QStringLiteral("UsuarioID"));
        const int pessoa = ds.fieldIndex(QStringLiteral("ColaboradorID"));
        const int diretor = ds.fieldIndex(QStringLiteral("Diretor"));
        for (int r = 0; r < ds.recordCount(); ++r) {
            if (!ds.value(r, diretor).toBool())
                continue;
            // A director user may have no person tied to him. He is then left out of
            // `m_diretores`, since a key of zero or less would match nobody, but the next test can
            // still set `SouDiretor`.
            if (ChaveDe(ds.value(r, pessoa)) > 0)
                m_diretores.insert(ChaveDe(ds.value(r, pessoa)));
            if (dm && ChaveDe(ds.value(r, usuario)) == dm->UsuarioID)
                SouDiretor = true;
        }
    };

    cdsFilial.setCommandText(dadoscolaborador::SqlFiliais());
    cdsFilial.setReadOnly(true);
    // Lists people read: in Portuguese order, whatever order the database answers in.
    cdsFilial.sortBy(QStringLiteral("NomeFantasia"));

    cdsFiltroFilial.setCommandText(dadoscolaborador::SqlFiltroFiliais());
    cdsFiltroFilial.sortBy(QStringLiteral("NomeFantasia"));
    // The branch whose key equals the session company gets " (Matriz)" and the others " (Filial)".
    // With session company 7, the row with `EmpresaID` 7 is the head office and the row with 9 a
    // branch.
    cdsFiltroFilial.addCalculatedField(QStringLiteral("Nome"), FieldType::String, [](const Record& r) -> QVariant {
        const bool matriz = dm && ChaveDe(r.value(QStringLiteral("EmpresaID"))) == dm->EmpresaID;
        return r.value(QStringLiteral("NomeFantasia")).toString()
            + (matriz ? QStringLiteral(" (Matriz)") : QStringLiteral(" (Filial)"));
    });
    cdsFiltroFilial.setReadOnly(true);
    cdsFiltroFilial.afterOpen = [this](DataSet& ds) {
        // Clearing and refilling the combo changes its index, which would set off
        // `edtFiltroChange` halfway through. The signals stay blocked until the handler returns,
        // so a caller that wants the new selection applied must run the filter itself.
        const QSignalBlocker quieto(dblkSelecionaFilial);
        dblkSelecionaFilial->clear();
        const int nome = ds.fieldIndex(QStringLiteral("Nome"));
        const int empresa = ds.fieldIndex(QStringLiteral("EmpresaID"));
        for (int r = 0; r < ds.recordCount(); ++r)
            dblkSelecionaFilial->addItem(ds.value(r, nome).toString(), ds.value(r, empresa));
        // The first branch becomes the selection after a reread, even if another one was chosen
        // before; with no branch the index is -1, which `edtFiltroChange` takes as no branch
        // filter.
        dblkSelecionaFilial->setCurrentIndex(ds.isEmpty() ? -1 : 0);
    };

    // With the analyst's name (Nome).
    cdsHistoricoAPR.setCommandText(dadoscolaborador::SqlAnalisesPerfil());
    cdsHistoricoAPR.addField(QStringLiteral("RealizadoEm"), FieldType::DateTime);
    AdicionaLeiturasAnalise(cdsHistoricoAPR, VarianteLeitura::Ficha);
    cdsHistoricoAPR.setReadOnly(true);

    // Starts with the variant that is not limited to one user; `FormShow` sets the text again once
    // the user's access level is known.
    cdsOcorrencia.setCommandText(dadoscolaborador::SqlOcorrencias(false));
}

void TfrmColaboradores::preparaLista()
{
    platform::ui::DataSetModel* modelo = DBGrid1->dataSetModel();
    // The order here fixes the column positions, and the widths below are matched to it by
    // position: a column added or moved here needs the same change in that array.
    modelo->setColumns({QStringLiteral("OK"), QStringLiteral("Nome"), QStringLiteral("Apelido"), QStringLiteral("Email"),
                        QStringLiteral("Telefone"), QStringLiteral("Celular"), QStringLiteral("CelularAlternativo"),
                        QStringLiteral("Tipo"), QStringLiteral("lkFilial"), QStringLiteral("calcDataAtualizacaoCarteira")});
    modelo->setColumnTitle(QStringLiteral("OK"), QStringLiteral("Carteira Atualizada"));
    modelo->setColumnTitle(QStringLiteral("Telefone"), QStringLiteral("Telefone Residencial"));
    modelo->setColumnTitle(QStringLiteral("CelularAlternativo"), QStringLiteral("Celular Alternativo"));
    modelo->setColumnTitle(QStringLiteral("lkFilial"), QStringLiteral("Filial"));
    modelo->setColumnTitle(QStringLiteral("calcDataAtualizacaoCarteira"), QStringLiteral("Data de Atualização da Carteira"));
    modelo->setPictureColumn(QStringLiteral("OK"), 16);
    // Starting widths that fit the titles: measuring every row of a long list would cost
    // more than reading it.
    const int larguras[] = {0, 240, 110, 200, 0, 120, 0, 100, 160, 0};
    const QFontMetrics letras(DBGrid1->horizontalHeader()->font());
    // Each width is the larger of the listed one and the title plus 16 pixels. A listed 0, as for
    // `Telefone`, leaves the title to decide; for `Nome`, 240 holds unless the title in the
    // current font needs more than 224.
    for (int c = 0; c < int(std::size(larguras)); ++c)
        DBGrid1->setColumnWidth(c, std::max(larguras[c], letras.horizontalAdvance(modelo->headerData(c, Qt::Horizontal).toString()) + 16));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
}

SituacaoColaborador TfrmColaboradores::SituacaoSelecionada() const
{
    const int id = rdg_Selecionado->checkedId();
    // `checkedId` gives -1 when no button is checked, and that case counts as hired people.
    return id < 0 ? SituacaoColaborador::Contratados : SituacaoColaborador(id);
}

// Rereads the list for the selected status and leaves it unfiltered. It lets exceptions out, so
// the callers show them, and `edtFiltroChange` has to follow wherever the filter boxes may hold
// something.
void TfrmColaboradores::abreLista()
{
    CursorGuard ampulheta;
    // Read without filters: the total counts the status list; the filters come back after.
    cdsPadrao.close();
    cdsPadrao.clearFilter();
    // Has to be cleared together with the filters. `edtFiltroChange` compares against this memory,
    // so an old value left here would make it skip a filter that is no longer set.
    m_filtro = {};
    cdsPadrao.setCommandText(SqlColaboradoresPorSituacao(SituacaoSelecionada()));
    cdsPadrao.sortBy(QStringLiteral("Nome")); // Portuguese order, whatever order the database answers in
    AbreDataSetEmpresa(cdsPadrao);
    MostraTotalRegistros(cdsPadrao.recordCount());
    // Later counts (after a save) ask the database for the same status.
    sSQLTotRegistro = SqlTotalPorSituacao(SituacaoSelecionada());
}

// Searches the access rows for the item and gives its level, or -1 when it has no row. `dm` must
// exist and `cdsControleAcesso` must be open, which in this form means between its opening and
// closing in `FormShow`.
int TfrmColaboradores::nivelAcesso(int ItemID) const
{
    DataSet& acessos = dm->cdsControleAcesso;
    const int item = acessos.fieldIndex(QStringLiteral("ItemID"));
    const int nivel = acessos.fieldIndex(QStringLiteral("NivelAcesso"));
    for (int r = 0; r < acessos.recordCount(); ++r)
        if (acessos.value(r, item).toInt() == ItemID)
            return acessos.value(r, nivel).toInt();
    return -1;
}

void TfrmColaboradores::mostraDatasCabecalho()
{
    // Without a row the labels are emptied, so the dates of the previous person do not remain on
    // screen.
    const bool comLinha = cdsPadrao.isOpen() && !cdsPadrao.isEmpty();
    ui->lblCriadoEm->setText(comLinha ? cdsPadrao.displayText(QStringLiteral("CriadoEm")) : QString());
    ui->lblAtualizadoEm->setText(comLinha ? cdsPadrao.displayText(QStringLiteral("AtualizadoEm")) : QString());
}

// ---- lifecycle -----------------------------------------------------------------------------

void TfrmColaboradores::FormCreate()
{
    // The total counts what the list of the chosen status shows: the list gives it when it
    // is read (abreLista), so the base has no count query to run yet.
    sSQLTotRegistro.clear();
    TfrmCadSimples::FormCreate();
    CursorGuard ampulheta;
    try {
        // The work cards, users and branches are read before `abreLista`, because the calculated
        // and lookup columns of the list take their values from them. An error in any of these
        // steps skips the rest and is shown to the user.
        AbreDataSetEmpresa(cdsCCA);
        AbreDataSetEmpresa(cdsU);
        AbreDataSetEmpresa(cdsFilial);
        AbreDataSetEmpresa(cdsFiltroFilial);
        AbreDataSetEmpresa(cdsDependente);
        // The banks and towns are read by the pages that show them (AbreCidades, pgcGestaoCustoChange).
        leCargosTravados();
        // -1 means the ordinary mode with the whole list. `AbreModoOcorrencia` puts a person's key
        // here afterwards, and `FormShow` reads it.
        vColaboradorIDBusca = -1;
        pgcPadrao->setCurrentWidget(tabLista);
        abreLista();
        pgcDetalhe->setCurrentIndex(0);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::showEvent(QShowEvent* event)
{
    TfrmCadSimples::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps the access rules and occurrences from being read again each
    // time.
    if (!event->spontaneous())
        FormShow();
}

// Applies what depends on the user's access group. It runs at each show made by the program, so it
// also comes after `AbreModoOcorrencia` when that was called on a form not yet shown.
void TfrmColaboradores::FormShow()
{
    if (!dm)
        return;
    CursorGuard ampulheta;
    try {
        AplicaAcessoFormulario(this);
        // The access rows are opened only if they are not open yet and are closed again below;
        // both calls to `nivelAcesso` have to stay between those two points.
        if (!dm->cdsControleAcesso.isOpen())
            AbreComParametroInteiro(QStringLiteral("GrupoAcessoID"), dm->GrupoAcessoID, dm->cdsControleAcesso);
        // The level must be exactly 4, so an item without a row (-1) hides the command. In the
        // occurrence mode, where the searched key is above zero, it stays hidden at any level.
        actCadastraFilial->setVisible(vColaboradorIDBusca <= 0 && nivelAcesso(kItemCadastraFilial) == 4);
        // Without the right to see everybody's occurrences, each user sees the ones he recorded.
        const bool soDoUsuario = nivelAcesso(kItemOcorrenciasTodosUsuarios) <= 0;
        // Remembered before closing, because the command text is replaced while the set is closed.
        // Only a set that had already been read is read again; otherwise the occurrence page does
        // it when first shown.
        const bool lidas = cdsOcorrencia.isOpen();
        cdsOcorrencia.close();
        cdsOcorrencia.setCommandText(dadoscolaborador::SqlOcorrencias(soDoUsuario));
        cdsOcorrencia.setParam(QStringLiteral("UsuarioID"), dm->UsuarioID);
        dm->cdsControleAcesso.close();
        // Read before the window showed (the occurrence mode): read again under the rule.
        if (lidas)
            fraOcorrencias->Abre(pessoaAtual());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::FormClose(AcaoFechar& Action)
{
    TfrmCadSimples::FormClose(Action);
    try {
        // The grid's cell editor is closed before its data set is saved, so that the save comes
        // after the editing has ended. An `Abort` from these steps ends the saving without another
        // message.
        FechaEditorGrade(fraOcorrencias->grdOcorrencia, true);
        GravaSeEditando(cdsOcorrencia);
        GravaEAplica(cdsEmprego);
        GravaCursosELocais();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Stands outside the `try`, so the main window refreshes its employee figures even when one of
    // the saves above failed.
    if (janelaPrincipal) {
        CursorGuard ampulheta;
        janelaPrincipal->AtualizarInformacoesColaboradores();
    }
}

// ---- the list --------------------------------------------------------------------------------

void TfrmColaboradores::rdg_SelecionadoClick()
{
    // What is pending reaches the database before the list is read again.
    if (!GravaEAplica(cdsPadrao))
        return;
    // If the reading fails the list may stay closed; the filter step that follows then returns at
    // once.
    try {
        abreLista();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // `abreLista` removed the filters, so what the user has typed and the ticked branch are
    // applied again to the new rows.
    edtFiltroChange();
}

void TfrmColaboradores::edtFiltroChange()
{
    if (!cdsPadrao.isOpen())
        return;
    try {
        const QString texto = edtFiltro->text().trimmed();
        const bool filtrar = rdnFiltrar->isChecked();
        // Each filter is set again only when it changes: every setting redraws the list.
        const qint64 filial = cbFilial->isChecked() && dblkSelecionaFilial->currentIndex() >= 0
            ? dblkSelecionaFilial->currentData().toLongLong()
            : 0;
        // With branch 12 chosen and 0 remembered, the filter is set and 12 is stored; typing a
        // name afterwards finds 12 equal to 12 and leaves the branch filter alone. Unticking the
        // box gives 0, which removes it.
        if (filial != m_filtro.filial) {
            // The field position is found once and captured by the filter, which runs for each row
            // and would otherwise search by name each time.
            const int campo = cdsPadrao.fieldIndex(QStringLiteral("EmpresaIDFilial"));
            if (filial > 0)
                cdsPadrao.setFilter([campo, filial](const Record& r) { return ChaveDe(r.value(campo)) == filial; });
            else
                cdsPadrao.setFilter(nullptr);
            m_filtro.filial = filial;
        }
        // In locate mode the name filter gets an empty text, so switching from filtering to
        // locating brings the hidden rows back before the search below.
        const QString nome = filtrar ? texto : QString();
        if (nome != m_filtro.nome) {
            cdsPadrao.setTextFilter({QStringLiteral("Nome")}, nome);
            m_filtro.nome = nome;
        }
        // In locate mode the rows stay visible and only the current one moves. Case is ignored and
        // part of the name is enough: "ana" can stop at "Ana Paula".
        if (!filtrar && !texto.isEmpty())
            cdsPadrao.locate(QStringLiteral("Nome"), texto, {.caseInsensitive = true, .partialKey = true});
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::rdnLocalizarClick()
{
    TfrmCadSimples::rdnLocalizarClick();
    // The base clears every filter; the branch stays chosen.
    m_filtro = {};
    // With the memory emptied, the ticked branch differs from the remembered 0 and its filter is
    // set again.
    edtFiltroChange();
}

// ---- pages and navigation ---------------------------------------------------------------

void TfrmColaboradores::DBGrid1DblClick()
{
    if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty())
        return;
    pgcPadrao->setCurrentWidget(tabDetalhe);
    // The page was changed by code here, so the loading that follows a user's tab change is called
    // directly.
    pgcPadraoChange();
}

// Prepares what depends on the person and not on the page: titles, profile analyses, the lock on
// the title and the teams. It does nothing on the list page, so it can be called after any move,
// as `navega` does.
void TfrmColaboradores::pgcPadraoChange()
{
    if (pgcPadrao->currentWidget() != tabDetalhe)
        return;
    try {
        if (!bEstaInserindoPAI)
            AbreDataSetEmpresa(dm->cdsTitulo, dm->EmpresaID);
        const qint64 pessoa = cdsPadrao.isEmpty() ? 0 : ChaveDe(cdsPadrao.value(QStringLiteral("ColaboradorID")));
        cdsHistoricoAPR.close();
        // An empty list, or a new person who has no key yet, reads with -1 in place of a key, so
        // the analyses of the person shown before do not stay behind.
        cdsHistoricoAPR.setParam(QStringLiteral("ColaboradorID"), pessoa > 0 ? pessoa : -1);
        AbreDataSetEmpresa(cdsHistoricoAPR);
        AtualizaTravaCargo();
        AtualizaEquipes();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Outside the `try`, so the visible page is still loaded when one of the readings above
    // failed.
    pgcDetalheChange();
}

void TfrmColaboradores::pgcDetalheChange()
{
    if (!TestaConexaoBanco())
        return;
    try {
        // An edit in progress is saved before the page reads its data. If the save is refused with
        // `Abort`, the loader is skipped and the user stays with the unsaved record. A successful
        // save also reaches this method through `cdsPadraoAfterPost`.
        GravaSeEditando(cdsPadrao);
        // A page with no registered loader yields an empty function, which tests false, and
        // nothing is read.
        if (const auto carrega = m_carregaPagina.value(pgcDetalhe->currentWidget()))
            carrega();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::actProximoExecute()
{
    navega(&DataSet::next);
}

void TfrmColaboradores::actVoltarExecute()
{
    navega(&DataSet::prior);
}

// Takes the step as a pointer to a `DataSet` method, so next and previous share the error
// handling. When the move throws, the method returns before reloading and the page keeps the data
// it had.
void TfrmColaboradores::navega(void (DataSet::*passo)())
{
    try {
        (cdsPadrao.*passo)();
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    pgcPadraoChange();
}

void TfrmColaboradores::actAtualizaCarteirasExecute()
{
    if (!TemConexaoServidor())
        return;
    try {
        GravaSeEditando(cdsPadrao);
        // The dialog has this form as parent and could be destroyed while `exec` runs. The
        // `QPointer` turns null in that case, and deleting null does nothing.
        QPointer<TfrmAtualizarCarteiras> carteiras = new TfrmAtualizarCarteiras(this);
        carteiras->exec();
        delete carteiras.data();
        // The updates are reread before the list, since the picture and date columns come from the
        // collection this opening refills.
        AbreDataSetEmpresa(cdsCCA);
        rdg_SelecionadoClick();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::actCadastraFilialExecute()
{
    const FormularioRegistrado* filiais = FormularioDoComando(QStringLiteral("actEmpresaFilial"));
    if (!filiais || !filiais->fabrica || !TemConexaoServidor())
        return;
    try {
        GravaSeEditando(cdsPadrao);
        // The factory may return nothing, so the pointer is tested before `exec`.
        QPointer<QDialog> form = filiais->fabrica(this);
        if (form)
            form->exec();
        delete form.data();
        // Both sets hold branches and both need rereading: the first serves the list column and
        // the branch editor, the second refills the filter combo. Rereading the list afterwards
        // also applies the combo's new selection.
        AbreDataSetEmpresa(cdsFilial);
        AbreDataSetEmpresa(cdsFiltroFilial);
        rdg_SelecionadoClick();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Turns the form into a view of one person's occurrences: the list is replaced by a single row,
// the header editors and record commands are put out of reach and only the occurrence page stays
// visible.
void TfrmColaboradores::AbreModoOcorrencia(int ColaboradorID)
{
    // Stored before the test, so a key of zero or less leaves the form in its ordinary mode and
    // `FormShow` treats it as such.
    vColaboradorIDBusca = ColaboradorID;
    if (ColaboradorID <= 0)
        return;
    for (QAction* acao : {dsNovo, dsSalvar, dsCancelar, dsExcluir, actCadastraFilial})
        acao->setVisible(false);
    for (QWidget* campo : std::initializer_list<QWidget*>{edtNome, cmbTipo, dbedtApelido, dblkTitulo, dblkFilial})
        campo->setEnabled(false);
    try {
        CursorGuard ampulheta;
        cdsPadrao.close();
        cdsPadrao.setCommandText(dadoscolaborador::SqlPessoa());
        cdsPadrao.setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
        AbreDataSetEmpresa(cdsPadrao);
        // Set after the opening, so the person's row can be shown but not changed while
        // occurrences are being handled.
        cdsPadrao.setReadOnly(true);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    pgcPadrao->setTabVisible(pgcPadrao->indexOf(tabLista), false);
    // Hides each detail tab except the occurrences; the explicit call at the end then loads that
    // page, since the tabs were chosen by code.
    for (int i = 0; i < pgcDetalhe->count(); ++i)
        pgcDetalhe->setTabVisible(i, pgcDetalhe->widget(i) == tabOcorrencia);
    pgcPadrao->setCurrentWidget(tabDetalhe);
    pgcDetalhe->setCurrentWidget(tabOcorrencia);
    pgcPadraoChange();
}

// ---- the person's record ------------------------------------------------------------------

void TfrmColaboradores::cdsPadraoBeforeInsert(DataSet& DataSet)
{
    // A new person has no employment period: a candidate.
    bEstaInserindoPAI = true;
    // The new row has to be inserted in the list of candidates, so another status is switched
    // first. Checking the button by code does not fire its click signal, hence the direct call,
    // which also saves what is pending in the old list.
    if (SituacaoSelecionada() != SituacaoColaborador::ProcessoSelecao) {
        rdg_Selecionado->button(int(SituacaoColaborador::ProcessoSelecao))->setChecked(true);
        rdg_SelecionadoClick();
        // If the candidates could not be read there is no open list to insert into. The flag is
        // taken back before `Abort` stops the insertion, otherwise later steps would believe a
        // person was still being added.
        if (!DataSet.isOpen()) {
            bEstaInserindoPAI = false;
            throw platform::Abort{};
        }
    }
    pgcDetalhe->setCurrentIndex(0);
    // Closes the documents of the person shown before, so they do not appear beside the new one.
    // `cdsPadraoAfterPost` opens them again after the first save.
    cdsDocumento.close();
    LiberaDocumentos();
    TfrmCadSimples::cdsPadraoBeforeInsert(DataSet);
}

void TfrmColaboradores::cdsPadraoNewRecord(DataSet& DataSet)
{
    TfrmCadSimples::cdsPadraoNewRecord(DataSet);
    DataSet.setValue(QStringLiteral("EmpresaID"), dm->EmpresaID);
    DataSet.setValue(QStringLiteral("Deficiente"), false);
    DataSet.setValue(QStringLiteral("Rejeitado"), false);
    // With a single branch there is nothing to choose, so the session company is filled in. With
    // several the field stays empty for the user, and `cdsPadraoBeforePost` falls back to the same
    // company if it is still empty.
    if (cdsFilial.recordCount() == 1)
        DataSet.setValue(QStringLiteral("EmpresaIDFilial"), dm->EmpresaID);
    lblEquipe->setText(QStringLiteral("Sem Equipe"));
    AtualizaRejeitar();
    AtualizaTravaCargo();
    edtNome->setFocus();
}

void TfrmColaboradores::cdsPadraoBeforePost(DataSet& DataSet)
{
    const dadoscolaborador::RecusaPessoa recusa =
        dadoscolaborador::VerificaPessoa(DataSet.value(QStringLiteral("Nome")).toString(), ChaveDe(DataSet.value(QStringLiteral("TituloID"))));
    // The refusal is explained and the focus goes to the field that caused it, the name or
    // otherwise the title. `Abort` then stops the save; the callers here catch it silently because
    // the message has already been shown.
    if (recusa != dadoscolaborador::RecusaPessoa::Nenhuma) {
        Mensagem::mostra(QStringLiteral("Aviso"), dadoscolaborador::MensagemRecusaPessoa(recusa), Icone::Informacao, this);
        if (recusa == dadoscolaborador::RecusaPessoa::SemNome)
            edtNome->setFocus();
        else
            dblkTitulo->setFocus();
        throw platform::Abort{};
    }
    // A date that the chosen marital status does not keep is removed on saving. The null test
    // avoids touching a field that is already empty.
    if (!dadoscolaborador::GuardaDataEstadoCivil(DataSet.value(QStringLiteral("EstadoCivil")).toString())
        && !DataSet.isNull(QStringLiteral("DataEstadoCivil")))
        DataSet.clearValue(QStringLiteral("DataEstadoCivil"));
    if (ChaveDe(DataSet.value(QStringLiteral("EmpresaIDFilial"))) <= 0)
        DataSet.setValue(QStringLiteral("EmpresaIDFilial"), dm->EmpresaID);
    TfrmCadSimples::cdsPadraoBeforePost(DataSet);
}

void TfrmColaboradores::cdsPadraoAfterPost(DataSet& DataSet)
{
    TfrmCadSimples::cdsPadraoAfterPost(DataSet);
    // A refused save stays pending, as the user left it; the person is still being inserted.
    if (DataSet.hasPendingChanges())
        return;
    // First successful save of a new person. The parts that need his key, such as teams,
    // dependants, documents and analyses, can be read only from here on; the flag is lowered
    // first, so an error in them does not leave the insertion marked as open.
    if (bEstaInserindoPAI) {
        bEstaInserindoPAI = false;
        try {
            AtualizaEquipes();
            FiltraDependentes();
            AbreDocumento();
            AbreAnalises();
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    }
    AtualizaRejeitar();
    // Rereads the visible page against the saved record. When `pgcDetalheChange` itself caused the
    // save, this is a call from within it.
    pgcDetalheChange();
}

void TfrmColaboradores::cdsPadraoAfterCancel(DataSet& DataSet)
{
    TfrmCadSimples::cdsPadraoAfterCancel(DataSet);
    AtualizaDataCasamento();
    // Cancelling a change to an existing person ends here and leaves the user on the same page.
    if (!bEstaInserindoPAI)
        return;
    // Lowered before the list is reread. The form then goes back to the hired people, whichever
    // status was selected before the insertion began; the button is checked by code, so the click
    // routine is called directly.
    bEstaInserindoPAI = false;
    pgcPadrao->setCurrentWidget(tabLista);
    rdg_Selecionado->button(int(SituacaoColaborador::Contratados))->setChecked(true);
    rdg_SelecionadoClick();
}

// ---- what dialogs ask of the open form -------------------------------------------------------

int TfrmColaboradores::EmpresaIDFilial() const
{
    // Zero stands for no person, so a caller can tell that there is no branch to start from.
    if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty())
        return 0;
    return int(ChaveDe(cdsPadrao.value(QStringLiteral("EmpresaIDFilial"))));
}

void TfrmColaboradores::DefineFilial(int EmpresaIDFilial)
{
    // Choosing the branch the person already has changes nothing, and so does not put the record
    // into editing.
    if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty() || this->EmpresaIDFilial() == EmpresaIDFilial)
        return;
    // The row must be in editing before a value can be set; an edit already under way is
    // continued. The new branch stays part of that edit and is not saved here.
    if (!cdsPadrao.isEditing())
        cdsPadrao.edit();
    cdsPadrao.setValue(QStringLiteral("EmpresaIDFilial"), EmpresaIDFilial);
}
