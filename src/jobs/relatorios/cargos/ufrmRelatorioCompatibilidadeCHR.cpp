/*
 * Lets the user pick a person from a filtered list and prints that person's compatibility report.
 * The first show opens the dataset, each change of the filter text narrows it and refreshes the
 * total, and the button or a double click hands the current row's key to a second, unshown dialog.
 * That dialog loads, builds and previews the report in its constructor, and its errors travel back
 * as exceptions to the click handler, which shows them.
 */
#include "ufrmRelatorioCompatibilidadeCHR.h"

#include "ui_ufrmRelatorioCompatibilidadeCHR.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "RelatorioCompatibilidadeCHR.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Mensagem;

TfrmRelatorioCompatibilidadeCHR* frmRelatorioCompatibilidadeCHR = nullptr;

TfrmRelatorioCompatibilidadeCHR::TfrmRelatorioCompatibilidadeCHR(QWidget* owner)
    : QDialog(owner), cdsColaborador(this), ui(std::make_unique<Ui::TfrmRelatorioCompatibilidadeCHR>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRelatorioCompatibilidadeCHR"));
    // The public pointers are shortcuts to widgets that setupUi created as children of this form;
    // they are not owned through these members.
    edtFiltro = ui->edtFiltro;
    btnLimparFiltro = ui->btnLimparFiltro;
    grdColaboradores = ui->grdColaboradores;
    lblTotal = ui->lblTotal;
    chkCursos = ui->chkCursos;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;
    // Push buttons in a QDialog are auto-default, so Enter typed in the filter box could otherwise
    // press one of them.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    cdsColaborador.setObjectName(QStringLiteral("cdsColaborador"));
    if (dm)
        cdsColaborador.setDatabase(dm->sqlConnMSSQL());
    // Employed people of the company with an analysis in it and a function that has an ideal profile.
    cdsColaborador.setCommandText(SqlColaboradoresCompatibilidadeCHR());
    // Hidden from view but still needed: btnGerarRelatorioClick reads the chosen person's key from
    // this field.
    cdsColaborador.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsColaborador.addField(QStringLiteral("Nome"), FieldType::String, 300).label = QStringLiteral("Nome");
    cdsColaborador.setReadOnly(true);
    cdsColaborador.sortBy(QStringLiteral("Nome"));

    grdColaboradores->setDataSet(&cdsColaborador);
    grdColaboradores->dataSetModel()->setColumns({QStringLiteral("Nome")});
    grdColaboradores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdColaboradores->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdColaboradores->setSelectionMode(QAbstractItemView::SingleSelection);
    grdColaboradores->horizontalHeader()->setStretchLastSection(true);
    btnLimparFiltro->setIcon(platform::ui::makeIcon({platform::ui::Glyph::Refresh, QColor(0x60, 0x60, 0x60)}));

    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { edtFiltroChange(); });
    // clear() emits textChanged when there was text, and that connection already refilters the
    // list, so no direct call is needed here.
    connect(btnLimparFiltro, &QToolButton::clicked, this, [this] {
        edtFiltro->clear();
        edtFiltro->setFocus();
    });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { btnGerarRelatorioClick(); });
    connect(grdColaboradores, &QAbstractItemView::doubleClicked, this, [this] { btnGerarRelatorioClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmRelatorioCompatibilidadeCHR::~TfrmRelatorioCompatibilidadeCHR()
{
    // The dataset is a QObject child of this form and also a data member, so it is left out of the
    // deletion: it was not allocated with new and is destroyed with the members. Deleting the
    // other children here, before the members go, means the grid is gone while its dataset still
    // exists.
    platform::ui::deleteChildrenExcept(this, {&cdsColaborador});
}

void TfrmRelatorioCompatibilidadeCHR::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising.
    // Together with m_mostrado this loads the list once, so hiding and showing the form again
    // keeps the rows and the filter.
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmRelatorioCompatibilidadeCHR::FormShow()
{
    try {
        CursorGuard ampulheta;
        // Closing first lets a repeated FormShow read the list afresh.
        cdsColaborador.close();
        AbreDataSetEmpresa(cdsColaborador);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Runs after a failed opening too, so the total then reads 0 instead of keeping the designer's
    // text.
    edtFiltroChange();
}

void TfrmRelatorioCompatibilidadeCHR::edtFiltroChange()
{
    // Surrounding spaces are dropped, so " ana " filters as "ana". The count below is read after
    // the filter has been applied.
    if (cdsColaborador.isOpen())
        FiltraDataSetPorTexto(cdsColaborador, edtFiltro->text().trimmed(), QStringLiteral("Nome"));
    lblTotal->setText(QStringLiteral("Total de %1 colaborador(es)   ").arg(cdsColaborador.isOpen() ? cdsColaborador.recordCount() : 0));
}

void TfrmRelatorioCompatibilidadeCHR::btnGerarRelatorioClick()
{
    try {
        // The current row's key may be read only from an open list with a row in it; a closed or
        // empty one ends here with a message.
        if (!cdsColaborador.isOpen() || cdsColaborador.isEmpty()) {
            Mensagem::atencao(QStringLiteral("Necessário selecionar um colaborador."), this);
            return;
        }
        CursorGuard ampulheta;
        // The printer lives only until the end of this block. The preview gets this form as its
        // owner, not the printer, so it stays open afterwards. If the constructor throws, m_previa
        // keeps the preview of the previous print.
        TfrmRelatorioCompatibilidadeCHRGerar gerar(this, cdsColaborador.value(QStringLiteral("ColaboradorID")).toInt(),
                                                   chkCursos->isChecked());
        m_previa = gerar.previa();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

TfrmRelatorioCompatibilidadeCHRGerar::TfrmRelatorioCompatibilidadeCHRGerar(QWidget* AOwner, int ColaboradorID, bool Curso)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmRelatorioCompatibilidadeCHRGerar"));
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    const QImage logo = CarregaLogotipoEmpresaOuNenhum(AOwner);
    DadosCompatibilidadeCHR dados;
    {
        // The block ends the wait cursor as soon as the data is loaded, before the check that may
        // throw.
        CursorGuard ampulheta;
        dados = CarregaCompatibilidadeCHR(dm->sqlConnMSSQL(), dm->EmpresaID, ColaboradorID, Curso);
    }
    // The loader returns a plain struct with no success flag, so an empty Nome is taken to mean
    // that the person was not found.
    if (dados.Nome.isEmpty())
        throw platform::Error(QStringLiteral("O colaborador selecionado não foi encontrado."));
    CursorGuard ampulheta;
    const auto relatorio = RelatorioCompatibilidadeCHR(logo, dados);
    m_previa = platform::report::preview(*relatorio, AOwner);
}
