/*
 * Lists the people in cdsC, takes a new date and reason for each in two in-memory fields, and
 * writes the dated rows the list shows. The constructor must declare the fields and set up the
 * grid before FormCreate loads m_ultimas and opens cdsC, because the calculated fields look people
 * up in that hash. AplicaFiltro narrows the list by name and update state, and btnConfirmarClick
 * walks what the filter leaves. Both post a pending edit first, so that a date still being typed
 * is counted.
 */
#include "ufrmAtualizarCarteiras.h"

#include "ui_ufrmAtualizarCarteiras.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "core/udm.h"
#include "uAtualizacaoCarteira.h"
#include "platform/ui/editors/EditorGrade.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/editors/DateDelegate.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

TfrmAtualizarCarteiras* frmAtualizarCarteiras = nullptr;

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Mensagem;

namespace {

const QString kData = QStringLiteral("icalcData");
const QString kMotivo = QStringLiteral("icalcMotivo");

} // namespace

TfrmAtualizarCarteiras::TfrmAtualizarCarteiras(QWidget* owner)
    : QDialog(owner), cdsC(this), ui(std::make_unique<Ui::TfrmAtualizarCarteiras>())
{
    ui->setupUi(this);
    edtBusca = ui->edtBusca;
    btnLimparFiltro = ui->btnLimparFiltro;
    rbTodos = ui->rbTodos;
    rbAtualizados = ui->rbAtualizados;
    rbNuncaAtualizados = ui->rbNuncaAtualizados;
    grdC = ui->grdC;
    memoMotivo = ui->memoMotivo;
    btnConfirmar = ui->btnConfirmar;
    btnFechar = ui->btnFechar;

    cdsC.setObjectName(QStringLiteral("cdsC"));
    // Without dm the form is still built. FormCreate then reports the missing data module and cdsC
    // stays closed.
    if (dm)
        cdsC.setDatabase(dm->sqlConnMSSQL());
    cdsC.setCommandText(SqlContratadosCarteira());
    cdsC.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).readOnly = true;
    cdsC.addField(QStringLiteral("EmpresaID"), FieldType::Integer).readOnly = true;
    cdsC.addField(QStringLiteral("Nome"), FieldType::String, 250).readOnly = true;
    // 1 when m_ultimas holds the person's ID, else 0. AplicaFiltro compares its own 1 or 0 with
    // this value.
    cdsC.addCalculatedField(QStringLiteral("Atualizado"), FieldType::Integer, [this](const Record& r) -> QVariant {
        return m_ultimas.contains(r.value(QStringLiteral("ColaboradorID")).toLongLong()) ? 1 : 0;
    });
    // A person absent from the hash shows " - " instead of a date, and is the same person for whom
    // Atualizado gives 0.
    cdsC.addCalculatedField(QStringLiteral("calcDataAtualizacao"), FieldType::String, [this](const Record& r) -> QVariant {
        const auto it = m_ultimas.constFind(r.value(QStringLiteral("ColaboradorID")).toLongLong());
        return it == m_ultimas.constEnd() ? QStringLiteral(" - ") : DataParaTexto(*it);
    }).label = QStringLiteral("Data da Ultima Atualização");
    cdsC.addInternalField(kData, FieldType::Date).label = QStringLiteral("Data da Atualização");
    cdsC.addInternalField(kMotivo, FieldType::Memo);
    cdsC.sortBy(QStringLiteral("Nome"));

    grdC->setDataSet(&cdsC);
    // The positions matter: the date delegate is attached to column 2 (icalcData) and the widths
    // below go to columns 0 and 1, so a change of order here must be carried over to them.
    grdC->dataSetModel()->setColumns({QStringLiteral("Nome"), QStringLiteral("calcDataAtualizacao"), kData});
    grdC->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdC->setSelectionMode(QAbstractItemView::SingleSelection);
    grdC->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                          | QAbstractItemView::SelectedClicked);
    // The typed date: a whole date is kept, an empty mask clears the cell, anything else is
    // refused with a message and leaves the cell as it was.
    grdC->setItemDelegateForColumn(2, new platform::ui::DateDelegate(grdC, [](const QString& texto) {
                                       return QStringLiteral("Data inválida: \"%1\".").arg(texto);
                                   }));
    grdC->setColumnWidth(0, 340);
    grdC->setColumnWidth(1, 190);
    grdC->horizontalHeader()->setStretchLastSection(true);
    auto* campos = new platform::ui::FieldBinder(cdsC, this);
    // The reason has no grid column; it is typed in the memo bound to this field.
    campos->bindMemo(memoMotivo, kMotivo);

    connect(edtBusca, &QLineEdit::textChanged, this, [this] {
        btnLimparFiltro->setEnabled(!edtBusca->text().isEmpty());
        AplicaFiltro();
    });
    // Clearing the text fires textChanged, which disables this button and refilters, so no call to
    // AplicaFiltro is needed here.
    connect(btnLimparFiltro, &QPushButton::clicked, this, [this] {
        edtBusca->clear();
        edtBusca->setFocus();
    });
    // clicked fires once for a user's choice; toggled would also fire for the button that loses
    // its check and filter twice.
    for (QRadioButton* r : {rbTodos, rbAtualizados, rbNuncaAtualizados})
        connect(r, &QRadioButton::clicked, this, [this] { AplicaFiltro(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    // Closing discards what was typed.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it opens cdsC, which needs the fields above. Called from a constructor,
    // it runs this class's version even if a subclass overrides it.
    FormCreate();
}

TfrmAtualizarCarteiras::~TfrmAtualizarCarteiras()
{
    // cdsC is a member and also a child of the dialog, so deleting it with the other children
    // would destroy it twice. The widgets go now because members are destroyed before QWidget
    // deletes its children, and the grid would outlive its dataset.
    platform::ui::deleteChildrenExcept(this, &cdsC);
}

void TfrmAtualizarCarteiras::FormCreate()
{
    // An error is shown and kept inside, so the constructor completes and the dialog exists with
    // cdsC closed.
    try {
        platform::ui::CursorGuard ampulheta;
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        // Must come before cdsC is opened: both calculated fields read this hash.
        m_ultimas = UltimasAtualizacoesCarteira(dm->sqlConnMSSQL(), dm->EmpresaID);
        AbreDataSetEmpresa(cdsC);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmAtualizarCarteiras::AplicaFiltro()
{
    if (!cdsC.isOpen())
        return;
    // The cell editor is closed and the row posted before the filter changes. If posting fails,
    // the previous filter stays in force; an Abort ends the call without a message.
    FechaEditorGrade(grdC, true);
    try {
        GravaSeEditando(cdsC);
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    const QString nome = edtBusca->text();
    // 1 asks for updated people, 0 for those without an update, and -1 leaves the state out of the
    // test.
    const int atualizado = rbAtualizados->isChecked() ? 1 : rbNuncaAtualizados->isChecked() ? 0 : -1;
    if (nome.isEmpty() && atualizado < 0) {
        cdsC.clearFilter();
        return;
    }
    // The values are captured by copy because the filter outlives this call. With "ana" and 0,
    // "Mariana" without an update stays, while "Ana" with one is hidden.
    cdsC.setFilter([nome, atualizado](const Record& r) {
        return (nome.isEmpty() || r.value(QStringLiteral("Nome")).toString().contains(nome, Qt::CaseInsensitive))
            && (atualizado < 0 || r.value(QStringLiteral("Atualizado")).toInt() == atualizado);
    });
}

void TfrmAtualizarCarteiras::btnConfirmarClick()
{
    FechaEditorGrade(grdC, true);
    try {
        GravaSeEditando(cdsC);
        // Only the rows the list shows: a date typed for a person the search hides stays out.
        std::vector<AtualizacaoCarteira> atualizacoes;
        const int data = cdsC.fieldIndex(kData);
        const int motivo = cdsC.fieldIndex(kMotivo);
        const int pessoa = cdsC.fieldIndex(QStringLiteral("ColaboradorID"));
        // A closed dataset gives no turns. Rows dated 5 March, blank and 10 March yield two
        // entries: a blank cell converts to an invalid QDate and is skipped.
        for (int r = 0; cdsC.isOpen() && r < cdsC.recordCount(); ++r) {
            const QDate d = cdsC.value(r, data).toDate();
            if (d.isValid())
                atualizacoes.push_back({cdsC.value(r, pessoa).toLongLong(), d, cdsC.value(r, motivo).toString()});
        }
        {
            // The inner block ends the wait cursor before the message below appears.
            platform::ui::CursorGuard ampulheta;
            // When dm was null, FormCreate left cdsC closed, so the list is empty here and dm is
            // not dereferenced.
            if (!atualizacoes.empty())
                GravaAtualizacoesCarteira(dm->sqlConnMSSQL(), dm->EmpresaID, atualizacoes);
        }
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Dados salvos com sucesso."), platform::ui::Icone::Informacao, this);
        // Reached only when nothing above threw; after an error the dialog stays open with the
        // typed dates still in cdsC.
        accept();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
