/*
 * Lets the user pick one person from a company's list and builds the printed report for the
 * current row. Showing the form opens cdsColaborador for the company, and the radio buttons and
 * name box then narrow that set through Filtra. The report button or a double click reads the
 * row's id, loads a Dados for it and passes that to the static report builder, whose preview is
 * kept in m_previa. The builder touches no widget and no database. Without dm the form can still
 * be constructed, but showing and printing return at once.
 */
#include "ufrmRelatorioResponsabilidadesColaborador.h"

#include "ui_ufrmRelatorioResponsabilidadesColaborador.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/report/BandReport.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::db::FieldType;
using platform::db::Record;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::RowSource;
using platform::report::Section;
using platform::report::TextStyle;
using platform::ui::Mensagem;

namespace {

// Owns the one-row list that body.source points to. The source is a raw pointer, so the list has
// to live as long as the report does.
struct RelatorioResponsabilidades : BandReport {
    std::shared_ptr<RowList> pessoa;
};

// Builds a new RowList on each call, so a nested section gets its own rows for each parent row.
// The values in a row must follow the order of campos.
std::unique_ptr<RowSource> lista(const QStringList& campos, QList<QVariantList> linhas)
{
    return std::make_unique<RowList>(campos, std::move(linhas));
}

} // namespace

TfrmRelatorioResponsabilidadesColaborador::TfrmRelatorioResponsabilidadesColaborador(QWidget* owner)
    : TDialogoRelatorio(owner), cdsColaborador(this), ui(std::make_unique<Ui::TfrmRelatorioResponsabilidadesColaborador>())
{
    ui->setupUi(this);
    rbTodos = ui->rbTodos;
    rbAdmitidos = ui->rbAdmitidos;
    rbDemitidos = ui->rbDemitidos;
    edtFiltro = ui->edtFiltro;
    btnLimparFiltro = ui->btnLimparFiltro;
    dbgColaboradores = ui->dbgColaboradores;
    lblTotal = ui->lblTotal;
    ckConhecimentos = ui->ckConhecimentos;
    ckHabilidades = ui->ckHabilidades;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;

    cdsColaborador.setObjectName(QStringLiteral("cdsColaborador"));
    // The connection is set only when the data module exists; FormShow makes the same test before
    // it opens the set.
    if (dm)
        cdsColaborador.setDatabase(dm->sqlConnMSSQL());
    cdsColaborador.setCommandText(responsabilidades::SqlListaColaboradores());
    // Both hidden columns are still needed: ColaboradorID selects the person to print and Admitido
    // is what Filtra compares.
    cdsColaborador.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsColaborador.addField(QStringLiteral("Nome"), FieldType::String, 250).label = QStringLiteral("Nome");
    cdsColaborador.addField(QStringLiteral("Admitido"), FieldType::Integer).visible = false;
    // The list serves only for choosing, so editing is closed both on the data set and on the
    // grid. Single selection matches the report, which takes one person from the current row.
    cdsColaborador.setReadOnly(true);
    dbgColaboradores->setDataSet(&cdsColaborador);
    dbgColaboradores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgColaboradores->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgColaboradores->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgColaboradores->setSwallowCtrlDelete(true);
    dbgColaboradores->horizontalHeader()->setStretchLastSection(true);

    // Changing the choice toggles two buttons, one off and one on. Reacting only to the checked
    // one filters once per change.
    for (QRadioButton* rb : {rbTodos, rbAdmitidos, rbDemitidos})
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                Filtra();
        });
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { Filtra(); });
    // Clearing the box is enough, because textChanged then runs Filtra. If it is already empty no
    // signal comes and the list stays as it is.
    connect(btnLimparFiltro, &QPushButton::clicked, this, [this] { edtFiltro->clear(); });
    // The total follows the data set's own signals as well as Filtra, so it is also refreshed when
    // the set is reset outside a filter change.
    connect(&cdsColaborador, &platform::db::DataSet::currentChanged, this, [this] { atualizaTotal(); });
    connect(&cdsColaborador, &platform::db::DataSet::resetDone, this, [this] { atualizaTotal(); });
    ligaBotoes(btnGerarRelatorio, btnFechar, [this] { btnGerarRelatorioClick(); });
    // A double click does not pass through the button, so its enabled state is tested here.
    // Otherwise a double click could start a report that the disabled button refuses.
    connect(dbgColaboradores, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnGerarRelatorio->isEnabled())
            executa([this] { btnGerarRelatorioClick(); });
    });
}

TfrmRelatorioResponsabilidadesColaborador::~TfrmRelatorioResponsabilidadesColaborador()
{
    // The widgets must go while cdsColaborador still exists, since the grid points to it. Left to
    // the base destructor, they would be deleted after the members. The data set is excepted
    // because it is a member, and deleting it as a child would destroy it twice.
    platform::ui::deleteChildrenExcept(this, &cdsColaborador);
}

void TfrmRelatorioResponsabilidadesColaborador::FormShow()
{
    if (!dm)
        return;
    // An Abort ends the loading silently, while other standard exceptions are shown to the user.
    // Neither leaves this method.
    try {
        // The guard sits in an optional so that it can be ended early, before the message box
        // below opens, and not only at the end of the block.
        std::optional<platform::ui::CursorGuard> ampulheta(std::in_place);
        // Closing first makes every showing run the query again with the company that is current
        // in dm.
        cdsColaborador.close();
        cdsColaborador.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsColaborador.open();
        cdsColaborador.sortBy(QStringLiteral("Nome"));
        // Applies the choices already on the form to the newly opened rows. The emptiness test
        // below therefore sees the filtered set.
        Filtra();
        if (cdsColaborador.isEmpty()) {
            ampulheta.reset();
            btnGerarRelatorio->setEnabled(false);
            Mensagem::atencao(QStringLiteral("Não há Colaboradores Admitidos na Empresa.\r\r"
                                             "Em caso de dúvida entrar em contato com o GrupoVelmo."),
                              this);
        }
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmRelatorioResponsabilidadesColaborador::Filtra()
{
    if (!cdsColaborador.isOpen())
        return;
    // Maps the radio buttons to the value sought in Admitido: 1 for hired, 0 for dismissed, and -1
    // when neither is checked, which removes the row filter.
    const int admitido = rbAdmitidos->isChecked() ? 1 : rbDemitidos->isChecked() ? 0 : -1;
    if (admitido < 0)
        cdsColaborador.setFilter({});
    else
        cdsColaborador.setFilter([admitido](const Record& r) { return r.value(QStringLiteral("Admitido")).toInt() == admitido; });
    // Spaces at the ends of the typed text are dropped, so "  ana " searches for "ana".
    cdsColaborador.setTextFilter({QStringLiteral("Nome")}, edtFiltro->text().trimmed());
    atualizaTotal();
}

void TfrmRelatorioResponsabilidadesColaborador::atualizaTotal()
{
    // A closed set shows 0 and is not asked for its count.
    lblTotal->setText(QStringLiteral("Total de Colaboradores: ")
                      + QString::number(cdsColaborador.isOpen() ? cdsColaborador.recordCount() : 0));
}

void TfrmRelatorioResponsabilidadesColaborador::btnGerarRelatorioClick()
{
    // The empty test comes before the id is read, because with no rows there is no current person.
    if (!dm || !cdsColaborador.isOpen() || cdsColaborador.isEmpty())
        return;
    responsabilidades::Opcoes opcoes;
    opcoes.Conhecimentos = ckConhecimentos->isChecked();
    opcoes.Habilidades = ckHabilidades->isChecked();
    // Declared outside the inner block so that the data outlives the cursor guard, which ends
    // before the preview is built.
    responsabilidades::Dados dados;
    {
        platform::ui::CursorGuard ampulheta;
        try {
            // The report date comes from dm->DataHoraServidor, not from this machine's clock. Only
            // a Recusa is handled here; other exceptions pass on to the caller.
            dados = responsabilidades::Carrega(dm->sqlConnMSSQL(), dm->EmpresaID,
                                               cdsColaborador.value(QStringLiteral("ColaboradorID")).toInt(), opcoes,
                                               dm->DataHoraServidor().date());
        } catch (const responsabilidades::Recusa& e) {
            // The two refusals are information boxes; nothing is printed.
            Mensagem::atencao(e.message(), this);
            return;
        }
    }
    const auto relatorio = rvpResponsabilidadesColaborador(dados, m_logo);
    // m_previa is a QPointer, so previa() returns null once the window has been destroyed.
    m_previa = platform::report::preview(*relatorio, this);
}

std::unique_ptr<platform::report::Report> TfrmRelatorioResponsabilidadesColaborador::rvpResponsabilidadesColaborador(
    const responsabilidades::Dados& Dados, const QImage& Logo)
{
    auto r = std::make_unique<RelatorioResponsabilidades>();
    r->title = QStringLiteral("Responsabilidades do Colaborador(a)");
    const double w = r->bodyWidth();
    const Font normal = arial(10);
    const Font negrito = normal.withBold();
    const Font secao = negrito.withSize(12);
    r->pageHeader = BandReport::logoHeader(Logo, QStringLiteral("Responsabilidades do Colaborador(a)"), w);

    // The person: one row, the header band of the report; the lists are its nested sections.
    r->pessoa = std::make_shared<RowList>(
        QStringList{QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("DataAdmissao"), QStringLiteral("calcIdade"),
                    QStringLiteral("calcTempoEmpresa")},
        QList<QVariantList>{{Dados.Nome, Dados.Cargo, Dados.DataAdmissao,
                             Dados.Idade.isNull() ? QString() : QString::number(Dados.Idade.toInt()), Dados.TempoEmpresa}});
    // The raw pointer stays valid because r->pessoa holds the list. A null Idade became an empty
    // text above, so the line prints blank instead of 0.
    r->body.source = r->pessoa.get();
    Band& cab = r->body.detail;
    cab.height = 3.4;
    const QImage foto = Dados.Foto;
    // Without a photo its area stays blank and the texts keep their place, since xr is fixed at
    // 2.8, to the right of the 2.4 wide picture.
    if (!foto.isNull())
        cab.image({0, 0.2, 2.4, 3.0}, foto);
    const double xr = 2.8, xv = 6.6;
    const struct {
        const char* rotulo;
        const char* campo;
    } linhas[] = {{"Nome:", "Nome"},
                  {"Cargo:", "Tipo"},
                  {"Data da Admissão:", "DataAdmissao"},
                  {"Idade:", "calcIdade"},
                  {"Tempo de Empresa:", "calcTempoEmpresa"}};
    // The lines start at 0.25 and step by 0.6, so the fifth is at 2.65 and ends at 3.15, above the
    // rule at 3.35. A sixth would start at 3.25 and cross that rule.
    for (int i = 0; i < 5; ++i) {
        const double y = 0.25 + i * 0.6;
        cab.text({xr, y, xv - xr - 0.1, 0.5}, QString::fromUtf8(linhas[i].rotulo), TextStyle(negrito));
        cab.field({xv, y, w - xv, 0.5}, QString::fromUtf8(linhas[i].campo), TextStyle(normal));
    }
    cab.line({0, 3.35}, {w, 3.35}, 0.8);

    // Captures by reference, which is sound only because it is called while this function runs. It
    // must not be stored in the report like the row functions below.
    const auto titulo = [&](Band& b, const QString& texto) {
        b.height = 0.9;
        b.text({0, 0.25, w, 0.6}, texto, TextStyle(secao));
    };

    // Knowledge items with the specialist items held under each.
    if (!Dados.Conhecimentos.isEmpty()) {
        Section& s = r->body.addChild();
        QList<QVariantList> itens;
        // The position goes into the row as Indice, which is how the nested section finds the
        // specialist items of its parent.
        for (int i = 0; i < Dados.Conhecimentos.size(); ++i)
            itens << QVariantList{i, Dados.Conhecimentos[i].Descricao};
        const QStringList campos{QStringLiteral("Indice"), QStringLiteral("Descricao")};
        // The rows are captured by value because the function is stored in the report and can run
        // after this method has returned.
        s.rows = [campos, itens](const Context&) { return lista(campos, itens); };
        titulo(s.columnHeader, Dados.Conhecimentos.size() == 1 ? QStringLiteral("Conhecimento") : QStringLiteral("Conhecimentos"));
        s.detail.height = 0.55;
        s.detail.text({0.3, 0, 0.4, 0.5}, QString::fromUtf8("●"), TextStyle(normal, Qt::AlignLeft | Qt::AlignTop));
        s.detail.field({0.8, 0, w - 0.8, 0.5}, QStringLiteral("Descricao"), TextStyle(normal, Qt::AlignLeft | Qt::AlignTop, platform::report::Overflow::Wrap));
        Section& e = s.addChild();
        const QList<responsabilidades::Conhecimento> conhecimentos = Dados.Conhecimentos;
        // Runs for a parent row and reads its Indice from the context. An index out of range gives
        // a default Conhecimento, so no lines. The loop may use a member of that temporary
        // directly, because the binding keeps the whole object alive.
        e.rows = [conhecimentos](const Context& c) {
            QList<QVariantList> linhas;
            for (const QString& t : conhecimentos.value(c.value(QStringLiteral("Indice")).toInt()).Especialistas)
                linhas << QVariantList{t};
            return lista({QStringLiteral("Especialista")}, linhas);
        };
        e.detail.height = 0.5;
        e.detail.text({1.2, 0, 0.4, 0.45}, QStringLiteral("-"), TextStyle(normal.withSize(9), Qt::AlignLeft | Qt::AlignTop));
        e.detail.field({1.6, 0, w - 1.6, 0.45}, QStringLiteral("Especialista"), TextStyle(normal.withSize(9), Qt::AlignLeft | Qt::AlignTop, platform::report::Overflow::Wrap));
    }

    // Skills.
    if (!Dados.Habilidades.isEmpty()) {
        Section& s = r->body.addChild();
        QList<QVariantList> itens;
        for (const QString& h : Dados.Habilidades)
            itens << QVariantList{h};
        // A skill has no nested items, so its row carries the text alone and no Indice.
        s.rows = [itens](const Context&) { return lista({QStringLiteral("Descricao")}, itens); };
        titulo(s.columnHeader, Dados.Habilidades.size() == 1 ? QStringLiteral("Habilidade") : QStringLiteral("Habilidades"));
        s.detail.height = 0.55;
        s.detail.text({0.3, 0, 0.4, 0.5}, QString::fromUtf8("●"), TextStyle(normal, Qt::AlignLeft | Qt::AlignTop));
        s.detail.field({0.8, 0, w - 0.8, 0.5}, QStringLiteral("Descricao"), TextStyle(normal, Qt::AlignLeft | Qt::AlignTop, platform::report::Overflow::Wrap));
    }

    // Functions, each with the person's responsibilities in it.
    {
        Section& s = r->body.addChild();
        QList<QVariantList> itens;
        // The subtitle is left empty for a function without responsibilities, so
        // "Responsabilidade: " never stands over nothing. The function's name still prints.
        for (int i = 0; i < Dados.Funcoes.size(); ++i)
            itens << QVariantList{i, Dados.Funcoes[i].Nome, Dados.Funcoes[i].Responsabilidades.isEmpty() ? QString()
                                                              : QStringLiteral("Responsabilidade: ") + Dados.Funcoes[i].Nome};
        const QStringList campos{QStringLiteral("Indice"), QStringLiteral("Area"), QStringLiteral("TituloAtividade")};
        s.rows = [campos, itens](const Context&) { return lista(campos, itens); };
        titulo(s.title, QStringLiteral("Função"));
        // The height is fixed: the name takes 0.05 to 0.55 and the subtitle 0.65 to 1.15, and that
        // space remains when the subtitle is blank.
        s.detail.height = 1.2;
        s.detail.field({0.3, 0.05, w - 0.3, 0.5}, QStringLiteral("Area"), TextStyle(negrito));
        s.detail.field({0.8, 0.65, w - 0.8, 0.5}, QStringLiteral("TituloAtividade"), TextStyle(negrito.withSize(9)));
        Section& a = s.addChild();
        const QList<responsabilidades::Funcao> funcoes = Dados.Funcoes;
        // Works like the specialist rows: Indice from the function's row selects its
        // responsibilities in the captured copy.
        a.rows = [funcoes](const Context& c) {
            QList<QVariantList> linhas;
            for (const QString& t : funcoes.value(c.value(QStringLiteral("Indice")).toInt()).Responsabilidades)
                linhas << QVariantList{t};
            return lista({QStringLiteral("Atividade")}, linhas);
        };
        a.detail.height = 0.5;
        a.detail.text({1.0, 0, 0.4, 0.45}, QString::fromUtf8("●"), TextStyle(normal.withSize(9), Qt::AlignLeft | Qt::AlignTop));
        a.detail.field({1.4, 0, w - 1.4, 0.45}, QStringLiteral("Atividade"), TextStyle(normal.withSize(9), Qt::AlignLeft | Qt::AlignTop, platform::report::Overflow::Wrap));
    }

    // Signature lines.
    Band& fim = r->summary;
    fim.height = 3.0;
    // Places two lines of 7.0, each 1.0 from its edge. With a body 19 wide they run from 1 to 8
    // and from 11 to 18; a body under 16 would make them overlap.
    const double larg = 7.0, x1 = 1.0, x2 = w - 1.0 - larg;
    fim.line({x1, 2.2}, {x1 + larg, 2.2}, 0.5);
    fim.line({x2, 2.2}, {x2 + larg, 2.2}, 0.5);
    fim.text({x1, 2.3, larg, 0.5}, QStringLiteral("Assinatura Ciente"), TextStyle(normal, Qt::AlignCenter));
    fim.text({x2, 2.3, larg, 0.5}, QStringLiteral("Assinatura RH"), TextStyle(normal, Qt::AlignCenter));
    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
