/*
 * Lets the user choose either one team or a set of ticked people and hands that choice to the
 * printing form. The constructor describes both data sets, binds them to the grids and connects
 * the buttons before it opens the queries, so columns and signals are in place when rows arrive.
 * The radio buttons decide the visible page and, at print time, which data set is read. A team
 * travels as its id with an empty list, people as id 0 with a list of ids. The printing form stays
 * in m_impressao until the next print or the destructor.
 */
#include "ufrmRelatorioPlanoCarreiraAvancoSeleciona.h"

#include "ui_ufrmRelatorioPlanoCarreiraAvancoSeleciona.h"

#include "core/udm.h"
#include "jobs/carreira/RelatoriosPlanoCarreira.h"
#include "ufrmRelatorioPlanoCarreiraAvanco.h"
#include "uSelecaoRelatorio.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using platform::db::FieldType;
using platform::ui::DataSetModel;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

void atencao(const QString& texto, QWidget* janela)
{
    Mensagem::mostra(QStringLiteral("Atenção"), texto, Icone::Informacao, janela);
}

} // namespace

TfrmRelatorioPlanoCarreiraAvancoSeleciona::TfrmRelatorioPlanoCarreiraAvancoSeleciona(QWidget* owner)
    : QDialog(owner), cdsEquipes(this), cdsColaboradores(this), ui(std::make_unique<Ui::TfrmRelatorioPlanoCarreiraAvancoSeleciona>())
{
    cdsEquipes.setObjectName(QStringLiteral("cdsEquipes"));
    cdsColaboradores.setObjectName(QStringLiteral("cdsColaboradores"));
    // Without the data module the form is still built, with its data sets left closed; the opening
    // step further down makes the same test.
    if (dm) {
        cdsEquipes.setDatabase(dm->sqlConnMSSQL());
        cdsColaboradores.setDatabase(dm->sqlConnMSSQL());
    }
    // Teams with a member or a leader on a level.
    cdsEquipes.setCommandText(carreira::SqlEquipesDoAvanco());
    cdsEquipes.addField(QStringLiteral("EquipeID"), FieldType::Integer).visible = false;
    cdsEquipes.addField(QStringLiteral("Nome"), FieldType::String, 150).label = QStringLiteral("Nome");
    cdsEquipes.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsEquipes.addField(QStringLiteral("Membros"), FieldType::Integer).label = QStringLiteral("Qtd. Membros");
    // Rendered once, when the first form is created, and reused by later ones. Being static, it
    // can be used in the lambda below without a capture.
    static const QByteArray lider =
        platform::ui::renderIconPng(platform::ui::IconSpec(platform::ui::Glyph::Check, QColor(0x2e, 0x8b, 0x57)), 16);
    cdsEquipes
        .addCalculatedField(QStringLiteral("calcLider"), FieldType::Blob,
                            [](const platform::db::Record& r) {
                                // A null ColaboradorID converts to 0, so a team without a leader
                                // gets an empty cell and a positive id gets the check mark.
                                return r.value(QStringLiteral("ColaboradorID")).toLongLong() > 0 ? QVariant(lider) : QVariant();
                            })
        .label = QStringLiteral("Líder de Equipe");
    cdsEquipes.sortBy(QStringLiteral("Nome"));
    // People on a level with an open employment period, once each.
    cdsColaboradores.setCommandText(carreira::SqlPessoasDoAvanco());
    // The tick is a field of the data set, which is why the print step can pass the data set, and
    // not the grid, to MarcadosDaGrade.
    cdsColaboradores.addInternalField(DataSetModel::tickField());
    cdsColaboradores.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsColaboradores.addField(QStringLiteral("Nome"), FieldType::String, 250).label = QStringLiteral("Nome");
    cdsColaboradores.sortBy(QStringLiteral("Nome"));

    // The widget pointers below have no value until setupUi has created the widgets, so code above
    // this point must not use them.
    ui->setupUi(this);
    rbEquipes = ui->rbEquipes;
    rbColaboradores = ui->rbColaboradores;
    pcSelecao = ui->pcSelecao;
    dbgEquipes = ui->dbgEquipes;
    dbgColaboradores = ui->dbgColaboradores;
    btnSelecionarTodos = ui->btnSelecionarTodos;
    btnRemoverSelecao = ui->btnRemoverSelecao;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;

    dbgEquipes->setDataSet(&cdsEquipes);
    dbgEquipes->dataSetModel()->setColumns({QStringLiteral("calcLider"), QStringLiteral("Nome"), QStringLiteral("Membros")});
    dbgEquipes->dataSetModel()->setPictureColumn(QStringLiteral("calcLider"), 16);
    dbgEquipes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEquipes->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEquipes->setZebra(true);
    dbgColaboradores->setDataSet(&cdsColaboradores);
    dbgColaboradores->dataSetModel()->setColumns({DataSetModel::tickField(), QStringLiteral("Nome")});
    dbgColaboradores->dataSetModel()->setColumnTitle(DataSetModel::tickField(), QStringLiteral("Selecionado?"));
    dbgColaboradores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgColaboradores->setTickOnRowClick(true);
    dbgColaboradores->setZebra(true);

    // One connection is enough while the two radio buttons exclude each other: rbEquipes changes
    // whichever of them is picked.
    connect(rbEquipes, &QRadioButton::toggled, this, [this] { rgTipoSelecaoClick(); });
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [this] { ExecutaComAviso(this, [this] { marcaTodos(true); }); });
    connect(btnRemoverSelecao, &QPushButton::clicked, this, [this] { ExecutaComAviso(this, [this] { marcaTodos(false); }); });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { ExecutaComAviso(this, [this] { btnGerarRelatorioClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    ExecutaComAviso(this, [this] {
        if (!dm)
            return;
        platform::ui::CursorGuard ampulheta;
        // Both queries filter by the session company, so the parameter has to be set before either
        // is opened.
        cdsEquipes.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsColaboradores.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsEquipes.open();
        cdsColaboradores.open();
    });
    // Called once by hand, because toggled fires only on a change and the state given by setupUi
    // was set before the connection existed.
    rgTipoSelecaoClick();
}

TfrmRelatorioPlanoCarreiraAvancoSeleciona::~TfrmRelatorioPlanoCarreiraAvancoSeleciona()
{
    // The printing form goes first, while its owner is still whole. The grids are then deleted
    // before the data sets they are bound to; those two are members, so deleting them as children
    // would destroy them twice.
    m_impressao.reset();
    platform::ui::deleteChildrenExcept(this, {&cdsEquipes, &cdsColaboradores});
}

void TfrmRelatorioPlanoCarreiraAvancoSeleciona::rgTipoSelecaoClick()
{
    pcSelecao->setCurrentWidget(rbEquipes->isChecked() ? ui->tsEquipes : ui->tsColaboradores);
}

void TfrmRelatorioPlanoCarreiraAvancoSeleciona::marcaTodos(bool marcado)
{
    MarcaTodosDaGrade(dbgColaboradores, marcado);
}

void TfrmRelatorioPlanoCarreiraAvancoSeleciona::btnGerarRelatorioClick()
{
    if (rbEquipes->isChecked()) {
        // The closed case covers a form whose query could not be opened; reading a current team
        // would make no sense there.
        if (!cdsEquipes.isOpen() || cdsEquipes.isEmpty()) {
            atencao(QStringLiteral("Necessario selecionar uma equipe."), this);
            return;
        }
        // Released before the new one is built. With the assignment alone, the old and new
        // printing forms would exist together for a while.
        m_impressao.reset();
        m_impressao = std::make_unique<TfrmRelatorioPlanoCarreiraAvanco>(this, cdsEquipes.value(QStringLiteral("EquipeID")).toLongLong(),
                                                                         QStringList());
        return;
    }
    QStringList lista;
    for (const QVariant& id : MarcadosDaGrade(cdsColaboradores, QStringLiteral("ColaboradorID")))
        lista << id.toString();
    if (lista.isEmpty()) {
        atencao(QStringLiteral("Necessario selecionar ao menos um colaborador."), this);
        return;
    }
    m_impressao.reset();
    m_impressao = std::make_unique<TfrmRelatorioPlanoCarreiraAvanco>(this, 0, lista);
}
