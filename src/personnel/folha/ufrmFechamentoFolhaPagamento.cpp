/*
 * Drives the monthly payroll dialog, which has two pages: the months of a chosen year with their
 * employee and payslip counts, and the employees of one month with the payslips of the current
 * one. Data flows from the outside in: the current month row sets m_mes, carregaFuncionarios lists
 * the employees for it, and carregaPagamentos lists the payslips of the current employee. Three
 * in-memory datasets feed the grids and are rebuilt from queries after a change, so edits go
 * through dmFolhaPagamento or other dialogs and not through the grids. Most commands run inside
 * executa, which turns a failure into a message.
 */
#include "personnel/folha/ufrmFechamentoFolhaPagamento.h"

#include "core/Utils.h"
#include "core/base/ufrmCarregando.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "personnel/folha/FolhaMensal.h"
#include "personnel/folha/udmFolhaPagamento.h"
#include "personnel/folha/ufrmFolhaPagamento.h"
#include "personnel/folha/ufrmFolhaPagamentoCodigos.h"
#include "personnel/folha/ufrmFolhaPagamentoEspelhoResumo.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHolerite.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"
#include "ui_ufrmFechamentoFolhaPagamento.h"

#include <QPointer>
#include <QScopeGuard>

#include <memory>

using platform::Money;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CellStyle;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmFechamentoFolhaPagamento* frmFechamentoFolhaPagamento = nullptr;

namespace {
// These page numbers must match the order of the tabs of pgcPrincipal in the form.
constexpr int PaginaListagemFechamentoFolhaPagamento = 0;
constexpr int PaginaDetalhe = 1;
const QColor kVermelhoFechamentoFolhaPagamento(0xFF, 0x79, 0x79);
const QColor kVerdeFechamentoFolhaPagamento(0x00, 0x80, 0x00);

// Closes the shared "loading" window however the work ends.
struct Carregando {
    Carregando() { MostraCarregando(); }
    ~Carregando() { FechaCarregando(); }
};

// Turns a missing payroll module into an exception, which the commands below show as a message
// instead of dereferencing a null pointer.
TdmFolhaPagamento& moduloFolha()
{
    if (!dmFolhaPagamento)
        throw platform::Error(QStringLiteral("Módulo da folha de pagamento não criado."));
    return *dmFolhaPagamento;
}
} // namespace

// Defines the three datasets and their grids, connects the commands, fills the years and loads the
// month list. The order at the end matters: btnAtualizarClick reads the year from the combo, so
// the combo must be filled and positioned first. This first load runs outside executa, so a
// failing query reaches whoever is creating the dialog.
TfrmFechamentoFolhaPagamento::TfrmFechamentoFolhaPagamento(QWidget* owner)
    : QDialog(owner), cdsMeses(this), cdsFuncionarios(this), cdsPagamentos(this),
      ui(std::make_unique<Ui::TfrmFechamentoFolhaPagamento>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    cdsMeses.setObjectName(QStringLiteral("cdsMeses"));
    cdsMeses.addField(QStringLiteral("Mes"), FieldType::Integer).visible = false;
    // Hidden from the grid but needed by the code: carregaFuncionarios takes the month to open
    // from this date, not from the month's name.
    cdsMeses.addField(QStringLiteral("calcDataReferencia"), FieldType::Date).visible = false;
    cdsMeses.addField(QStringLiteral("calcMesRef"), FieldType::String).label = QStringLiteral("Mês Referência");
    cdsMeses.addField(QStringLiteral("QtdFunc"), FieldType::Integer).label = QStringLiteral("Qtd. Funcionários Admitidos");
    cdsMeses.addField(QStringLiteral("calcQtdFolha"), FieldType::Integer).label = QStringLiteral("Qtd. Funcionários com Pagamento");
    cdsMeses.createDataSet();
    ui->grdMeses->setDataSet(&cdsMeses);
    ui->grdMeses->setTitleSort(false);
    // Marks a month that still lacks payslips: with 10 employees and 8 of them paid the count is
    // white on red, with 10 and 10 it keeps the normal look. The field name is compared without
    // regard to case.
    ui->grdMeses->dataSetModel()->addColorRule([](const Record& r, const QString& campo) {
        CellStyle estilo;
        if (campo.compare(QLatin1String("calcQtdFolha"), Qt::CaseInsensitive) == 0
            && r.value(QStringLiteral("calcQtdFolha")).toInt() < r.value(QStringLiteral("QtdFunc")).toInt()) {
            estilo.background = kVermelhoFechamentoFolhaPagamento;
            estilo.foreground = QColor(Qt::white);
        }
        return estilo;
    });

    cdsFuncionarios.setObjectName(QStringLiteral("cdsFuncionarios"));
    cdsFuncionarios.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsFuncionarios.addField(QStringLiteral("calcFolhaPgtoVerificada"), FieldType::String).label = QStringLiteral("Folha Pagto.Verificada?");
    cdsFuncionarios.addField(QStringLiteral("calcQtdFolhaPgto"), FieldType::Integer).label = QStringLiteral("Qtd. Pagamentos");
    cdsFuncionarios.addField(QStringLiteral("Nome"), FieldType::String);
    cdsFuncionarios.addField(QStringLiteral("Titulo"), FieldType::String).label = QStringLiteral("Cargo");
    cdsFuncionarios.sortBy(QStringLiteral("Nome"));
    cdsFuncionarios.createDataSet();
    ui->grdFuncionarios->setDataSet(&cdsFuncionarios);
    ui->grdFuncionarios->setTitleSort(false);
    // Several rows can be selected for the sake of the copy command; adding and printing act on
    // the current row alone.
    ui->grdFuncionarios->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->grdFuncionarios->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui->grdFuncionarios->dataSetModel()->addColorRule([](const Record& r, const QString& campo) {
        CellStyle estilo;
        if (campo.compare(QLatin1String("calcFolhaPgtoVerificada"), Qt::CaseInsensitive) == 0) {
            // The colour follows the number of payslips, while the Sim or Não text in the same
            // cell comes from verificado(), so the two are decided separately.
            estilo.background = r.value(QStringLiteral("calcQtdFolhaPgto")).toInt() > 0 ? kVerdeFechamentoFolhaPagamento : kVermelhoFechamentoFolhaPagamento;
            estilo.foreground = QColor(Qt::white);
        }
        return estilo;
    });

    cdsPagamentos.setObjectName(QStringLiteral("cdsPagamentos"));
    cdsPagamentos.addField(QStringLiteral("FolhaPagamentoID"), FieldType::Integer).visible = false;
    // The first name of each pair is the field that carregaPagamentos fills, so a name changed
    // here must change there too. The order of the pairs is the order in which the columns are
    // created.
    const std::pair<const char*, const char*> colunas[] = {
        {"SalarioBase", "Salário Base"}, {"TotalVencimento", "Total Vencimentos"}, {"TotalDesconto", "Total Descontos"},
        {"SalarioLiquido", "Salario Líquido"}, {"BaseFGTS", "Base FGTS"}, {"BaseINSS", "Base INSS"}, {"FGTS", "FGTS"},
        {"BaseIRRF", "Base IRRF"}, {"FaixaIRRF", "Faixa IRRF"}, {"MultaFGTS", "Multa FGTS"}, {"FeriasProporcional", "Férias"},
        {"DecimoTerceiroProporcional", "13º"}, {"Multa", "Multa"}, {"OutrosEncargos", "Outros Encargos"},
        {"AvisoPrevio", "Aviso Prévio"}};
    for (const auto& [campo, titulo] : colunas) {
        // The amounts are stored as text already formatted with two decimals, hence the String
        // type and the explicit right alignment.
        platform::db::Field& valor = cdsPagamentos.addField(QString::fromLatin1(campo), FieldType::String);
        valor.label = QString::fromUtf8(titulo);
        valor.alignRight = true;
    }
    cdsPagamentos.createDataSet();
    ui->grdPagamentos->setDataSet(&cdsPagamentos);
    ui->grdPagamentos->setTitleSort(false);

    // Moving to another employee reloads the payslips. The flag silences this while
    // carregaFuncionarios rebuilds the rows, which would otherwise run queries for rows still
    // being filled, and the page test avoids queries while the month list is showing.
    connect(&cdsFuncionarios, &platform::db::DataSet::currentChanged, this, [this] {
        if (!m_recarregando && ui->pgcPrincipal->currentIndex() == PaginaDetalhe)
            carregaPagamentos();
    });
    // The first function refuses the change of tab while there are no months, since the detail
    // page needs a current month row; the second loads the page just reached. mostraDetalhe and
    // mostraListagem switch pages from code and do their own loading.
    platform::ui::onUserTabChange(
        ui->pgcPrincipal, [this](int, int) { return !cdsMeses.isEmpty(); },
        [this](int pagina) {
            if (pagina == PaginaDetalhe)
                executa([this] { carregaFuncionarios(); });
            else
                executa([this] { btnAtualizarClick(); });
        });

    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnAtualizar, &QPushButton::clicked, this, [this] { executa([this] { btnAtualizarClick(); }); });
    connect(ui->btnAdicionarPagamento, &QPushButton::clicked, this, &TfrmFechamentoFolhaPagamento::btnAdicionarPagamentoClick);
    connect(ui->btnCopiarPagamento, &QPushButton::clicked, this, &TfrmFechamentoFolhaPagamento::btnCopiarPagamentoClick);
    connect(ui->btnImprimirHolerite, &QPushButton::clicked, this, &TfrmFechamentoFolhaPagamento::btnImprimirHoleriteClick);
    connect(ui->btnExcluirPagamento, &QPushButton::clicked, this, &TfrmFechamentoFolhaPagamento::btnExcluirPagamentoClick);
    connect(ui->btnEspelho, &QPushButton::clicked, this, [this] {
        executa([this] {
            TfrmFolhaPagamentoEspelhoResumo f(this);
            f.exec();
        });
    });
    connect(ui->btnGerenciarLancamentos, &QPushButton::clicked, this, [this] {
        executa([this] {
            TfrmFolhaPagamentoCodigos f(this, false, 0);
            f.exec();
        });
    });
    connect(ui->btnRelatorioHolerite, &QPushButton::clicked, this, [this] {
        executa([this] {
            const std::unique_ptr<TfrmRelatorioFolhaPagamentoHoleriteSeleciona> f(
                CriaFormulario<TfrmRelatorioFolhaPagamentoHoleriteSeleciona>(this));
            // CriaFormulario may answer no form, so the pointer is tested before use.
            if (f)
                f->exec();
        });
    });

    const int ano = platform::sys::Clock::today().year();
    // Offers the years from 2016 to the one after the current year: in 2025 the list ends at 2026.
    // The number is also stored as item data, which findData and btnAtualizarClick use instead of
    // the text.
    for (int a = 2016; a <= ano + 1; ++a)
        ui->cbbAno->addItem(QString::number(a), a);
    ui->cbbAno->setCurrentIndex(ui->cbbAno->findData(ano));
    ui->pgcPrincipal->setCurrentIndex(PaginaListagemFechamentoFolhaPagamento);
    btnAtualizarClick();
}

TfrmFechamentoFolhaPagamento::~TfrmFechamentoFolhaPagamento()
{
    // The datasets are members of this object but also its Qt children, so they are left out here:
    // their own destructors run afterwards, and deleting them as children would destroy them
    // twice. The other children go first, while the datasets that the grids show are still alive.
    platform::ui::deleteChildrenExcept(this, {&cdsMeses, &cdsFuncionarios, &cdsPagamentos});
}

// Runs a command and keeps its exceptions from reaching the Qt event loop. Abort is dropped
// silently because the payroll module shows its message before throwing it; other standard
// exceptions are shown here. The caller is not told of a failure, so code that must act on one
// needs its own try, as in btnCopiarPagamentoClick.
void TfrmFechamentoFolhaPagamento::executa(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Rebuilds the month list for the chosen year. The query runs before the old rows are closed, so
// if it throws the grid keeps them.
void TfrmFechamentoFolhaPagamento::btnAtualizarClick()
{
    platform::ui::CursorGuard ampulheta;
    const int ano = ui->cbbAno->currentData().toInt();
    const QList<folha::MesFolha> meses =
        folha::listaMeses(dm->sqlConnMSSQL(), dm->EmpresaID, ano, platform::sys::Clock::today());
    // The position is remembered by row number and must be read before the dataset is closed.
    const int atual = cdsMeses.recNo();
    cdsMeses.close();
    cdsMeses.createDataSet();
    for (const folha::MesFolha& m : meses) {
        cdsMeses.append();
        cdsMeses.setValue(QStringLiteral("Mes"), m.Mes);
        cdsMeses.setValue(QStringLiteral("calcDataReferencia"), m.Referencia);
        cdsMeses.setValue(QStringLiteral("calcMesRef"), RetornaNomeMes(m.Mes));
        cdsMeses.setValue(QStringLiteral("QtdFunc"), m.QtdFunc);
        cdsMeses.setValue(QStringLiteral("calcQtdFolha"), m.QtdFolha);
        cdsMeses.post();
    }
    cdsMeses.mergeChangeLog();
    // Returns to the same row, limited to the new list: from row 12 a list of 7 months lands on
    // row 7, and a position below 1 becomes 1. The test for an empty list is required, because
    // std::clamp needs its upper limit not to be below the lower one.
    if (!cdsMeses.isEmpty())
        cdsMeses.moveTo(std::clamp(atual, 1, cdsMeses.recordCount()));
    ui->grdMeses->adjustColumnWidths();
}

// Opens the detail page for the current month row, or answers false and stays on the list when
// there are no months. Errors of the load go to the caller, as executa is not used here.
bool TfrmFechamentoFolhaPagamento::mostraDetalhe()
{
    if (cdsMeses.isEmpty())
        return false;
    ui->pgcPrincipal->setCurrentIndex(PaginaDetalhe);
    carregaFuncionarios();
    return true;
}

// The counts are read again on return because payslips may have been added or deleted on the
// detail page.
void TfrmFechamentoFolhaPagamento::mostraListagem()
{
    ui->pgcPrincipal->setCurrentIndex(PaginaListagemFechamentoFolhaPagamento);
    btnAtualizarClick();
}

// Loads the employees of the current month row and then the payslips of one of them. It sets
// m_mes, which the payslip queries, the editor, the copy and the print all use, so it must run
// before them. Without months it returns and leaves everything as it was.
void TfrmFechamentoFolhaPagamento::carregaFuncionarios()
{
    if (cdsMeses.isEmpty())
        return;
    m_mes = cdsMeses.value(QStringLiteral("calcDataReferencia")).toDate();
    ui->lblMes->setText(RetornaNomeMes(m_mes.month()) + QStringLiteral(" de ") + QString::number(m_mes.year()));
    // The employee is remembered by key and not by row number, since the rows are kept in name
    // order and people may enter or leave the list between loads.
    const int atual = cdsFuncionarios.value(QStringLiteral("ColaboradorID")).toInt();
    const auto funcionarios = folha::funcionariosDoMes(dm->sqlConnMSSQL(), dm->EmpresaID, m_mes);
    {
        m_recarregando = true;
        // Clears the flag when the block ends, even by an exception; left set, it would stop the
        // payslips from following the current employee.
        const auto fim = qScopeGuard([this] { m_recarregando = false; });
        cdsFuncionarios.close();
        cdsFuncionarios.createDataSet();
        for (const folha::FuncionarioMes& f : funcionarios) {
            cdsFuncionarios.append();
            cdsFuncionarios.setValue(QStringLiteral("ColaboradorID"), f.ColaboradorID);
            cdsFuncionarios.setValue(QStringLiteral("calcFolhaPgtoVerificada"), f.verificado() ? QStringLiteral("Sim") : QStringLiteral("Não"));
            cdsFuncionarios.setValue(QStringLiteral("calcQtdFolhaPgto"), f.QtdPagamentos);
            cdsFuncionarios.setValue(QStringLiteral("Nome"), f.Nome);
            cdsFuncionarios.setValue(QStringLiteral("Titulo"), f.Titulo);
            cdsFuncionarios.post();
        }
        cdsFuncionarios.mergeChangeLog();
        cdsFuncionarios.first();
        if (atual > 0)
            cdsFuncionarios.locate(QStringLiteral("ColaboradorID"), atual);
    }
    ui->grdFuncionarios->adjustColumnWidths();
    // One explicit load replaces the change signals ignored during the rebuild. It must stay
    // outside the block above, after the final row has been chosen.
    carregaPagamentos();
}

// Shows one row for each payslip of the current employee in m_mes. Without an employee the dataset
// is left empty, and the print and delete commands rely on that to know there is nothing to act
// on. Each payslip is opened whole through abreFolha, so the cost grows with their number.
void TfrmFechamentoFolhaPagamento::carregaPagamentos()
{
    cdsPagamentos.close();
    cdsPagamentos.createDataSet();
    if (!cdsFuncionarios.isEmpty()) {
        const int colaborador = cdsFuncionarios.value(QStringLiteral("ColaboradorID")).toInt();
        const QList<qint64> ids = folha::pagamentosDoMes(dm->sqlConnMSSQL(), dm->EmpresaID, {colaborador}, m_mes);
        for (qint64 id : ids) {
            const FolhaAberta a = dmFolhaPagamento ? dmFolhaPagamento->abreFolha(id, m_mes) : FolhaAberta{};
            const DadosFolha& f = a.folha;
            cdsPagamentos.append();
            cdsPagamentos.setValue(QStringLiteral("FolhaPagamentoID"), id);
            const std::pair<const char*, Money> valores[] = {
                {"SalarioBase", f.SalarioBase}, {"TotalVencimento", f.Figuras.TotalVencimento},
                {"TotalDesconto", f.Figuras.TotalDesconto}, {"SalarioLiquido", f.Figuras.SalarioLiquido},
                {"BaseFGTS", f.Figuras.BaseFGTS}, {"BaseINSS", f.Figuras.BaseINSS}, {"FGTS", f.Figuras.FGTS},
                {"BaseIRRF", f.Figuras.BaseIRRF}, {"FaixaIRRF", f.Figuras.FaixaIRRF}, {"MultaFGTS", f.MultaFGTS},
                {"FeriasProporcional", f.FeriasProporcional}, {"DecimoTerceiroProporcional", f.DecimoTerceiroProporcional},
                {"Multa", f.Multa}, {"OutrosEncargos", f.OutrosEncargos}, {"AvisoPrevio", f.AvisoPrevio}};
            for (const auto& [campo, valor] : valores)
                cdsPagamentos.setValue(QString::fromLatin1(campo), valor.format(2));
            cdsPagamentos.post();
        }
    }
    cdsPagamentos.mergeChangeLog();
    cdsPagamentos.first();
    ui->grdPagamentos->adjustColumnWidths();
}

// Answers the keys of the selected employees in ascending order without repeats. Each is read by
// row index, which leaves the current row alone and so triggers no payslip reload.
QList<int> TfrmFechamentoFolhaPagamento::colaboradoresSelecionados() const
{
    QList<int> ids;
    const QModelIndexList linhas = ui->grdFuncionarios->selectionModel()->selectedRows();
    for (const QModelIndex& i : linhas)
        ids << cdsFuncionarios.value(i.row(), cdsFuncionarios.fieldIndex(QStringLiteral("ColaboradorID"))).toInt();
    // std::unique removes only neighbouring repeats, so the sort must come first: 7, 3, 7 becomes
    // 3, 7, 7 and then 3, 7.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void TfrmFechamentoFolhaPagamento::btnAdicionarPagamentoClick()
{
    if (cdsFuncionarios.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar um registro."), this);
        return;
    }
    executa([this] {
        {
            // Behind the editor's access gate, as from the employee record.
            const std::unique_ptr<TfrmFolhaPagamento> editor(
                CriaFormulario<TfrmFolhaPagamento>(this, 0, cdsFuncionarios.value(QStringLiteral("ColaboradorID")).toInt(), m_mes));
            if (editor)
                editor->exec();
        }
        // The inner block has already destroyed the editor, so the loading window covers just the
        // reload. The reload runs however the editor was closed, and also when none was created.
        Carregando carregando;
        carregaFuncionarios();
    });
}

void TfrmFechamentoFolhaPagamento::btnCopiarPagamentoClick()
{
    if (cdsFuncionarios.isEmpty())
        return;
    const QList<int> selecionados = colaboradoresSelecionados();
    auto& db = dm->sqlConnMSSQL();
    // With no row or one row selected, the copy takes the current employee; from two rows on it
    // takes the selection.
    if (selecionados.size() < 2) {
        if (!Mensagem::pergunta(QStringLiteral("Cofirma a cópia do pagamento para o próximo mês?"), this))
            return;
        const QList<qint64> ids =
            folha::pagamentosDoMes(db, dm->EmpresaID, {cdsFuncionarios.value(QStringLiteral("ColaboradorID")).toInt()}, m_mes);
        if (ids.isEmpty()) {
            Mensagem::atencao(QStringLiteral("Não há pagamento para copiar."), this);
            return;
        }
        // A try of its own instead of executa, because a failure must also skip the success
        // message below. That message stands outside the block so that the loading window and the
        // hourglass are gone before it appears.
        try {
            platform::ui::CursorGuard ampulheta;
            Carregando carregando;
            moduloFolha().copiaPagamentoProximoMes(ids);
            carregaFuncionarios();
        } catch (const platform::Abort&) {
            return;
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
            return;
        }
        Mensagem::atencao(QStringLiteral("Pagamento copiado com sucesso."), this);
        return;
    }
    // Every selected employee must have a payslip to copy; then all are copied together.
    const QList<qint64> ids = folha::pagamentosDoMes(db, dm->EmpresaID, selecionados, m_mes);
    // The number of keys cannot tell whether everyone has a payslip, because one employee may have
    // several: with three selected, two payslips for the first, one for the second and none for
    // the third also make three keys. The check therefore goes employee by employee, using the
    // counts already in the grid.
    QSet<int> comPagamento;
    for (int i = 0; i < cdsFuncionarios.recordCount(); ++i)
        if (cdsFuncionarios.value(i, cdsFuncionarios.fieldIndex(QStringLiteral("calcQtdFolhaPgto"))).toInt() > 0)
            comPagamento.insert(cdsFuncionarios.value(i, cdsFuncionarios.fieldIndex(QStringLiteral("ColaboradorID"))).toInt());
    for (int c : selecionados) {
        if (!comPagamento.contains(c)) {
            Mensagem::atencao(QStringLiteral("Impossível processar cópia de pagamentos, pois um dos funcionário não tem um "
                                             "pagamento para ser copiado."),
                              this);
            return;
        }
    }
    try {
        Carregando carregando;
        moduloFolha().copiaPagamentoProximoMes(ids);
        carregaFuncionarios();
        // The keys are sorted, so this goes to the selected employee with the lowest
        // ColaboradorID, not the first by name. The move also reloads the payslips, as the flag is
        // clear again.
        cdsFuncionarios.locate(QStringLiteral("ColaboradorID"), selecionados.first());
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::atencao(QStringLiteral("Todos os pagamentos foram cópiados com sucesso."), this);
}

// Prints the employee's confirmed payslips of the whole month, not just the row current in the
// payslip grid.
void TfrmFechamentoFolhaPagamento::btnImprimirHoleriteClick()
{
    if (cdsPagamentos.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Funcionário sem pagamento."), this);
        return;
    }
    executa([this] {
        const QList<qint64> ids = moduloFolha().retornaFolhaPagamentoIDRelatorioHolerite(
            cdsFuncionarios.value(QStringLiteral("ColaboradorID")).toInt(), m_mes, m_mes.addMonths(1).addDays(-1));
        const std::unique_ptr<TfrmRelatorioFolhaPagamentoHolerite> relatorio(CriaFormulario<TfrmRelatorioFolhaPagamentoHolerite>(this, ids));
        if (relatorio)
            m_previa = relatorio->previa();
    });
}

void TfrmFechamentoFolhaPagamento::btnExcluirPagamentoClick()
{
    if (cdsPagamentos.isEmpty())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Confirma Exclusão do Pagamento Selecionado?"), this))
        return;
    executa([this] {
        // excluiFolha also deletes confirmed payslips, so the question above is the one barrier
        // here. If it throws, the reload is skipped; otherwise reloading the employees refreshes
        // their counts and colours as well as the payslips.
        moduloFolha().excluiFolha(cdsPagamentos.value(QStringLiteral("FolhaPagamentoID")).toLongLong());
        Carregando carregando;
        carregaFuncionarios();
    });
}
