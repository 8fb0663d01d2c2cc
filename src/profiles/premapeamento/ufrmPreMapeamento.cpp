#include "profiles/premapeamento/ufrmPreMapeamento.h"

#include "ui_ufrmPreMapeamento.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "profiles/premapeamento/PreMapeamento.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"

#include <QPainter>
#include <QTabBar>

using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmPreMapeamento* frmPreMapeamento = nullptr;

QPixmap FiguraPreMapeamento(int Etapa, bool Esquerda)
{
    // Each side a scene of two pictograms on its own colour: the left one the factor's
    // positive pole (pro-active, persuasive, patient, planner), the right one the negative.
    struct Cena {
        Glyph principal, apoio;
        QColor fundo, traco;
    };
    static const Cena cenas[4][2] = {
        {{Glyph::Flag, Glyph::ArrowUp, QColor(0xfd, 0xe7, 0xd4), QColor(0xc6, 0x4b, 0x0c)},
         {Glyph::Team, Glyph::Heart, QColor(0xdc, 0xef, 0xdc), QColor(0x2e, 0x7d, 0x32)}},
        {{Glyph::People, Glyph::Star, QColor(0xfc, 0xe4, 0xec), QColor(0xad, 0x14, 0x57)},
         {Glyph::Chart, Glyph::Search, QColor(0xe1, 0xec, 0xf7), QColor(0x2f, 0x6d, 0xb5)}},
        {{Glyph::Clock, Glyph::Book, QColor(0xe8, 0xea, 0xf6), QColor(0x3f, 0x51, 0xb5)},
         {Glyph::Truck, Glyph::Refresh, QColor(0xff, 0xf3, 0xd6), QColor(0xb2, 0x6a, 0x00)}},
        {{Glyph::Calendar, Glyph::Check, QColor(0xe0, 0xf2, 0xf1), QColor(0x00, 0x69, 0x5c)},
         {Glyph::Star, Glyph::Gear, QColor(0xf3, 0xe5, 0xf5), QColor(0x6a, 0x1b, 0x9a)}},
    };
    const Cena& c = cenas[qBound(0, Etapa, 3)][Esquerda ? 0 : 1];
    QPixmap figura(240, 170);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.traco, 3));
    p.setBrush(c.fundo);
    p.drawRoundedRect(QRectF(4, 4, 232, 162), 14, 14);
    p.drawPixmap(30, 25, platform::ui::renderIcon({c.principal, c.traco}, 120));
    p.drawPixmap(150, 75, platform::ui::renderIcon({c.apoio, c.traco.darker(130)}, 64));
    return figura;
}

TfrmPreMapeamento::TfrmPreMapeamento(QWidget* AOwner, int ColaboradorID)
    : QDialog(AOwner), vColaboradorID(ColaboradorID), ui(std::make_unique<Ui::TfrmPreMapeamento>())
{
    ui->setupUi(this);
    lblEtapa = ui->lblEtapa;
    lblNome = ui->lblNome;
    btnProximo = ui->btnProximo;
    pgcEtapas = ui->pgcEtapas;
    rbA1 = ui->rbA1, rbA2 = ui->rbA2, rbC1 = ui->rbC1, rbC2 = ui->rbC2;
    rbE1 = ui->rbE1, rbE2 = ui->rbE2, rbR1 = ui->rbR1, rbR2 = ui->rbR2;
    QLabel* const figuras[4][2] = {{ui->imgA1, ui->imgA2}, {ui->imgC1, ui->imgC2}, {ui->imgE1, ui->imgE2}, {ui->imgR1, ui->imgR2}};
    for (int etapa = 0; etapa < 4; ++etapa)
        for (int lado = 0; lado < 2; ++lado)
            figuras[etapa][lado]->setPixmap(FiguraPreMapeamento(etapa, lado == 0));
    // The steps follow one another only through the button.
    pgcEtapas->tabBar()->hide();
    pgcEtapas->setCurrentIndex(0);
    connect(btnProximo, &QPushButton::clicked, this, [this] { btnProximoClick(); });
}

TfrmPreMapeamento::~TfrmPreMapeamento() = default;

void TfrmPreMapeamento::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_lido) {
        m_lido = true;
        FormShow();
    }
}

void TfrmPreMapeamento::FormShow()
{
    pgcEtapas->setCurrentIndex(0);
    try {
        CursorGuard ampulheta;
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        lblNome->setText(NomeColaboradorPreMapeamento(dm->sqlConnMSSQL(), dm->EmpresaID, vColaboradorID));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmPreMapeamento::btnProximoClick()
{
    QRadioButton* const lados[4][2] = {{rbA1, rbA2}, {rbC1, rbC2}, {rbE1, rbE2}, {rbR1, rbR2}};
    const int etapa = pgcEtapas->currentIndex();
    if (!lados[etapa][0]->isChecked() && !lados[etapa][1]->isChecked()) {
        Mensagem::atencao(QStringLiteral("Selecione ao menos uma opção."), this);
        return;
    }
    if (etapa < 3) {
        pgcEtapas->setCurrentIndex(etapa + 1);
        lblEtapa->setText(QStringLiteral("Etapa: ") + QString::number(etapa + 2) + QStringLiteral("/4"));
        if (etapa + 1 == 3)
            btnProximo->setText(QStringLiteral("&Finalizar"));
        return;
    }
    try {
        grava();
    } catch (const std::exception& e) {
        // The wizard stays on the last step so that the user can try again.
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Ocorreu um problema ao gravar o registro, tente novamente."),
                         Icone::Erro, this, platform::errorText(e));
        return;
    }
    Mensagem::atencao(QStringLiteral("Processo Realizado com Sucesso."), this);
    accept();
}

void TfrmPreMapeamento::grava()
{
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    CursorGuard ampulheta;
    PreMapeamento m;
    m.ColaboradorID = vColaboradorID;
    m.UsuarioID = dm->UsuarioID;
    m.A = rbA1->isChecked();
    m.C = rbC1->isChecked();
    m.E = rbE1->isChecked();
    m.R = rbR1->isChecked();
    m.DataHora = dm->DataHoraServidor();
    GravaPreMapeamento(dm->sqlConnMSSQL(), dm->EmpresaID, m);
}
