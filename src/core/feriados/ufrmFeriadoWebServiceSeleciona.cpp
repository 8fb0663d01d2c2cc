#include "core/feriados/ufrmFeriadoWebServiceSeleciona.h"

#include "ui_ufrmFeriadoWebServiceSeleciona.h"

#include "core/feriados/uFeriados.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CancelableWait.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <atomic>
#include <memory>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::DataSetModel;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

// Calls the service off the window's thread behind a progress window whose "Cancelar" (or
// Esc) ends the wait and the request at once (platform::Abort), so that a slow service
// never holds the user.
QList<feriados::Holiday> buscaComCancelar(QWidget* pai, feriados::HolidaySoap cliente, int ano)
{
    const auto cancelar = std::make_shared<std::atomic<bool>>(false);
    cliente.defineCancelamento(cancelar);
    // The worker's late answer, after a cancel, lands here and is dropped with it.
    const auto encontrados = std::make_shared<QList<feriados::Holiday>>();
    platform::ui::runCancelable(pai,
                                {QStringLiteral("Buscando os feriados oficiais de %1...").arg(ano), QStringLiteral("Feriados Oficiais"),
                                 QStringLiteral("dlgBuscaFeriados")},
                                cancelar, [cliente, ano, encontrados] { *encontrados = cliente.GetNationalHolidays(ano); });
    return *encontrados;
}

} // namespace

TfrmFeriadoWebServiceSeleciona::TfrmFeriadoWebServiceSeleciona(QWidget* owner)
    : QDialog(owner), cdsF(this), ui(std::make_unique<Ui::TfrmFeriadoWebServiceSeleciona>())
{
    ui->setupUi(this);
    edtAno = ui->edtAno;
    actProcessar = ui->actProcessar;
    grdFeriados = ui->grdFeriados;
    mmoDescricao = ui->mmoDescricao;
    btnSelecionarTodos = ui->btnSelecionarTodos;
    btnRemoverSelecao = ui->btnRemoverSelecao;
    btnImportar = ui->btnImportar;
    btnCancelar = ui->btnCancelar;

    // Digits only; the size of the number is checked when it is used.
    edtAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edtAno));
    actProcessar->setIcon(platform::ui::makeIcon({Glyph::Search, QColor(0x2f, 0x6d, 0xb5)}));
    ui->spdProcessar->setDefaultAction(actProcessar);
    ui->spdProcessar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    cdsF.setObjectName(QStringLiteral("cdsF"));
    cdsF.addField(QStringLiteral("Feriado"), FieldType::String, 200);
    cdsF.addField(QStringLiteral("Data"), FieldType::Date);
    cdsF.addField(QStringLiteral("Descricao"), FieldType::Memo);
    cdsF.addInternalField(DataSetModel::tickField());
    cdsF.createDataSet();

    grdFeriados->setDataSet(&cdsF);
    grdFeriados->setTitleSort(false);
    grdFeriados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFeriados->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFeriados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFeriados->dataSetModel()->setColumns({DataSetModel::tickField(), QStringLiteral("Feriado"), QStringLiteral("Data")});
    grdFeriados->dataSetModel()->setColumnTitle(DataSetModel::tickField(), QStringLiteral("Selecionado?"));
    grdFeriados->setColumnWidth(0, 90);
    grdFeriados->setColumnWidth(1, 360);
    grdFeriados->horizontalHeader()->setStretchLastSection(true);

    const auto mostraDescricao = [this] {
        mmoDescricao->setPlainText(cdsF.isOpen() && !cdsF.isEmpty() ? cdsF.value(QStringLiteral("Descricao")).toString()
                                                                     : QString());
    };
    connect(&cdsF, &DataSet::currentChanged, this, mostraDescricao);
    connect(&cdsF, &DataSet::resetDone, this, mostraDescricao);

    connect(actProcessar, &QAction::triggered, this, [this] { actProcessarExecute(); });
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [this] { btnSelecionarTodosClick(); });
    connect(btnRemoverSelecao, &QPushButton::clicked, this, [this] { btnRemoverSelecaoClick(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    atualizaBotoes();
}

TfrmFeriadoWebServiceSeleciona::~TfrmFeriadoWebServiceSeleciona()
{
    hide();
    platform::ui::deleteChildrenExcept(this, &cdsF);
}

void TfrmFeriadoWebServiceSeleciona::keyPressEvent(QKeyEvent* event)
{
    // Enter anywhere in the dialog searches.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        actProcessarExecute();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmFeriadoWebServiceSeleciona::atualizaBotoes()
{
    const bool comLinhas = cdsF.isOpen() && !cdsF.isEmpty();
    for (QPushButton* botao : {btnSelecionarTodos, btnRemoverSelecao, btnImportar})
        botao->setEnabled(comLinhas);
}

void TfrmFeriadoWebServiceSeleciona::actProcessarExecute()
{
    const QString texto = edtAno->text().trimmed();
    if (texto.isEmpty()) {
        edtAno->setFocus();
        Mensagem::atencao(QStringLiteral("Necessário informar um ano de busca."), this);
        atualizaBotoes();
        return;
    }
    try {
        bool numero = false;
        const int ano = texto.toInt(&numero);
        if (!numero || ano < 1 || ano > 9999)
            throw platform::Error(QStringLiteral("Ano de busca inválido: \"%1\". Informe um ano de 1 a 9999.").arg(texto));
        QList<feriados::Holiday> encontrados;
        encontrados = buscaComCancelar(this, feriados::GetHolidaySoap(), ano);
        // The list shows the last search only.
        cdsF.close();
        cdsF.createDataSet();
        const int marca = cdsF.fieldIndex(DataSetModel::tickField());
        for (const feriados::Holiday& h : encontrados) {
            cdsF.append();
            cdsF.setValue(QStringLiteral("Feriado"), h.Name_);
            cdsF.setValue(QStringLiteral("Data"), h.Date);
            cdsF.setValue(QStringLiteral("Descricao"), h.Description);
            cdsF.post();
            cdsF.setInternalValue(cdsF.currentRow(), marca, true);
        }
        cdsF.mergeChangeLog();
        cdsF.first();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaBotoes();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmFeriadoWebServiceSeleciona::marcaTodos(bool marcado)
{
    if (!cdsF.isOpen() || cdsF.isEmpty())
        return;
    const QString atual = cdsF.value(QStringLiteral("Feriado")).toString();
    cdsF.setInternalValueAll(cdsF.fieldIndex(DataSetModel::tickField()), marcado);
    cdsF.locate(QStringLiteral("Feriado"), atual);
}

void TfrmFeriadoWebServiceSeleciona::btnSelecionarTodosClick()
{
    marcaTodos(true);
}

void TfrmFeriadoWebServiceSeleciona::btnRemoverSelecaoClick()
{
    marcaTodos(false);
}

void TfrmFeriadoWebServiceSeleciona::btnImportarClick()
{
    QList<FeriadoOficial> marcados;
    const int marca = cdsF.fieldIndex(DataSetModel::tickField());
    const int nome = cdsF.fieldIndex(QStringLiteral("Feriado"));
    const int data = cdsF.fieldIndex(QStringLiteral("Data"));
    const int descricao = cdsF.fieldIndex(QStringLiteral("Descricao"));
    for (int r = 0; r < cdsF.recordCount(); ++r)
        if (cdsF.value(r, marca).toBool())
            marcados << FeriadoOficial{cdsF.value(r, nome).toString(), cdsF.value(r, data).toDate(),
                                       cdsF.value(r, descricao).toString()};
    if (marcados.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Nenhum feriado selecionado para importar."), this);
        return;
    }
    ResultadoImportacaoFeriados r;
    try {
        platform::ui::CursorGuard ampulheta;
        if (!dm)
            throw platform::Error(QStringLiteral("Não há conexão com o banco de dados."));
        r = ImportaFeriados(dm->sqlConnMSSQL(), dm->EmpresaID, marcados);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    m_importados = r.importados;
    QString texto = QStringLiteral("%1 feriado(s) importado(s) como feriado(s) nacional(is).").arg(r.importados);
    if (r.existentes > 0)
        texto += QStringLiteral("\r\r%1 feriado(s) não importado(s): já existe feriado cadastrado nessa data.").arg(r.existentes);
    Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, this);
    accept();
}
