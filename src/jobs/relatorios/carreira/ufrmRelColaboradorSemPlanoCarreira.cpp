/*
 * Reads the company's levels and teams once, when the window is built, and queries the people
 * afresh when the report button is pressed; a static function then draws them with those levels.
 * The radio buttons only start a timer, whose ticks read the current choice and grow or shrink the
 * window, so changing the choice halfway simply turns the movement round. The drawing function
 * works from its arguments alone and needs no window.
 */
#include "ufrmRelColaboradorSemPlanoCarreira.h"

#include "ui_ufrmRelColaboradorSemPlanoCarreira.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "uSelecaoRelatorio.h"
#include "ImagensPlanoCarreira.h"
#include "platform/Error.h"
#include "platform/report/Canvas.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using platform::Money;
using platform::report::Canvas;
using platform::report::DrawnReport;
using platform::report::Font;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmRelColaboradorSemPlanoCarreira::TfrmRelColaboradorSemPlanoCarreira(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmRelColaboradorSemPlanoCarreira>())
{
    ui->setupUi(this);
    rgOpcoes = ui->rgOpcoes;
    rbListaColaboradores = ui->rbListaColaboradores;
    rbSelecionarEquipe = ui->rbSelecionarEquipe;
    pnlEquipes = ui->pnlEquipes;
    lstEquipes = ui->lstEquipes;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;
    tmrRedimensiona = new QTimer(this);
    tmrRedimensiona->setObjectName(QStringLiteral("tmrRedimensiona"));
    tmrRedimensiona->setInterval(10);
    pnlEquipes->hide();
    // Measured after the panel is hidden, so the team list does not count in the layout's minimum.
    resize(width(), std::max(kAlturaRecolhida, minimumSizeHint().height()));

    connect(tmrRedimensiona, &QTimer::timeout, this, [this] { redimensiona(); });
    // One connection serves both options: toggled fires when this button gains the mark and also
    // when it loses it.
    connect(rbListaColaboradores, &QRadioButton::toggled, this, [this] { rgOpcoesClick(); });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { ExecutaComAviso(this, [this] { btnGerarRelatorioClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // A failed load is reported and the window still opens; what was not loaded stays empty.
    try {
        if (dm) {
            auto& db = dm->sqlConnMSSQL();
            m_niveis = carreira::CarregaNiveis(db, dm->EmpresaID);
            m_equipes = carreira::EquipesComPessoasSemPlano(db, dm->EmpresaID);
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Constructing the item with the list as parent already inserts it. The id kept in UserRole is
    // what the report button reads back, so two teams may share a name.
    for (const auto& e : m_equipes) {
        auto* item = new QListWidgetItem(e.Nome, lstEquipes);
        item->setData(Qt::UserRole, e.EquipeID);
    }
    if (lstEquipes->count() > 0)
        lstEquipes->setCurrentRow(0);
    // Also disabled after a failed load of the teams, since the team option would have nothing to
    // offer.
    rgOpcoes->setEnabled(!m_equipes.isEmpty());
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares it.
TfrmRelColaboradorSemPlanoCarreira::~TfrmRelColaboradorSemPlanoCarreira() = default;

void TfrmRelColaboradorSemPlanoCarreira::rgOpcoesClick()
{
    // The list goes at once, before the shrinking starts; when growing it waits for the last tick.
    if (rbListaColaboradores->isChecked())
        pnlEquipes->hide();
    tmrRedimensiona->start();
}

void TfrmRelColaboradorSemPlanoCarreira::redimensiona()
{
    // Three steps of 10 pixels per tick; the list shows once the window has its full height.
    // A window whose layout needs more than the short height stops at what it needs.
    if (rbSelecionarEquipe->isChecked()) {
        // A false result means there is nothing left to grow. From 142 to 297 there are 155
        // pixels, so about six ticks at 30 each.
        if (!ExpandeFormulario(this, kAlturaExpandida, 3)) {
            tmrRedimensiona->stop();
            pnlEquipes->show();
        }
    } else {
        // Worked out again at each tick, because hiding the panel changes what the layout needs.
        // If it needs 160, the target is 160 and not 142, and the height test stops the timer
        // there even if the helper still reports progress.
        const int alvo = std::max(kAlturaRecolhida, minimumSizeHint().height());
        if (!RecolheFormulario(this, alvo, 3) || height() <= alvo)
            tmrRedimensiona->stop();
    }
}

void TfrmRelColaboradorSemPlanoCarreira::btnGerarRelatorioClick()
{
    if (!dm)
        return;
    auto& db = dm->sqlConnMSSQL();
    QList<carreira::PessoaSemPlano> pessoas;
    {
        // The inner block restores the cursor before a message box can open.
        platform::ui::CursorGuard ampulheta;
        pessoas = carreira::PessoasSemPlanoCarreira(db, dm->EmpresaID);
    }
    // The whole company's list decides, whatever the option.
    if (pessoas.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Nenhum colaborador esta sem plano de carreira."), Icone::Informacao,
                         this);
        return;
    }
    // Left null for the whole company; Relatorio tests for null, not for empty, to decide whether
    // to print the team line.
    QString equipe;
    if (rbSelecionarEquipe->isChecked()) {
        const QListWidgetItem* item = lstEquipes->currentItem();
        if (!item) {
            Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar uma equipe."), Icone::Informacao, this);
            return;
        }
        equipe = item->text();
        platform::ui::CursorGuard ampulheta;
        // Replaces the company list. The teams date from the opening of the window, so this result
        // can be empty, and the report then has its headings but no person blocks.
        pessoas = carreira::MembrosSemPlanoCarreira(db, dm->EmpresaID, item->data(Qt::UserRole).toLongLong());
    }
    // Without a logo it prints without the picture (the preview says so).
    const QImage logo = CarregaLogotipoEmpresa(this);
    // The report is destroyed at the end of this statement; the QPointer turns null by itself when
    // the preview window is destroyed.
    m_previa = platform::report::preview(*Relatorio(pessoas, m_niveis, equipe, logo), this);
}

std::unique_ptr<platform::report::Report> TfrmRelColaboradorSemPlanoCarreira::Relatorio(
    const QList<carreira::PessoaSemPlano>& Pessoas, const carreira::NiveisPorTitulo& Niveis, const QString& Equipe, const QImage& Logo)
{
    // Everything is captured by value, so the drawing does not depend on the caller's lists still
    // existing when it runs.
    auto r = std::make_unique<DrawnReport>(platform::report::Orientation::Portrait, [Pessoas, Niveis, Equipe, Logo](Canvas& c) {
        platform::report::useStandardHeaderFooter(c, Logo);
        // Assigned after the standard setup, so this header and the footer below replace any it
        // has set.
        c.onHeader = [Logo](Canvas& c) {
            ImprimeCabecalhoRelatorio(c, Logo);
            c.newLine(2);
            c.setFont(QStringLiteral("Segoe UI"), 18, true);
            c.printCentered(QStringLiteral("Sem Plano de Carreira"));
            c.newLine(3);
        };
        c.onFooter = [](Canvas& c) { ImprimeRodapeRelatorio(c); };
        const double esquerda = 1.0;
        const double direita = c.pageWidth() - 1.0;
        c.begin();
        if (!Equipe.isNull()) {
            c.setFont(QStringLiteral("Segoe UI"), 15, true);
            c.setX(esquerda);
            const QString rotulo = QStringLiteral("Equipe: ");
            c.print(rotulo);
            c.setFont(QStringLiteral("Segoe UI"), 15);
            // The name starts where the bold label ended and takes the width left up to the right
            // margin.
            c.textBox({c.x(), c.y(), direita - c.x(), c.lineHeight()}, Equipe);
            c.newLine(3);
        }
        c.setFont(QStringLiteral("Segoe UI"), 15, true);
        c.image({esquerda, c.y() + 0.1, 0.5, 0.5}, SetaPlanoCarreira(), true);
        c.textBox({esquerda + 0.6, c.y(), direita - esquerda - 0.6, c.lineHeight()},
                  QStringLiteral(" Listagem de Colaboradores sem Plano de Carreira"));
        c.newLine();
        c.rule(2, esquerda, direita, c.y());
        c.rule(2, esquerda, direita, c.y() + 0.1);
        c.newLine(2);

        const Font rotulo(QStringLiteral("Segoe UI Light"), 12, true);
        const Font valor(QStringLiteral("Segoe UI Light"), 9);
        // The photo ends at 1.0 + 2.6 = 3.6, which leaves 0.4 before the first column; that column
        // is 11.5 - 4.0 - 0.5 = 7.0 wide.
        const double x1 = 4.0;
        const double x2 = 11.5;
        const double w1 = x2 - x1 - 0.5;
        const double w2 = direita - x2;
        for (const carreira::PessoaSemPlano& p : Pessoas) {
            // The larger font is set before the room is measured. A block advances five text lines
            // and two blank ones, so with eight or fewer left it starts on a new page instead of
            // being split.
            c.setFont(rotulo);
            if (c.linesLeft() <= 8)
                c.newPage();
            // Taken after the possible page change, since the photo and the closing rule are
            // placed from it.
            const double topo = c.y();
            // Missing or undecodable bytes give a null image, which the default photo replaces.
            const QImage foto = QImage::fromData(p.Foto);
            c.image({esquerda, topo, 2.6, 2.9}, foto.isNull() ? FotoPadraoPlanoCarreira() : foto, true);
            // Prints at the current height without moving down, so two calls fill both columns of
            // one line and the newLine after them ends it.
            const auto linha = [&c](const Font& f, double x, double w, const QString& t) {
                c.setFont(f);
                c.textBox({x, c.y(), w, c.lineHeight()}, t);
            };
            linha(rotulo, x1, w1, QStringLiteral("Nome"));
            linha(rotulo, x2, w2, QStringLiteral("Cargo Atual"));
            c.setFont(rotulo);
            c.newLine();
            linha(valor, x1, w1, p.Nome);
            linha(valor, x2, w2, p.Cargo);
            c.setFont(valor);
            c.newLine();
            linha(rotulo, x1, w1, QStringLiteral("Salário"));
            linha(rotulo, x2, w2, QStringLiteral("Tempo de Casa"));
            c.setFont(rotulo);
            c.newLine();
            // A missing salary prints as the default Money value, while the suggestion below
            // receives the optional itself and can tell missing from zero.
            linha(valor, x1, w1, QStringLiteral("R$ ") + p.Salario.value_or(Money()).format());
            linha(valor, x2, w2, p.DataAdmissao.isValid() ? RetornaTempoDecorrido(p.DataAdmissao, true, true, false).trimmed() : QString());
            c.setFont(valor);
            c.newLine();
            c.setFont(rotulo);
            const QString sugestao = QStringLiteral("Sugestão:");
            linha(rotulo, x1, 2.4, sugestao);
            // A title without levels gives an empty entry here, so the suggestion is still asked
            // for.
            linha(valor, x1 + 2.5, direita - x1 - 2.5, carreira::SugestaoPlanoCarreira(Niveis.value(p.TituloID), p.Salario));
            // The last line mixes both fonts; going back to the larger one makes the advance clear
            // the label too.
            c.setFont(rotulo);
            c.newLine();
            // The text may end above the bottom of the photo, which is 2.9 tall; starting at least
            // 3.0 below the top keeps the rule from crossing it.
            c.setY(std::max(c.y(), topo + 3.0));
            c.rule(1, esquerda, direita, c.y() + 0.1);
            c.newLine(2);
        }
    });
    r->title = QStringLiteral("Sem Plano de Carreira");
    return r;
}
