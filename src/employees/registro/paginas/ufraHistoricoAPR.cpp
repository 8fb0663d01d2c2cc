/*
 * Builds one page of a person's record around three linked lists: the profile analyses, the files
 * of the selected analysis, and the person's functions with their compatibility scores. The person
 * and the analyses come from datasets the caller owns, which must outlive the page, while the
 * files and the scores are queried here. A reset or row change in the analyses refills the labels,
 * queries the files again and ends in atualizaAcoes, which decides what is enabled. The scores
 * follow another path: they are read only when Abre is called, so the caller has to call it for
 * each person shown.
 */
#include "ufraHistoricoAPR.h"

#include "ui_ufraHistoricoAPR.h"

#include "core/Utils.h"
#include "core/arquivos/ufrmVisualizarArquivoPDF.h"
#include "core/uConexao.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "uAnalisesColaborador.h"
#include "employees/registro/dialogos/uFuncoesColaborador.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "platform/ui/widgets/EmptyNotice.h"
#include "profiles/relatorios/perfil/RelatorioCompatibilidadePerfilFuncao.h"
#include "profiles/udmNexum.h"

#include <QDebug>
#include <QHeaderView>
#include <QPointer>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

// Keys under which the forms are looked up at run time, so this page needs no include of them. The
// first four go to FormularioComOpcao, while kMelhorFuncao goes to DialogoRegistrado and
// MostraDialogo.
const QString kTratativa = QStringLiteral("TfrmReportTratativaComportamental");
const QString kResumoPerfil = QStringLiteral("TfrmReportTratativaComportamentalResumo");
const QString kResumoDetalhado = QStringLiteral("TfrmHistoricoAprResumoDetalhado");
const QString kEmail = QStringLiteral("TfrmColaboradorEmail");
const QString kMelhorFuncao = QStringLiteral("TfrmMelhorFuncaoColaborador");
const QString kProximaVersao = QStringLiteral("Disponível em uma próxima versão.");

// Counts a form as available only if the lookup finds an entry and that entry holds a factory.
// abreFormulario makes the same double test before the call, so a command enabled by this answer
// has something to run.
bool registrado(const QString& nome)
{
    const FabricaFormularioComOpcao* f = FormularioComOpcao(nome);
    return f && *f;
}

// The open test comes first, so a closed dataset is not asked whether it is empty. pessoa() and
// analise() rely on this to turn "no current row" into 0.
bool temLinhas(const DataSet& ds)
{
    return ds.isOpen() && !ds.isEmpty();
}

} // namespace

TfraHistoricoAPR::TfraHistoricoAPR(DataSet& Pessoa, DataSet& Analises, QWidget* parent)
    : QWidget(parent), cdsHistoricoAprArquivo(this), cdsCompatibilidade(this), cdsPessoa(Pessoa), cdsHistoricoAPR(Analises),
      ui(std::make_unique<Ui::TfraHistoricoAPR>())
{
    // Has to run before the pointers below are copied, since it creates the widgets and actions
    // they refer to.
    ui->setupUi(this);
    gbMapeamentos = ui->gbMapeamentos;
    gbArquivosMapeamento = ui->gbArquivosMapeamento;
    gbCompatibilidade = ui->gbCompatibilidade;
    grdHistoricoAPR = ui->grdHistoricoAPR;
    grdHistoricoAprArquivo = ui->grdHistoricoAprArquivo;
    grdCompatibilidade = ui->grdCompatibilidade;
    actRelatorioTrataivaComportamentalResumo = ui->actRelatorioTrataivaComportamentalResumo;
    actRelatorioAPR = ui->actRelatorioAPR;
    actResumoDetalhado = ui->actResumoDetalhado;
    actVisualizarArquivo = ui->actVisualizarArquivo;
    actEnviarEmail = ui->actEnviarEmail;
    actTestarCompatibilidade = ui->actTestarCompatibilidade;
    actRelatorioCompatibilidade = ui->actRelatorioCompatibilidade;
    actMelhorFuncao = ui->actMelhorFuncao;

    cdsHistoricoAprArquivo.setObjectName(QStringLiteral("cdsHistoricoAprArquivo"));
    cdsCompatibilidade.setObjectName(QStringLiteral("cdsCompatibilidade"));
    // The page can be built without the data module. The datasets then have no connection, and
    // abreArquivos leaves the files closed.
    if (dm) {
        cdsHistoricoAprArquivo.setDatabase(dm->sqlConnMSSQL());
        cdsCompatibilidade.setDatabase(dm->sqlConnMSSQL());
    }
    // Only released files of the person's own analyses in the company.
    cdsHistoricoAprArquivo.setCommandText(SqlArquivosAnaliseColaborador());
    cdsHistoricoAprArquivo.addField(QStringLiteral("HistoricoAprArquivoID"), FieldType::Integer).visible = false;
    cdsHistoricoAprArquivo.addField(QStringLiteral("HistoricoAPRID"), FieldType::Integer).visible = false;
    // The grid shows only "Tipo", but this field must stay in the dataset because
    // actVisualizarArquivoExecute takes from it what the viewer opens.
    cdsHistoricoAprArquivo.addField(QStringLiteral("Arquivo"), FieldType::String, 120).label = QStringLiteral("Arquivo:");
    cdsHistoricoAprArquivo.addField(QStringLiteral("Tipo"), FieldType::String, 80);
    cdsHistoricoAprArquivo.addField(QStringLiteral("Liberado"), FieldType::Boolean).visible = false;
    cdsHistoricoAprArquivo.setReadOnly(true);
    cdsHistoricoAprArquivo.sortBy(QStringLiteral("Tipo"));

    cdsCompatibilidade.setCommandText(SqlFuncoesColaborador());
    cdsCompatibilidade.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsCompatibilidade.addField(QStringLiteral("Area"), FieldType::String, 500).label = QStringLiteral("Área de Atividade");
    // Not a column of the query: it starts without a value and Abre writes the score text into it,
    // row by row, after the dataset is opened.
    cdsCompatibilidade.addInternalField(QStringLiteral("icalcCompatibilidade"), FieldType::String).label =
        QStringLiteral("Compatibilidade");
    cdsCompatibilidade.setReadOnly(true);
    cdsCompatibilidade.sortBy(QStringLiteral("Area"));

    // Cells can't be edited and one whole row is selected at a time, so a double click is free to
    // run a command on that row.
    const auto prepara = [](platform::ui::Grid* grade, DataSet* ds, const QStringList& colunas) {
        grade->setDataSet(ds);
        grade->dataSetModel()->setColumns(colunas);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->horizontalHeader()->setStretchLastSection(true);
    };
    prepara(grdHistoricoAPR, &cdsHistoricoAPR, {QStringLiteral("calcMapeadoEm")});
    grdHistoricoAPR->dataSetModel()->setColumnTitle(QStringLiteral("calcMapeadoEm"), QStringLiteral("Mapeamento(s)"));
    // Clicking the title must not reorder the analyses here, as the dataset is shared with the
    // caller.
    grdHistoricoAPR->setTitleSort(false);
    platform::ui::EmptyNotice::over(grdHistoricoAPR, QStringLiteral("Nenhuma análise de perfil: as análises chegam pelo "
                                                                    "questionário de perfil."))
        ->setObjectName(QStringLiteral("lblNenhumaAnalise"));
    prepara(grdHistoricoAprArquivo, &cdsHistoricoAprArquivo, {QStringLiteral("Tipo")});
    prepara(grdCompatibilidade, &cdsCompatibilidade, {QStringLiteral("Area"), QStringLiteral("icalcCompatibilidade")});
    // Only the first width is fixed. The score column is the last one, so it stretches over the
    // space that remains.
    grdCompatibilidade->setColumnWidth(0, 220);

    const QColor azul(0x2f, 0x6d, 0xb5);
    const QColor verde(0x2e, 0x7d, 0x32);
    // Ties each button to its action and icon. Where two glyphs are given, the first is blue and
    // the second green.
    const struct {
        QToolButton* botao;
        QAction* acao;
        platform::ui::IconSpec icone;
    } botoes[] = {
        {ui->btnRelatorioTrataivaComportamentalResumo, actRelatorioTrataivaComportamentalResumo, {Glyph::Report, azul}},
        {ui->btnRelatorioAPR, actRelatorioAPR, {Glyph::Report, azul, Glyph::Person, verde}},
        {ui->btnResumoDetalhado, actResumoDetalhado, {Glyph::Chart, azul}},
        {ui->btnVisualizarArquivo, actVisualizarArquivo, {Glyph::Document, azul, Glyph::Search, verde}},
        {ui->btnEnviarEmail, actEnviarEmail, {Glyph::Mail, azul}},
        {ui->btnRelatorioCompatibilidade, actRelatorioCompatibilidade, {Glyph::Report, azul, Glyph::Target, verde}},
        {ui->btnTestarCompatibilidade, actTestarCompatibilidade, {Glyph::Target, azul, Glyph::Search, verde}},
        {ui->btnMelhorFuncao, actMelhorFuncao, {Glyph::Target, azul, Glyph::Person, verde}},
    };
    for (const auto& b : botoes) {
        b.acao->setIcon(platform::ui::makeIcon(b.icone));
        platform::ui::showAction(b.botao, b.acao);
        b.botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b.botao->setAutoRaise(true);
    }
    // Commands whose forms are not part of the program yet say so.
    const std::pair<QAction*, QString> externos[] = {{actRelatorioAPR, kTratativa},
                                                      {actRelatorioTrataivaComportamentalResumo, kResumoPerfil},
                                                      {actResumoDetalhado, kResumoDetalhado},
                                                      {actEnviarEmail, kEmail}};
    // The text is composed once, while atualizaAcoes asks the registry at each call. A form must
    // therefore be registered before the page is built to go without the suffix.
    for (const auto& [acao, nome] : externos)
        if (!registrado(nome))
            acao->setToolTip(acao->text() + QStringLiteral(" (") + kProximaVersao + QLatin1Char(')'));

    // Common path of the four analysis commands. With no current analysis the id is 0 and nothing
    // opens. Exceptions are caught here because they must not leave a slot and enter the Qt event
    // loop. The lambda is copied into each connection, so it may outlive the constructor.
    const auto executa = [this](const QString& nome, bool modal) {
        try {
            if (analise() > 0)
                abreFormulario(nome, analise(), modal);
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    };
    connect(actRelatorioAPR, &QAction::triggered, this, [executa] { executa(kTratativa, false); });
    connect(actRelatorioTrataivaComportamentalResumo, &QAction::triggered, this, [executa] { executa(kResumoPerfil, false); });
    connect(actResumoDetalhado, &QAction::triggered, this, [executa] { executa(kResumoDetalhado, false); });
    connect(actVisualizarArquivo, &QAction::triggered, this, [this] { actVisualizarArquivoExecute(); });
    // Unlike the three reports, this command tests the database connection first and opens its
    // form modally.
    connect(actEnviarEmail, &QAction::triggered, this, [executa] {
        if (TestaConexaoBanco())
            executa(kEmail, true);
    });
    connect(actTestarCompatibilidade, &QAction::triggered, this, [this] { actTestarCompatibilidadeExecute(); });
    connect(actRelatorioCompatibilidade, &QAction::triggered, this, [this] { actRelatorioCompatibilidadeExecute(); });
    connect(actMelhorFuncao, &QAction::triggered, this, [this] { actMelhorFuncaoExecute(); });
    // Returns a slot that obeys the same state as the action's button, so a double click can't
    // reach a hidden or disabled command. The action is captured by value because the slot runs
    // long after this call has returned.
    const auto duploClique = [](QAction* acao) {
        return [acao] {
            if (acao->isVisible() && acao->isEnabled())
                acao->trigger();
        };
    };
    connect(grdHistoricoAPR, &QAbstractItemView::doubleClicked, this, duploClique(actRelatorioAPR));
    connect(grdHistoricoAprArquivo, &QAbstractItemView::doubleClicked, this, duploClique(actVisualizarArquivo));
    connect(grdCompatibilidade, &QAbstractItemView::doubleClicked, this, duploClique(actRelatorioCompatibilidade));

    // Both signals are needed: one covers a dataset that was loaded again or closed, the other a
    // move between its rows.
    connect(&cdsHistoricoAPR, &DataSet::resetDone, this, [this] { AtualizaAnalise(); });
    connect(&cdsHistoricoAPR, &DataSet::currentChanged, this, [this] { AtualizaAnalise(); });
    connect(&cdsCompatibilidade, &DataSet::resetDone, this, [this] { atualizaAcoes(); });
    // A change of person only refreshes the commands here. The functions and their scores stay as
    // they are until Abre runs.
    connect(&cdsPessoa, &DataSet::currentChanged, this, [this] { atualizaAcoes(); });
    // The caller's datasets may already be open, in which case no signal would arrive to fill the
    // page the first time.
    AtualizaAnalise();
}

// Deletes the child widgets while the datasets still exist, since the grids point to them. The two
// datasets are children of this widget but also its members, so they are left out: deleting them
// here would destroy them twice.
TfraHistoricoAPR::~TfraHistoricoAPR()
{
    platform::ui::deleteChildrenExcept(this, {&cdsHistoricoAprArquivo, &cdsCompatibilidade});
}

// Finds a label by object name, so "Moral" gives "lblMoral". The result is null if the form has no
// such label.
QLabel* TfraHistoricoAPR::leitura(const QString& Nome) const
{
    return findChild<QLabel*>(QStringLiteral("lbl") + Nome);
}

// Id of the person on the current row, or 0 when there is none. Callers test for a value above 0
// before using it.
int TfraHistoricoAPR::pessoa() const
{
    return temLinhas(cdsPessoa) ? cdsPessoa.value(QStringLiteral("ColaboradorID")).toInt() : 0;
}

int TfraHistoricoAPR::analise() const
{
    return temLinhas(cdsHistoricoAPR) ? cdsHistoricoAPR.value(QStringLiteral("HistoricoAPRID")).toInt() : 0;
}

// Asks isHidden() instead of isVisible(), which would also be false while the page itself is not
// on screen. Showing either box is enough for true.
bool TfraHistoricoAPR::MostraMapeamentos() const
{
    return !gbMapeamentos->isHidden() || !gbArquivosMapeamento->isHidden();
}

// Brings the page in line with the current analysis, or blanks it when there is none. It runs at
// each row change, so its cost, including the files query, is paid at every move.
void TfraHistoricoAPR::AtualizaAnalise()
{
    const bool linha = temLinhas(cdsHistoricoAPR);
    // Label name without its "lbl" prefix, then the field shown in it. Each name must exist in the
    // form, because the label found is used without a null test.
    const std::pair<const char*, const char*> leituras[] = {{"Analista", "Nome"},
                                                            {"Referencia", "calcTCReferencia"},
                                                            {"Energia", "calcEnergia"},
                                                            {"Moral", "calcMoral"},
                                                            {"Aproveitamento", "calcAproveitamento"},
                                                            {"Decisao", "calcDecisao"}};
    for (const auto& [rotulo, campo] : leituras)
        leitura(QString::fromLatin1(rotulo))
            ->setText(linha && cdsHistoricoAPR.hasField(QString::fromLatin1(campo))
                          ? cdsHistoricoAPR.value(QString::fromLatin1(campo)).toString()
                          : QString());
    abreArquivos();
}

// Reads the files of the current analysis, passing the person as well so that both ids limit the
// query. A failure is only logged, since a message box here would appear on each row the user
// moves through.
void TfraHistoricoAPR::abreArquivos()
{
    try {
        // Closing comes first so the previous analysis's files don't remain listed when there is
        // no analysis or the query fails.
        cdsHistoricoAprArquivo.close();
        if (dm && analise() > 0) {
            cdsHistoricoAprArquivo.setParam(QStringLiteral("HistoricoAPRID"), analise());
            cdsHistoricoAprArquivo.setParam(QStringLiteral("ColaboradorID"), pessoa());
            AbreDataSetEmpresa(cdsHistoricoAprArquivo);
        }
    } catch (const std::exception& e) {
        // The page shows no file; the analyses stay usable.
        qWarning().noquote() << QStringLiteral("Arquivos do mapeamento não lidos: ") + platform::errorText(e);
    }
    // Runs after a failure too, so the title and the file commands match what was really read.
    atualizaAcoes();
}

// Works out every state afresh from the datasets and the registries, so it can be called at any
// time and in any order. Code that changes one of these datasets without a signal must call it
// afterwards.
void TfraHistoricoAPR::atualizaAcoes()
{
    const bool analises = temLinhas(cdsHistoricoAPR);
    actRelatorioTrataivaComportamentalResumo->setEnabled(analises && registrado(kResumoPerfil));
    actRelatorioAPR->setEnabled(analises && registrado(kTratativa));
    actResumoDetalhado->setEnabled(analises && registrado(kResumoDetalhado));
    const bool arquivos = temLinhas(cdsHistoricoAprArquivo);
    // The title doubles as the notice for an empty list, and it reads the same when the files
    // could not be read.
    gbArquivosMapeamento->setTitle(arquivos ? QStringLiteral("Arquivo(s) do Mapeamento")
                                            : QStringLiteral("Mapeamento não possui arquivos"));
    gbArquivosMapeamento->setEnabled(arquivos);
    actVisualizarArquivo->setEnabled(arquivos);
    actEnviarEmail->setEnabled(arquivos && registrado(kEmail));
    actTestarCompatibilidade->setEnabled(pessoa() > 0);
    // This form is opened by MostraDialogo, so its presence is asked of the dialog registry and
    // not through registrado().
    actMelhorFuncao->setEnabled(pessoa() > 0 && DialogoRegistrado(kMelhorFuncao));
    actRelatorioCompatibilidade->setEnabled(pessoa() > 0 && temLinhas(cdsCompatibilidade));
}

// Reads the person's functions and computes their scores, with one calculation per function, so
// the time grows with the list. The person's dataset must already be on the right row.
void TfraHistoricoAPR::Abre()
{
    try {
        CursorGuard ampulheta;
        cdsCompatibilidade.close();
        // With no person the query still runs, with -1 in place of an id, so the list is replaced
        // instead of keeping the previous person's functions.
        cdsCompatibilidade.setParam(QStringLiteral("ColaboradorID"), pessoa() > 0 ? pessoa() : -1);
        AbreDataSetEmpresa(cdsCompatibilidade);
        // One score per ideal option of each function ("93,23 %  |  80,00 %"), read once here.
        const int funcao = cdsCompatibilidade.fieldIndex(QStringLiteral("AreaAtividadeID"));
        const int texto = cdsCompatibilidade.fieldIndex(QStringLiteral("icalcCompatibilidade"));
        // Rows are addressed by number, so the selection doesn't have to move while the scores are
        // filled in.
        for (int r = 0; r < cdsCompatibilidade.recordCount(); ++r) {
            const QStringList notas = dmNexum && dm ? dmNexum->CalculaCompatibilidadePerfil(
                                                          cdsCompatibilidade.value(r, funcao).toInt(), pessoa(), dm->EmpresaID)
                                                    : QStringList();
            // The separator carries the percent sign of the score before it, so the last score
            // needs its own: a single "93,23" becomes "93,23 %". No score at all gives "-".
            cdsCompatibilidade.setInternalValue(r, texto,
                                                notas.isEmpty() ? QStringLiteral("-")
                                                                : notas.join(QStringLiteral(" %  |  ")) + QStringLiteral(" %"));
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaAcoes();
}

// Returns false only when no factory is registered under the name. A factory that gives back no
// form still counts as handled and returns true.
bool TfraHistoricoAPR::abreFormulario(const QString& Nome, int Opcao, bool Modal)
{
    const FabricaFormularioComOpcao* fabrica = FormularioComOpcao(Nome);
    if (!fabrica || !*fabrica)
        return false;
    // A guarded pointer, because the form is a child of this page and may be destroyed with it
    // while exec() runs. Deleting the null pointer left in that case does nothing.
    QPointer<QDialog> formulario;
    {
        // The inner block ends the wait cursor before the form is shown. Without it, a modal form
        // would keep that cursor for as long as it is open.
        CursorGuard ampulheta;
        formulario = (*fabrica)(this, Opcao);
    }
    if (!formulario)
        return true;
    if (Modal) {
        formulario->exec();
        delete formulario.data();
    } else {
        // A modeless form outlives this call, so it frees itself when closed.
        formulario->setAttribute(Qt::WA_DeleteOnClose);
        formulario->show();
    }
    return true;
}

void TfraHistoricoAPR::actVisualizarArquivoExecute()
{
    // The address is only ever a released file of this person's own analysis (the list).
    if (!temLinhas(cdsHistoricoAprArquivo))
        return;
    try {
        AbreVisualizadorArquivo(this, cdsHistoricoAprArquivo.value(QStringLiteral("Arquivo")).toString(), false, false);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfraHistoricoAPR::actTestarCompatibilidadeExecute()
{
    // The connection test comes last, so it is made only when there is a person to work on.
    if (!dm || pessoa() <= 0 || !TestaConexaoBanco())
        return;
    try {
        // The profiles' chooser (through the registry), headed by the person and the company.
        QPointer<QDialog> seletor;
        {
            CursorGuard ampulheta;
            seletor = CriaDialogo(QStringLiteral("TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar"), this,
                                  {{QStringLiteral("ColaboradorID"), pessoa()},
                                   {QStringLiteral("EmpresaID"), dm->EmpresaID},
                                   {QStringLiteral("NomeColaborador"), cdsPessoa.value(QStringLiteral("Nome")).toString()},
                                   {QStringLiteral("NomeEmpresa"), dm->NomeFantasia}});
        }
        // No chooser was created, so the command ends without a message.
        if (!seletor)
            return;
        seletor->exec();
        // The chooser is modal and belongs to this call, so it is freed at once instead of staying
        // a child of the page until the page closes.
        delete seletor.data();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfraHistoricoAPR::actMelhorFuncaoExecute()
{
    if (pessoa() <= 0)
        return;
    try {
        // The profiles' form, through the registry and its access gate, on this person.
        MostraDialogo(kMelhorFuncao, this, {{QStringLiteral("ColaboradorID"), pessoa()}});
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfraHistoricoAPR::actRelatorioCompatibilidadeExecute()
{
    if (!dm || pessoa() <= 0 || !temLinhas(cdsCompatibilidade))
        return;
    // Read once, so that the mapping check and the report below concern the same function.
    const int funcao = cdsCompatibilidade.value(QStringLiteral("AreaAtividadeID")).toInt();
    try {
        // Checked before printing, because a listed function may not have been mapped yet. The
        // user then gets an explanation in place of a report.
        if (!FuncaoMapeada(dm->sqlConnMSSQL(), dm->EmpresaID, funcao)) {
            Mensagem::mostra(QStringLiteral("Atenção"),
                             QStringLiteral("Impossível Gerar Relatório de Compatibilidade.\r\rÁrea de Atividade selecionada "
                                            "ainda não foi mapeada.\r\rEm caso de dúvidas entre em contato com o nosso suporte."),
                             Icone::Informacao, this);
            return;
        }
        ImprimeCompatibilidadePerfilFuncao(this, pessoa(), funcao);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
