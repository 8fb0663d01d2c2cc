/*
 * Matches the lines of a text file to people of the company and saves the resulting codes.
 * ImportaArquivo fills the in-memory cdsCC with one row per line, bound or pending;
 * btnAmarrarClick binds the current row to the person selected in cdsC; btnSalvarClick collects
 * the bound rows and hands them to codigoponto::Grava. Nothing reaches the database before that
 * last step. The radio buttons filter cdsCC, so code that must reach every row clears the filter
 * first and calls rdgFiltroClick afterwards to restore the user's choice.
 */
#include "ufrmImportarColaboradores.h"

#include "ui_ufrmImportarColaboradores.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "core/udm.h"
#include "uCodigoPonto.h"
#include "platform/Error.h"
#include "platform/sys/Settings.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/Teardown.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TfrmImportarColaboradores* frmImportarColaboradores = nullptr;

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

const QString kCodigo = QStringLiteral("icalcCodigoPonto");
const QString kNome = QStringLiteral("icalcNome");
const QString kRelacionado = QStringLiteral("icalcNomeDivurave");
const QString kColaboradorIDImportarColaboradores = QStringLiteral("icalcColaboradorID");
const QString kStatus = QStringLiteral("icalcStatus");

} // namespace

TfrmImportarColaboradores::TfrmImportarColaboradores(QWidget* owner)
    : QDialog(owner), cdsCC(this), cdsC(this), ui(std::make_unique<Ui::TfrmImportarColaboradores>())
{
    ui->setupUi(this);
    btnImportar = ui->btnImportar;
    btnAmarrar = ui->btnAmarrar;
    btnSalvar = ui->btnSalvar;
    btnFechar = ui->btnFechar;
    rbAmbos = ui->rbAmbos;
    rbVinculados = ui->rbVinculados;
    rbPendentes = ui->rbPendentes;
    grdImportados = ui->grdImportados;
    lblAtencao = ui->lblAtencao;
    edtBusca = ui->edtBusca;
    btnLimparFiltro = ui->btnLimparFiltro;
    grdColaboradores = ui->grdColaboradores;

    QString contato = QStringLiteral("Atenção! Em caso de dúvidas sobre o layout do arquivo do relógio de ponto entre em contato "
                                     "com o GrupoVelmo");
    // The telephone is added only when the setting has text; the closing full stop is added
    // afterwards, so the sentence ends properly either way.
    const QString telefone = platform::sys::Settings::text(QLatin1String(platform::sys::keys::SupportTelephone));
    if (!telefone.isEmpty())
        contato += QStringLiteral(" pelo telefone ") + telefone;
    lblAtencao->setText(contato + QLatin1Char('.'));

    // The file's rows, in memory only.
    cdsCC.setObjectName(QStringLiteral("cdsCC"));
    cdsCC.addField(kCodigo, FieldType::String).label = QStringLiteral("Código do Ponto");
    cdsCC.addField(kNome, FieldType::String).label = QStringLiteral("Nome");
    cdsCC.addField(kRelacionado, FieldType::String).label = QStringLiteral("Colaborador Relacionado");
    // Left unset on a pending row, and read by btnSalvarClick only when icalcStatus is true.
    cdsCC.addField(kColaboradorIDImportarColaboradores, FieldType::Integer);
    cdsCC.addField(kStatus, FieldType::Boolean);
    // Derived from icalcStatus, so the text and the cell colour follow the flag without being set
    // separately.
    cdsCC.addCalculatedField(QStringLiteral("calcStatus"), FieldType::String, [](const Record& r) -> QVariant {
        return r.value(kStatus).toBool() ? QStringLiteral("Vinculado") : QStringLiteral("Pendente");
    }).label = QStringLiteral("Status");
    // cdsCC has no connection or command text: it is created empty from the fields declared above,
    // which must therefore come first.
    cdsCC.createDataSet();

    cdsC.setObjectName(QStringLiteral("cdsC"));
    if (dm)
        cdsC.setDatabase(dm->sqlConnMSSQL());
    cdsC.setCommandText(codigoponto::SqlContratadosComFilial());
    cdsC.setReadOnly(true);
    cdsC.sortBy(QStringLiteral("Nome"));

    grdImportados->setDataSet(&cdsCC);
    // The person's ID and the raw flag are left out of the columns; calcStatus stands for the
    // flag.
    grdImportados->dataSetModel()->setColumns({kCodigo, kNome, kRelacionado, QStringLiteral("calcStatus")});
    // Green for a bound row, pink for a pending one.
    const QColor vinculado = CorHtmlParaTColor(QStringLiteral("33FF99"));
    const QColor pendente = CorHtmlParaTColor(QStringLiteral("FA7883"));
    // The colours are captured by copy because the rule runs after the constructor's locals are
    // gone. Cells other than calcStatus get a default style.
    grdImportados->dataSetModel()->addColorRule([vinculado, pendente](const Record& r, const QString& campo) {
        platform::ui::CellStyle estilo;
        if (campo.compare(QLatin1String("calcStatus"), Qt::CaseInsensitive) == 0) {
            estilo.background = r.value(kStatus).toBool() ? vinculado : pendente;
            estilo.foreground = QColor(Qt::black);
        }
        return estilo;
    });
    grdColaboradores->setDataSet(&cdsC);
    grdColaboradores->dataSetModel()->setColumns({QStringLiteral("Nome"), QStringLiteral("Filial")});
    for (platform::ui::Grid* g : {grdImportados, grdColaboradores}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    grdImportados->horizontalHeader()->setStretchLastSection(true);
    grdColaboradores->horizontalHeader()->setStretchLastSection(true);

    // A cancelled dialog returns an empty string, which btnImportarClick takes as "no file".
    EscolheArquivo = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("Arquivos de texto (*.txt)"));
    };
    // The three handlers have no try block of their own and simply throw. The wrapper handles
    // this, since an exception must not leave a slot and enter Qt's event loop.
    connect(btnImportar, &QPushButton::clicked, this, [this] { platform::ui::runShowingErrors(this, [this] { btnImportarClick(); }); });
    connect(btnAmarrar, &QPushButton::clicked, this, [this] { platform::ui::runShowingErrors(this, [this] { btnAmarrarClick(); }); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { platform::ui::runShowingErrors(this, [this] { btnSalvarClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    for (QRadioButton* r : {rbAmbos, rbVinculados, rbPendentes})
        connect(r, &QRadioButton::clicked, this, [this] { rdgFiltroClick(); });
    connect(edtBusca, &QLineEdit::textChanged, this, [this] { edtBuscaChange(); });
    connect(btnLimparFiltro, &QPushButton::clicked, this, [this] {
        edtBusca->clear();
        edtBusca->setFocus();
    });

    // Last, because it opens cdsC and sizes columns that must already exist.
    FormCreate();
}

TfrmImportarColaboradores::~TfrmImportarColaboradores()
{
    // Both datasets are members as well as children of the dialog, so they are left out to avoid a
    // second destruction. The grids are deleted here, while the datasets they show still exist.
    platform::ui::deleteChildrenExcept(this, {&cdsCC, &cdsC});
}

void TfrmImportarColaboradores::FormCreate()
{
    // A failed opening leaves the dialog usable with cdsC closed, which is why btnAmarrarClick and
    // edtBuscaChange test isOpen().
    platform::ui::runShowingErrors(this, [this] { AbreDataSetEmpresa(cdsC); });
    // Set once the lists have their columns.
    grdImportados->setColumnWidth(0, 100);
    grdImportados->setColumnWidth(1, 190);
    grdImportados->setColumnWidth(2, 190);
    grdColaboradores->setColumnWidth(0, 260);
}

void TfrmImportarColaboradores::esvaziaLista()
{
    // The filter goes first: with it on, isEmpty() could be true while hidden rows remained.
    // Callers have to put the filter back.
    cdsCC.clearFilter();
    while (!cdsCC.isEmpty()) {
        cdsCC.last();
        cdsCC.remove();
    }
    cdsCC.mergeChangeLog();
}

void TfrmImportarColaboradores::btnImportarClick()
{
    // The old list is emptied before the file is chosen, so a cancel leaves it empty.
    // rdgFiltroClick then restores the filter that esvaziaLista cleared.
    esvaziaLista();
    rdgFiltroClick();
    // An unset function counts as a cancel, like an empty answer.
    const QString arquivo = EscolheArquivo ? EscolheArquivo(this) : QString();
    if (arquivo.isEmpty())
        return;
    ImportaArquivo(arquivo);
}

void TfrmImportarColaboradores::ImportaArquivo(const QString& Arquivo)
{
    platform::ui::CursorGuard ampulheta;
    // The whole file is read and checked before any row is shown: a refused file shows none.
    const std::vector<codigoponto::LinhaArquivo> linhas = codigoponto::LeArquivo(Arquivo);
    const std::vector<codigoponto::Pessoa> pessoas = codigoponto::CarregaPessoas(dm->sqlConnMSSQL(), dm->EmpresaID);
    // Needed here too, since this method can be called without the button. It also leaves cdsCC
    // unfiltered while the rows are appended.
    esvaziaLista();
    for (const codigoponto::LinhaArquivo& l : linhas) {
        // The result is an index into pessoas, negative when nobody matches. With 3, the row takes
        // the name and ID of pessoas[3] and shows "Vinculado"; with -1 both stay unset and it
        // shows "Pendente".
        const int i = codigoponto::Casa(pessoas, l);
        cdsCC.append();
        cdsCC.setValue(kCodigo, l.Codigo);
        cdsCC.setValue(kNome, l.Nome);
        if (i >= 0) {
            cdsCC.setValue(kRelacionado, pessoas[size_t(i)].Nome);
            cdsCC.setValue(kColaboradorIDImportarColaboradores, pessoas[size_t(i)].ColaboradorID);
        }
        cdsCC.setValue(kStatus, i >= 0);
        cdsCC.post();
    }
    cdsCC.mergeChangeLog();
    // Set only after every row is in, so a first file that is refused does not count as an import.
    m_importou = true;
    rdgFiltroClick();
    // Follows the filter, so the current row, the one btnAmarrarClick binds, is the first one
    // shown.
    cdsCC.first();
}

void TfrmImportarColaboradores::btnAmarrarClick()
{
    const auto aviso = [this](const QString& texto) { Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, this); };
    // The checks run from the general to the particular: no import yet, no row in the list, no
    // person to choose. Each one shows its message and leaves.
    if (!m_importou)
        return aviso(QStringLiteral("Necessario importar os colaboradores primeiro."));
    // The filter counts here: an import with every row bound is empty under rbPendentes.
    if (cdsCC.isEmpty())
        return aviso(QStringLiteral("Nenhum colaborador para realizar o vinculo."));
    if (!cdsC.isOpen() || cdsC.isEmpty())
        return aviso(QStringLiteral("Nenhum colaborador selecionado para o vínculo."));
    // Only a row that is already bound asks; a pending one is bound at once.
    if (cdsCC.value(kStatus).toBool()
        && !Mensagem::pergunta(QStringLiteral("Esse colaborador ja tem uma referência.\r\rDeseja substituir?"), this))
        return;
    // Works on the current row of each list. Name, ID and flag change together, because
    // btnSalvarClick trusts the flag to mean that the ID is set.
    cdsCC.edit();
    cdsCC.setValue(kRelacionado, cdsC.value(QStringLiteral("Nome")));
    cdsCC.setValue(kColaboradorIDImportarColaboradores, cdsC.value(QStringLiteral("ColaboradorID")));
    cdsCC.setValue(kStatus, true);
    cdsCC.post();
    cdsCC.mergeChangeLog();
}

void TfrmImportarColaboradores::btnSalvarClick()
{
    // Every row, whatever the filter shows.
    cdsCC.clearFilter();
    std::vector<codigoponto::Vinculo> vinculos;
    int pendentes = 0;
    // Of 10 rows with 7 bound, vinculos gets 7 entries and pendentes becomes 3, so the question
    // below is asked.
    for (int r = 0; r < cdsCC.recordCount(); ++r) {
        const Record linha = cdsCC.record(r);
        if (linha.value(kStatus).toBool())
            vinculos.push_back({linha.value(kColaboradorIDImportarColaboradores).toLongLong(), linha.value(kCodigo).toString()});
        else
            ++pendentes;
    }
    // Restored before the question, so a user who declines returns to the list as it was, with
    // nothing written.
    rdgFiltroClick();
    if (pendentes > 0
        && !Mensagem::pergunta(QStringLiteral("Alguns colaboradores ainda estão sem vinculo.\r\rDeseja continuar?"), this))
        return;
    {
        platform::ui::CursorGuard ampulheta;
        // Pending rows are not passed on. If this throws, the success message and accept() are
        // skipped and the dialog keeps its rows.
        codigoponto::Grava(dm->sqlConnMSSQL(), dm->EmpresaID, vinculos);
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Importação realizada com sucesso."), Icone::Informacao, this);
    accept();
}

void TfrmImportarColaboradores::rdgFiltroClick()
{
    if (rbAmbos->isChecked()) {
        cdsCC.clearFilter();
        return;
    }
    // With rbAmbos ruled out, an unchecked rbVinculados means the pending rows: vinculados is
    // false and rows whose flag is false stay.
    const bool vinculados = rbVinculados->isChecked();
    cdsCC.setFilter([vinculados](const Record& r) { return r.value(kStatus).toBool() == vinculados; });
}

void TfrmImportarColaboradores::edtBuscaChange()
{
    btnLimparFiltro->setEnabled(!edtBusca->text().isEmpty());
    // While cdsC is closed only the button changes; text typed then is not applied.
    if (cdsC.isOpen())
        FiltraDataSetPorTexto(cdsC, edtBusca->text(), QStringLiteral("Nome"));
}
