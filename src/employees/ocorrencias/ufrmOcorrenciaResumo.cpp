#include "employees/ocorrencias/ufrmOcorrenciaResumo.h"

#include "ui_ufrmOcorrenciaResumo.h"

#include "core/uExportarGridParaExcel.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/Teardown.h"

#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QShowEvent>
#include <QSqlRecord>
#include <QToolButton>

#include <algorithm>

TfrmOcorrenciaResumo* frmOcorrenciaResumo = nullptr;

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::Mensagem;

TfrmOcorrenciaResumo::TfrmOcorrenciaResumo(QWidget* owner)
    : QDialog(owner), cds(this), ui(std::make_unique<Ui::TfrmOcorrenciaResumo>())
{
    ui->setupUi(this);
    dtpInicio = ui->dtpInicio;
    dtpTermino = ui->dtpTermino;
    cmbFilial = ui->cmbFilial;
    cmbEquipe = ui->cmbEquipe;
    edtLocalizar = ui->edtLocalizar;
    pnlCarregando = ui->pnlCarregando;
    grdResumo = ui->grdResumo;
    btnAtualizar = ui->btnAtualizar;
    btnExportar = ui->btnExportar;
    btnFechar = ui->btnFechar;
    pnlCarregando->hide();

    cds.setObjectName(QStringLiteral("cds"));
    cds.addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cds.addField(QStringLiteral("Nome"), FieldType::String);
    grdResumo->setDataSet(&cds);
    grdResumo->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResumo->setSelectionMode(QAbstractItemView::SingleSelection);
    grdResumo->setEditTriggers(QAbstractItemView::NoEditTriggers);

    const QDate hoje = platform::sys::Clock::local().date();
    dtpInicio->setDate(hoje.addDays(-1000));
    dtpTermino->setDate(hoje);
    ui->btnLimpar->setIcon(platform::ui::makeIcon({platform::ui::Glyph::Refresh, QColor(0x60, 0x60, 0x60)}));
    ui->btnLimpar->setAutoRaise(true);

    connect(btnAtualizar, &QPushButton::clicked, this, [this] { Atualizar(); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { Atualizar(); });
    connect(edtLocalizar, &QLineEdit::textChanged, this, [this] { edtLocalizarChange(); });
    connect(ui->btnLimpar, &QToolButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { btnExportarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

TfrmOcorrenciaResumo::~TfrmOcorrenciaResumo()
{
    platform::ui::deleteChildrenExcept(this, &cds);
}

void TfrmOcorrenciaResumo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmOcorrenciaResumo::FormShow()
{
    platform::ui::runShowingErrors(this, [this] {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        auto& db = dm->sqlConnMSSQL();
        // "Todas", then the company itself and its branches.
        cmbFilial->clear();
        cmbFilial->addItem(QStringLiteral("Todas"), 0);
        for (const ocorrencias::Opcao& f : ocorrencias::FiliaisResumo(db, dm->EmpresaID))
            cmbFilial->addItem(f.Nome + (f.ID == dm->EmpresaID ? QStringLiteral(" (Matriz)") : QStringLiteral(" (Filial)")), f.ID);
        // "Todas", then the company's teams by name.
        cmbEquipe->clear();
        cmbEquipe->addItem(QStringLiteral("Todas"), 0);
        for (const ocorrencias::Opcao& e : ocorrencias::EquipesResumo(db, dm->EmpresaID))
            cmbEquipe->addItem(e.Nome, e.ID);

        // One integer column per type, built once: a type added meanwhile shows on reopening.
        m_tipos = ocorrencias::TiposResumo(db, dm->EmpresaID);
        cds.close();
        QStringList colunas{QStringLiteral("Nome")};
        for (size_t i = 0; i < m_tipos.size(); ++i) {
            const QString nome = QString::number(i + 1);
            cds.addField(nome, FieldType::Integer).label = m_tipos[i].Tipo;
            colunas << nome;
        }
        cds.createDataSet();
        // Widths: the grid measures the names and the type titles once the rows are in.
        grdResumo->dataSetModel()->setColumns(colunas);
    });
    Atualizar();
}

void TfrmOcorrenciaResumo::Atualizar()
{
    if (!cds.isOpen() || !dm)
        return;
    platform::ui::runShowingErrors(this, [this] {
        platform::ui::CursorGuard ampulheta;
        pnlCarregando->show();
        grdResumo->hide();
        const auto volta = qScopeGuard([this] {
            pnlCarregando->hide();
            grdResumo->show();
        });
        const auto linhas = ocorrencias::Resumo(dm->sqlConnMSSQL(), dm->EmpresaID, m_tipos, dtpInicio->date(), dtpTermino->date(),
                                                cmbFilial->currentData().toLongLong(), cmbEquipe->currentData().toLongLong());
        cds.clearSort();
        cds.close();
        cds.createDataSet();
        const int nome = cds.fieldIndex(QStringLiteral("Nome"));
        for (const ocorrencias::LinhaResumo& l : linhas) {
            cds.append();
            cds.setValue(0, l.ColaboradorID);
            cds.setValue(nome, l.Nome);
            for (size_t t = 0; t < l.Qtd.size(); ++t)
                cds.setValue(nome + 1 + int(t), l.Qtd[t]);
            cds.post();
        }
        cds.mergeChangeLog();
        cds.first();
    });
}

void TfrmOcorrenciaResumo::edtLocalizarChange()
{
    const QString texto = edtLocalizar->text();
    if (texto.isEmpty() || !cds.isOpen())
        return;
    platform::db::LocateOptions opcoes;
    opcoes.caseInsensitive = true;
    opcoes.partialKey = true;
    cds.locate(QStringLiteral("Nome"), texto, opcoes);
}

void TfrmOcorrenciaResumo::btnLimparClick()
{
    edtLocalizar->clear();
    if (cds.isOpen())
        cds.first();
    edtLocalizar->setFocus();
}

void TfrmOcorrenciaResumo::btnExportarClick()
{
    platform::ui::runShowingErrors(this, [this] { ExportarGradeParaExcel(grdResumo, &cds); });
}
