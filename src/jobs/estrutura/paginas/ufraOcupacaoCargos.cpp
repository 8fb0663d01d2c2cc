/*
 * Shows the editor's cdsTitulo in a grid, adds calculated fields to it and turns the buttons into
 * appends, posts, cancels and edits of that dataset, each run through m_editor.Executa. Whenever
 * the list is read, resetDone has the career levels of the family counted into m_niveis, and the
 * plan indicator then only looks its title up there. Dataset signals and tituloSelecionado() both
 * end in atualizaAcoes(), which works out the state of the actions afresh from the datasets. The
 * dataset belongs to the editor, so a filter or an edit made here also shows in whatever else uses
 * that list.
 */
#include "ufraOcupacaoCargos.h"

#include "ui_ufraOcupacaoCargos.h"

#include "core/acesso/uAcesso.h"
#include "core/base/uBotoesAcoes.h"
#include "core/udm.h"
#include "jobs/carreira/ufraResultadoPesquisa.h"
#include "jobs/relatorios/cargos/ufrmRelatorioPesquisaSalarial.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "jobs/estrutura/dialogos/ufrmRevisaoCargo.h"
#include "platform/db/Database.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"

#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;

QByteArray TfraOcupacaoCargos::MarcaPlano(bool configurado)
{
    using platform::ui::Glyph;
    // Both pictures are rendered on the first call and kept, so painting a row only hands out a
    // shared byte array.
    static const QByteArray sim = platform::ui::renderIconPng({Glyph::Check, QColor(0x2e8b57)}, 16);
    static const QByteArray nao = platform::ui::renderIconPng({Glyph::Warning, QColor(0xc0392b)}, 16);
    return configurado ? sim : nao;
}

TfraOcupacaoCargos::TfraOcupacaoCargos(TfrmOcupacao& editor, QWidget* parent)
    : TPaginaOcupacao(editor, parent), ui(std::make_unique<Ui::TfraOcupacaoCargos>())
{
    // The widgets and actions exist only from here on; the public pointers below are copies of the
    // ones in ui and own nothing.
    ui->setupUi(this);
    dbgTitulo = ui->dbgTitulo;
    gbFiltro = ui->gbFiltro;
    rdbHabilitados = ui->rdbHabilitados;
    rdbOcultos = ui->rdbOcultos;
    actExcluirCargo = ui->actExcluirCargo;
    actCancelarCargo = ui->actCancelarCargo;
    actSalvarCargo = ui->actSalvarCargo;
    actNovoCargo = ui->actNovoCargo;
    actOcultarCargo = ui->actOcultarCargo;
    actAtualizarRevisao = ui->actAtualizarRevisao;
    actImprimirPesquisa = ui->actImprimirPesquisa;
    LigaBotoesAsAcoes(this, Qt::ToolButtonTextOnly);

    DataSet& titulos = m_editor.cdsTitulo;
    // The fields are added before the grid's columns are set below, because the columns refer to
    // them by name.
    titulos
        .addCalculatedField(QStringLiteral("calcPlanoConfigurado"), FieldType::Boolean,
                            [this](const Record& r) -> QVariant {
                                return PlanoConfigurado(r.value(QStringLiteral("TituloID")).toLongLong());
                            })
        .visible = false;
    // The same test as the field above, as a picture: a title with 3 levels gets the check mark,
    // one with 1 level the warning. A title missing from m_niveis counts 0 levels and gets the
    // warning too.
    titulos
        .addCalculatedField(QStringLiteral("calcMarcaPlano"), FieldType::Blob,
                            [this](const Record& r) -> QVariant {
                                return MarcaPlano(PlanoConfigurado(r.value(QStringLiteral("TituloID")).toLongLong()));
                            })
        .label = QStringLiteral("Plano de Carreira Configurado?");
    // A revision made only of blanks counts as none and shows "Nenhuma"; other texts show trimmed.
    titulos
        .addCalculatedField(QStringLiteral("calcRevisao"), FieldType::String,
                            [](const Record& r) -> QVariant {
                                const QString revisao = r.value(QStringLiteral("Revisao")).toString().trimmed();
                                return revisao.isEmpty() ? QStringLiteral("Nenhuma") : revisao;
                            })
        .label = QStringLiteral("Revisao");
    // A value that gives no valid date shows as " - ", so a title never revised does not leave an
    // empty cell.
    titulos
        .addCalculatedField(QStringLiteral("calcRevisaoAplicada"), FieldType::String,
                            [](const Record& r) -> QVariant {
                                const QDateTime d = platform::db::Database::toDateTime(r.value(QStringLiteral("DataUltimaRevisao")));
                                return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" - ");
                            })
        .label = QStringLiteral("Revisao Aplicada");

    // The levels are counted whenever the list is read, not once per painted row.
    connect(&titulos, &DataSet::resetDone, this, [this] { contaNiveis(); });

    dbgTitulo->setDataSet(&titulos);
    dbgTitulo->dataSetModel()->setColumns({QStringLiteral("calcMarcaPlano"), QStringLiteral("Codigo"),
                                           QStringLiteral("Titulo"), QStringLiteral("calcRevisao"),
                                           QStringLiteral("calcRevisaoAplicada")});
    // The 16 matches the size MarcaPlano renders, so the picture needs no scaling.
    dbgTitulo->dataSetModel()->setPictureColumn(QStringLiteral("calcMarcaPlano"), 16);

    connect(actNovoCargo, &QAction::triggered, this, [this] { m_editor.Executa([this] { actNovoCargoExecute(); }); });
    connect(actSalvarCargo, &QAction::triggered, this, [this] { m_editor.Executa([this] { m_editor.cdsTitulo.post(); }); });
    connect(actCancelarCargo, &QAction::triggered, this, [this] { m_editor.Executa([this] { m_editor.cdsTitulo.cancel(); }); });
    connect(actImprimirPesquisa, &QAction::triggered, this,
            [this] { m_editor.Executa([this] { ImprimePesquisaSalarial(this, m_editor.FamiliaID()); }); });
    connect(actOcultarCargo, &QAction::triggered, this, [this] { m_editor.Executa([this] { actOcultarCargoExecute(); }); });
    connect(actAtualizarRevisao, &QAction::triggered, this,
            [this] { m_editor.Executa([this] { actAtualizarRevisaoExecute(); }); });
    // The clicked signal comes once and only from the user; toggled would fire for both buttons of
    // the pair at each switch, and for changes made in code.
    connect(rdbHabilitados, &QRadioButton::clicked, this, [this] { m_editor.Executa([this] { AplicaFiltro(); }); });
    connect(rdbOcultos, &QRadioButton::clicked, this, [this] { m_editor.Executa([this] { AplicaFiltro(); }); });
    connect(&titulos, &DataSet::stateChanged, this, &TfraOcupacaoCargos::atualizaAcoes);
    connect(&titulos, &DataSet::resetDone, this, &TfraOcupacaoCargos::atualizaAcoes);
    connect(&titulos, &DataSet::rowInserted, this, &TfraOcupacaoCargos::atualizaAcoes);
    connect(&titulos, &DataSet::rowRemoved, this, &TfraOcupacaoCargos::atualizaAcoes);

    // No dataset signal has arrived yet, so the first state of the actions is set by hand.
    atualizaAcoes();
}

TfraOcupacaoCargos::~TfraOcupacaoCargos() = default;

void TfraOcupacaoCargos::AplicaFiltro()
{
    DataSet& titulos = m_editor.cdsTitulo;
    const bool ocultos = rdbOcultos->isChecked();
    // The field position is looked up once, not per row. The filter takes it and the choice by
    // value, because the dataset goes on using the filter after this method has returned.
    const int campo = titulos.fieldIndex(QStringLiteral("Ocultar"));
    const auto filtro = [ocultos, campo](const Record& r) {
        const QVariant v = r.value(campo);
        const bool oculto = !v.isNull() && v.toBool(); // null counts as not hidden
        return oculto == ocultos;
    };
    if (!titulos.isOpen())
        return; // the editor applies it when it opens the list
    titulos.setFilter(filtro);
    // When the filter leaves no row, the editor's scroll handler is called by hand so that what
    // depends on the current title is brought up to date.
    if (titulos.isEmpty())
        m_editor.cdsTituloAfterScroll();
    dbgTitulo->adjustColumnWidths();
}

void TfraOcupacaoCargos::contaNiveis()
{
    // Cleared before the checks, so an early return leaves no counts of the previous family; every
    // plan then reads as not configured.
    m_niveis.clear();
    const DataSet& titulos = m_editor.cdsTitulo;
    if (!titulos.isOpen() || !dm || !titulos.database())
        return;
    // The family comes from the dataset's own parameter, so the counts belong to the rows that
    // were read even if the editor's selection has moved on.
    m_niveis = NiveisPorTitulo(*titulos.database(), dm->EmpresaID, titulos.param(QStringLiteral("FamiliaID")).toLongLong());
}

void TfraOcupacaoCargos::FocaCampo(const QString& campo)
{
    const DataSet& titulos = m_editor.cdsTitulo;
    const int coluna = dbgTitulo->dataSetModel()->columnOfField(campo);
    // Nothing happens without a current row or when the field is not one of the grid's columns.
    if (!titulos.isOpen() || titulos.currentRow() < 0 || coluna < 0)
        return;
    const QModelIndex celula = dbgTitulo->dataSetModel()->index(titulos.currentRow(), coluna);
    dbgTitulo->setFocus();
    dbgTitulo->setCurrentIndex(celula);
    // The cell opens for typing only if the dataset is already editing or inserting; otherwise it
    // is just selected, and no edit starts by itself.
    if (titulos.isEditing())
        dbgTitulo->edit(celula);
}

void TfraOcupacaoCargos::tituloSelecionado()
{
    const DataSet& titulos = m_editor.cdsTitulo;
    // The checks come first so that the value is read only from an existing row. A null flag reads
    // as false, as in AplicaFiltro, and gives the "Ocultar Cargo" caption.
    const bool oculto = titulos.isOpen() && !titulos.isEmpty() && titulos.value(QStringLiteral("Ocultar")).toBool();
    if (oculto) {
        actOcultarCargo->setText(QStringLiteral("Habilitar Cargo"));
        actOcultarCargo->setToolTip(QStringLiteral("Tornar disponível o cargo para próximos usos."));
    } else {
        actOcultarCargo->setText(QStringLiteral("Ocultar Cargo"));
        actOcultarCargo->setToolTip(QStringLiteral("Esconder ou Desabilitar um cargo não utilizado pela sua empresa."));
    }
    atualizaAcoes();
}

void TfraOcupacaoCargos::atualizaAcoes()
{
    const DataSet& titulos = m_editor.cdsTitulo;
    const bool aberto = titulos.isOpen();
    const bool gravavel = aberto && !titulos.readOnly();
    // A title still being inserted does not count: it is not stored yet, so there is nothing to
    // hide, delete or revise.
    const bool temTitulo = aberto && !titulos.isEmpty() && titulos.state() != DataSet::State::Insert;
    HabilitaAcao(actNovoCargo, gravavel);
    HabilitaAcao(actSalvarCargo, titulos.isEditing());
    HabilitaAcao(actCancelarCargo, titulos.isEditing());
    HabilitaAcao(actOcultarCargo, gravavel && temTitulo);
    HabilitaAcao(actAtualizarRevisao, gravavel && temTitulo);
    // The survey report shows for catalogue copies of the survey's families.
    const DataSet& familias = m_editor.cdsFamilia;
    // The access mark is tested here because setVisible below would otherwise show an action the
    // rights had withheld.
    const bool pesquisa = familias.isOpen() && !familias.isEmpty() && !actImprimirPesquisa->property(kSemAcesso).toBool()
        && MostraImpressaoPesquisaSalarial(familias.value(QStringLiteral("ExibirPesquisaSalario")).toBool(),
                                           familias.value(QStringLiteral("FamiliaIDPai")).toLongLong());
    actImprimirPesquisa->setVisible(pesquisa);
    HabilitaAcao(actImprimirPesquisa, pesquisa && m_editor.FamiliaID() > 0);
    HabilitaAcao(actExcluirCargo, gravavel && temTitulo);
}

void TfraOcupacaoCargos::actNovoCargoExecute()
{
    // The append puts the dataset in the insert state, which is what makes FocaCampo open the code
    // cell for typing.
    m_editor.cdsTitulo.append();
    FocaCampo(QStringLiteral("Codigo"));
}

void TfraOcupacaoCargos::actOcultarCargoExecute()
{
    DataSet& titulos = m_editor.cdsTitulo;
    if (!titulos.isOpen() || titulos.isEmpty())
        return;
    // The flag is read before the edit and written back inverted: null or 0 becomes true, 1
    // becomes false. The post runs the same handlers of the editor as a row typed in the grid.
    const bool oculto = titulos.value(QStringLiteral("Ocultar")).toBool();
    titulos.edit();
    titulos.setValue(QStringLiteral("Ocultar"), !oculto);
    titulos.post();
}

void TfraOcupacaoCargos::actAtualizarRevisaoExecute()
{
    DataSet& titulos = m_editor.cdsTitulo;
    if (!titulos.isOpen())
        return;
    // What was typed is saved first, so the dialog works on stored titles. The checks after it
    // judge the list as the save left it; a TituloID of 0 means no stored title.
    m_editor.GravaTitulos();
    if (titulos.isEmpty() || m_editor.TituloID() == 0)
        return;
    // The dialog receives the live dataset, not a copy, and works on its current row.
    TfrmRevisaoCargo revisao(this, titulos);
    revisao.exec();
}
