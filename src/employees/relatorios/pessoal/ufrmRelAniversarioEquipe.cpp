/*
 * Prints birthday sheets for one team or for all, working from data read once when the form is
 * built: the team list in cdsE and the members in cdsM. Generating a report filters and sorts cdsM
 * in memory, one block per team, and queries neither list again, so later changes in the database
 * do not show until the form is reopened. The radio buttons choose between one team and all, and
 * also start a timer that grows or shrinks the form around the team grid.
 */
#include "ufrmRelAniversarioEquipe.h"

#include "ui_ufrmRelAniversarioEquipe.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "employees/relatorios/RelatoriosPessoal.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QShowEvent>
#include <QTimer>

#include <algorithm>

TfrmRelAniversarioEquipe* frmRelAniversarioEquipe = nullptr;

using platform::ui::Mensagem;

namespace {
// Heights the timer moves the form towards: with the team grid, and without it.
const int kAlturaComGrade = 502;
const int kAlturaSemGrade = 277;
}

TfrmRelAniversarioEquipe::TfrmRelAniversarioEquipe(QWidget* owner)
    : QDialog(owner), cdsE(this), ui(std::make_unique<Ui::TfrmRelAniversarioEquipe>())
{
    ui->setupUi(this);
    rbTodas = ui->rbTodas;
    rbUma = ui->rbUma;
    cbM = ui->cbM;
    mmM = ui->mmM;
    dbgE = ui->dbgE;
    btnGerar = ui->btnGerar;
    btnFechar = ui->btnFechar;

    // January is item 0 here, so the month number is the index plus one.
    for (int m = 1; m <= 12; ++m)
        cbM->addItem(RetornaNomeMes(m));
    mmM->setPlainText(QStringLiteral("\n\nNossa empresa deseja a todos os aniversariantes um Feliz Aniversário!!!"));

    cdsE.setObjectName(QStringLiteral("cdsE"));
    cdsE.setReadOnly(true);
    dbgE->setDataSet(&cdsE);
    dbgE->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgE->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgE->hide();
    m_timer = new QTimer(this);
    m_timer->setInterval(10);
    // The direction is read from the radio button on each tick, so a click on the other button
    // halfway simply turns the movement around.
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Three steps per tick, until the height is reached.
        const bool cresce = rbUma->isChecked();
        const bool mais = cresce ? ExpandeFormulario(this, kAlturaComGrade, 3) : RecolheFormulario(this, kAlturaSemGrade, 3);
        // False from the resize call means the target height is reached. The grid appears only
        // then, so it is never squeezed into a form that is still growing.
        if (!mais) {
            m_timer->stop();
            dbgE->setVisible(cresce);
        }
    });
    connect(rbTodas, &QRadioButton::clicked, this, [this] { rgEClick(); });
    connect(rbUma, &QRadioButton::clicked, this, [this] { rgEClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    btnGerar->setDefault(true);
    // A failure in here is shown but the form still opens. If the team list cannot be opened, the
    // members are not read either and cdsM stays empty.
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        cdsE.setDatabase(dm->sqlConnMSSQL());
        cdsE.setCommandText(aniversarios::SqlEquipes());
        cdsE.sortBy(QStringLiteral("Nome"));
        AbreDataSetEmpresa(cdsE);
        dbgE->dataSetModel()->setColumns({QStringLiteral("Nome"), QStringLiteral("Qtd")});
        dbgE->dataSetModel()->setColumnTitle(QStringLiteral("Qtd"), QStringLiteral("Membros"));
        dbgE->setColumnWidth(0, 320);
        cdsM = aniversarios::Membros(dm->sqlConnMSSQL(), dm->EmpresaID);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // The index is one less than the month: in March, 3 - 1 selects item 2. It stands outside the
    // try, so the month is set even when loading failed.
    cbM->setCurrentIndex(platform::sys::Clock::today().month() - 1);
}

TfrmRelAniversarioEquipe::~TfrmRelAniversarioEquipe()
{
    // cdsE is a member as well as a child of this form, so it is left out to avoid a second
    // destruction; the grid bound to it goes first.
    platform::ui::deleteChildrenExcept(this, &cdsE);
}

void TfrmRelAniversarioEquipe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    mmM->setFocus();
}

void TfrmRelAniversarioEquipe::rgEClick()
{
    // When shrinking, the grid is hidden at once; when growing, the timer shows it at the end.
    if (rbTodas->isChecked())
        dbgE->hide();
    m_timer->start();
}

void TfrmRelAniversarioEquipe::btnGerarClick()
{
    const int mes = cbM->currentIndex() + 1;
    // Gives a sorted copy of one team's people born in the chosen month. The birth year plays no
    // part, and a person without a valid birth date is left out.
    const auto doMes = [&](qint64 equipe) {
        std::vector<aniversarios::Membro> out;
        for (const aniversarios::Membro& m : cdsM)
            if (m.EquipeID == equipe && m.DataNascimento.isValid() && m.DataNascimento.month() == mes)
                out.push_back(m);
        // By day of the month, then name.
        std::stable_sort(out.begin(), out.end(), [](const aniversarios::Membro& a, const aniversarios::Membro& b) {
            // Only the day counts, not the full date: 5 March 1990 comes before 12 March 1970.
            // People with the same day and equal names keep their order from cdsM.
            if (a.DataNascimento.day() != b.DataNascimento.day())
                return a.DataNascimento.day() < b.DataNascimento.day();
            return relatoriospessoal::MenorNome(a.Nome, b.Nome);
        });
        return out;
    };
    std::vector<aniversarios::BlocoEquipe> blocos;
    if (rbUma->isChecked()) {
        if (!cdsE.isOpen() || cdsE.isEmpty()) {
            Mensagem::atencao(QStringLiteral("Nenhum Aniversariante para o mês selecionado."), this);
            return;
        }
        // The team is the dataset's current record, which is the row chosen in the grid.
        blocos.push_back({cdsE.value(QStringLiteral("Nome")).toString(), doMes(cdsE.value(QStringLiteral("EquipeID")).toLongLong())});
        if (blocos.back().Pessoas.empty()) {
            Mensagem::atencao(QStringLiteral("Nenhum Aniversariante nesta equipe."), this);
            return;
        }
    } else if (cdsE.isOpen()) {
        // Teams without birthdays take no block.
        const int atual = cdsE.recNo();
        // Records are numbered from 1. The walk moves the current record that the grid shows, so
        // the earlier position is put back afterwards.
        for (int r = 1; r <= cdsE.recordCount(); ++r) {
            cdsE.moveTo(r);
            auto pessoas = doMes(cdsE.value(QStringLiteral("EquipeID")).toLongLong());
            if (!pessoas.empty() || !blocos.empty())
                blocos.push_back({cdsE.value(QStringLiteral("Nome")).toString(), std::move(pessoas)});
        }
        if (atual > 0)
            cdsE.moveTo(atual);
    }
    bool algum = false;
    for (const auto& b : blocos)
        algum = algum || !b.Pessoas.empty();
    // This also catches a team list that never opened, which leaves no blocks at all.
    if (!algum) {
        Mensagem::atencao(QStringLiteral("Nenhum Aniversariante para o mês selecionado."), this);
        return;
    }
    try {
        const QImage logo = CarregaLogotipoEmpresa(this);
        platform::ui::CursorGuard ampulheta;
        const auto relatorio = aniversarios::FolhaPorEquipe(blocos, mes, platform::sys::Clock::today().year(), mmM->toPlainText(), logo);
        // The preview goes to the form's parent if there is one, so that it does not depend on
        // this form staying alive.
        m_previa = platform::report::preview(*relatorio, parentWidget() ? parentWidget() : this);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
