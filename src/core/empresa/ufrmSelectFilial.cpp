#include "core/empresa/ufrmSelectFilial.h"

#include "ui_ufrmSelectFilial.h"

#include "core/Utils.h"
#include "core/colaborador/uColaboradores.h"
#include "core/empresa/uFiliais.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QHeaderView>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::DataSetModel;
using platform::ui::Mensagem;

namespace {

// The employee record as a destination: one branch, the person's own.
class DestinoColaborador : public IDestinoFilial {
public:
    explicit DestinoColaborador(IColaboradores& c) : m_c(c) {}
    QList<int> FiliaisAtuais() const override
    {
        const int filial = m_c.EmpresaIDFilial();
        return filial > 0 ? QList<int>{filial} : QList<int>{};
    }
    void RecebeFiliais(const QList<FilialEscolhida>& Filiais) override
    {
        if (!Filiais.isEmpty())
            m_c.DefineFilial(Filiais.first().EmpresaID);
    }

private:
    IColaboradores& m_c;
};

} // namespace

TfrmSelectFilial::TfrmSelectFilial(QWidget* AOwner, int Tipo, IDestinoFilial& Destino)
    : QDialog(AOwner), vTipo(Tipo == Varias ? Varias : Uma), cds(this), m_destino(Destino),
      ui(std::make_unique<Ui::TfrmSelectFilial>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSelectFilial"));
    grdFilial = ui->grdFilial;
    edtFiltro = ui->edtFiltro;
    lblTotal = ui->lblTotal;

    cds.setObjectName(QStringLiteral("cds"));
    if (dm)
        cds.setDatabase(dm->sqlConnMSSQL());
    // The head office first, then its branches.
    cds.setCommandText(SqlMatrizEFiliais());
    cds.addField(QStringLiteral("Matriz"), FieldType::Integer);
    cds.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cds.addField(QStringLiteral("NomeFantasia"), FieldType::String, 150);
    cds.addField(QStringLiteral("RazaoSocial"), FieldType::String, 150);
    cds.addInternalField(DataSetModel::tickField());
    cds.addCalculatedField(QStringLiteral("calcMatriz"), FieldType::String, [](const Record& r) -> QVariant {
        return r.value(QStringLiteral("Matriz")).toInt() == 1 ? QStringLiteral("Sim") : QString();
    }).size = 5;
    cds.setReadOnly(true);
    m_tick = cds.fieldIndex(DataSetModel::tickField());

    grdFilial->setDataSet(&cds);
    grdFilial->setTitleSort(false);
    grdFilial->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFilial->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataSetModel* modelo = grdFilial->dataSetModel();
    modelo->setColumns({DataSetModel::tickField(), QStringLiteral("calcMatriz"), QStringLiteral("NomeFantasia"),
                        QStringLiteral("RazaoSocial")});
    modelo->setColumnTitle(DataSetModel::tickField(), QStringLiteral("Selecionado"));
    modelo->setColumnTitle(QStringLiteral("calcMatriz"), QStringLiteral("Matriz"));
    modelo->setColumnTitle(QStringLiteral("NomeFantasia"), QStringLiteral("Nome Fantasia"));
    modelo->setColumnTitle(QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"));
    grdFilial->horizontalHeader()->setStretchLastSection(true);

    if (vTipo == Uma)
        connect(grdFilial, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { MarcaLinha(i.row()); });
    else
        connect(grdFilial, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
            if (!grdFilial->dataSetModel()->isTickColumn(i.column()))
                MarcaLinha(i.row());
        });
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { edtFiltroChange(); });
    connect(ui->btnLimparFiltro, &QPushButton::clicked, edtFiltro, &QLineEdit::clear);
    connect(ui->btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TfrmSelectFilial::~TfrmSelectFilial()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cds});
}

void TfrmSelectFilial::FormCreate()
{
    try {
        platform::ui::CursorGuard ampulheta;
        AbreDataSetEmpresa(cds);
        lblTotal->setText(QStringLiteral("Total de Filiais: ") + QString::number(cds.recordCount()) + QStringLiteral("   "));
        preMarca();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmSelectFilial::preMarca()
{
    QList<int> atuais = m_destino.FiliaisAtuais();
    if (vTipo == Uma)
        atuais = atuais.mid(0, 1);
    // The calendar with nothing chosen shows the head office.
    if (atuais.isEmpty() && vTipo == Varias && dm)
        atuais = {dm->EmpresaID};
    const int empresa = cds.fieldIndex(QStringLiteral("EmpresaID"));
    for (int r = 0; r < cds.recordCount(); ++r)
        cds.setInternalValue(r, m_tick, atuais.contains(cds.value(r, empresa).toInt()));
}

void TfrmSelectFilial::MarcaLinha(int Linha)
{
    if (!cds.isOpen() || Linha < 0 || Linha >= cds.recordCount())
        return;
    if (vTipo == Uma) {
        // The whole list, filtered or not: one branch only.
        const bool filtrado = cds.filtered();
        for (int r = 0; r < cds.recordCount(); ++r)
            cds.setInternalValue(r, m_tick, false);
        if (filtrado) {
            const int linha = cds.record(Linha).row();
            cds.clearFilter();
            for (int r = 0; r < cds.recordCount(); ++r)
                cds.setInternalValue(r, m_tick, cds.record(r).row() == linha);
            edtFiltroChange();
            return;
        }
        cds.setInternalValue(Linha, m_tick, true);
    } else {
        cds.setInternalValue(Linha, m_tick, !cds.value(Linha, m_tick).toBool());
    }
}

void TfrmSelectFilial::edtFiltroChange()
{
    const QString texto = edtFiltro->text();
    if (texto.isEmpty()) {
        cds.clearFilter();
        return;
    }
    // The typed text is compared as it is: quotes and percent signs are plain characters.
    const int fantasia = cds.fieldIndex(QStringLiteral("NomeFantasia"));
    const int razao = cds.fieldIndex(QStringLiteral("RazaoSocial"));
    cds.setFilter([texto, fantasia, razao](const Record& r) {
        return r.value(fantasia).toString().contains(texto, Qt::CaseInsensitive)
            || r.value(razao).toString().contains(texto, Qt::CaseInsensitive);
    });
}

QList<FilialEscolhida> TfrmSelectFilial::Selecionadas() const
{
    QList<FilialEscolhida> escolha;
    const int empresa = cds.fieldIndex(QStringLiteral("EmpresaID"));
    const int fantasia = cds.fieldIndex(QStringLiteral("NomeFantasia"));
    for (int r = 0; cds.isOpen() && r < cds.recordCount(); ++r)
        if (cds.value(r, m_tick).toBool())
            escolha.append({cds.value(r, empresa).toInt(), cds.value(r, fantasia).toString()});
    return escolha;
}

void TfrmSelectFilial::btnConfirmarClick()
{
    // A tick hidden by the filter still counts.
    cds.clearFilter();
    QList<FilialEscolhida> escolha = Selecionadas();
    try {
        if (vTipo == Uma) {
            if (escolha.isEmpty()) {
                reject();
                return;
            }
            m_destino.RecebeFiliais({escolha.first()});
        } else {
            // No tick: the head office.
            if (escolha.isEmpty() && cds.isOpen()) {
                if (!cds.isEmpty())
                    escolha.append({cds.value(0, cds.fieldIndex(QStringLiteral("EmpresaID"))).toInt(),
                                    cds.value(0, cds.fieldIndex(QStringLiteral("NomeFantasia"))).toString()});
            }
            m_destino.RecebeFiliais(escolha);
        }
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    accept();
}

bool SelecionaFilialColaborador(QWidget* Dono, IColaboradores& Colaboradores)
{
    DestinoColaborador destino(Colaboradores);
    TfrmSelectFilial picker(Dono, TfrmSelectFilial::Uma, destino);
    return picker.exec() == QDialog::Accepted;
}
