#include "jobs/carreira/ufrmOrderResp.h"

#include "ui_ufrmOrderResp.h"

#include "core/udm.h"
#include "jobs/carreira/uFuncoesNivel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QCollator>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using platform::db::FieldType;

namespace {

struct Linha {
    qint64 id;
    QVariant ordem;
    QString texto;
};

} // namespace

TfrmOrderResp::TfrmOrderResp(QWidget* owner, qint64 TituloAreaAtividadeAtividadeID, bool SomenteLeitura)
    : QDialog(owner), cdsResp(this), ui(std::make_unique<Ui::TfrmOrderResp>()), m_link(TituloAreaAtividadeAtividadeID),
      m_somenteLeitura(SomenteLeitura)
{
    cdsResp.setObjectName(QStringLiteral("cdsResp"));
    if (dm)
        cdsResp.setDatabase(dm->sqlConnMSSQL());
    cdsResp.setCommandText(carreira::SqlOrdemResponsabilidades());
    cdsResp.addField(QStringLiteral("TAAAtividadeID"), FieldType::Integer).visible = false;
    cdsResp.addField(QStringLiteral("Ordem"), FieldType::Integer).visible = false;
    cdsResp.addField(QStringLiteral("Atividade"), FieldType::String, 2000).label = QStringLiteral("Responsabilidade");
    // The order being edited and the row's place in the sorted list, kept in memory only.
    cdsResp.addInternalField(QStringLiteral("icalcOrdem"), FieldType::Integer).visible = false;
    cdsResp.addInternalField(QStringLiteral("icalcPosicao"), FieldType::Integer).visible = false;
    cdsResp.setReadOnly(true);

    ui->setupUi(this);
    dbgResp = ui->dbgResp;
    spdSobe = ui->spdSobe;
    spdDesce = ui->spdDesce;
    btnSalvar = ui->btnSalvar;
    btnCancelar = ui->btnCancelar;
    pnlVazio = ui->pnlVazio;
    dbgResp->setDataSet(&cdsResp);
    dbgResp->dataSetModel()->setColumns({QStringLiteral("Atividade")});
    dbgResp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgResp->setTitleSort(false);

    connect(spdSobe, &QToolButton::clicked, this, [this] { spdSobeClick(); });
    connect(spdDesce, &QToolButton::clicked, this, [this] { spdDesceClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    try {
        if (dm) {
            cdsResp.setParam(QStringLiteral("Link"), m_link);
            cdsResp.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
            cdsResp.open();
            const int ordem = cdsResp.fieldIndex(QStringLiteral("Ordem"));
            const int memoria = cdsResp.fieldIndex(QStringLiteral("icalcOrdem"));
            for (int r = 0; r < cdsResp.recordCount(); ++r)
                cdsResp.setInternalValue(r, memoria, cdsResp.value(r, ordem));
            ordena(0);
            numeracaoInicial();
            cdsResp.first();
        }
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

TfrmOrderResp::~TfrmOrderResp()
{
    platform::ui::deleteChildrenExcept(this, &cdsResp);
}

void TfrmOrderResp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmOrderResp::FormShow()
{
    const bool vazio = !cdsResp.isOpen() || cdsResp.isEmpty();
    btnSalvar->setVisible(!vazio);
    btnSalvar->setEnabled(!m_somenteLeitura);
    spdSobe->setEnabled(!vazio);
    spdDesce->setEnabled(!vazio);
    pnlVazio->setVisible(vazio);
    dbgResp->adjustColumnWidths();
}

// Sorts the list by the order in memory (empty first) and then by text, keeping the row
// given (0: the current one) selected.
void TfrmOrderResp::ordena(qint64 manterID)
{
    if (!cdsResp.isOpen())
        return;
    const int id = cdsResp.fieldIndex(QStringLiteral("TAAAtividadeID"));
    const int ordem = cdsResp.fieldIndex(QStringLiteral("icalcOrdem"));
    const int texto = cdsResp.fieldIndex(QStringLiteral("Atividade"));
    const int posicao = cdsResp.fieldIndex(QStringLiteral("icalcPosicao"));
    if (manterID == 0 && !cdsResp.isEmpty())
        manterID = cdsResp.value(id).toLongLong();
    QList<Linha> linhas;
    for (int r = 0; r < cdsResp.recordCount(); ++r)
        linhas.append({cdsResp.value(r, id).toLongLong(), cdsResp.value(r, ordem), cdsResp.value(r, texto).toString()});
    const QCollator colacao{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha& a, const Linha& b) {
        if (a.ordem.isNull() != b.ordem.isNull())
            return a.ordem.isNull();
        if (!a.ordem.isNull() && a.ordem.toInt() != b.ordem.toInt())
            return a.ordem.toInt() < b.ordem.toInt();
        return colacao.compare(a.texto, b.texto) < 0;
    });
    QHash<qint64, int> lugar;
    for (int i = 0; i < linhas.size(); ++i)
        lugar.insert(linhas[i].id, i);
    for (int r = 0; r < cdsResp.recordCount(); ++r)
        cdsResp.setInternalValue(r, posicao, lugar.value(cdsResp.value(r, id).toLongLong()));
    cdsResp.sortBy(QStringLiteral("icalcPosicao"));
    if (manterID > 0)
        cdsResp.locate(QStringLiteral("TAAAtividadeID"), manterID);
}

void TfrmOrderResp::numeracaoInicial()
{
    const int ordem = cdsResp.fieldIndex(QStringLiteral("icalcOrdem"));
    auto semOrdem = [&](int r) { return cdsResp.value(r, ordem).isNull() || cdsResp.value(r, ordem).toInt() == 0; };
    int proxima = 1;
    // The list is sorted, so the rows without an order come first, in text order.
    while (!cdsResp.isEmpty() && semOrdem(0)) {
        cdsResp.setInternalValue(0, ordem, proxima++);
        ordena(-1);
    }
}

void TfrmOrderResp::move(int delta)
{
    if (!cdsResp.isOpen() || cdsResp.isEmpty())
        return;
    const int atual = cdsResp.currentRow();
    const int vizinho = atual + delta;
    if (vizinho < 0 || vizinho >= cdsResp.recordCount())
        return; // the first row does not go up, nor the last down
    const int ordem = cdsResp.fieldIndex(QStringLiteral("icalcOrdem"));
    const qint64 id = cdsResp.value(QStringLiteral("TAAAtividadeID")).toLongLong();
    cdsResp.setInternalValue(vizinho, ordem, cdsResp.value(vizinho, ordem).toInt() - delta);
    cdsResp.setInternalValue(atual, ordem, cdsResp.value(atual, ordem).toInt() + delta);
    ordena(id);
}

void TfrmOrderResp::spdSobeClick()
{
    move(-1);
}

void TfrmOrderResp::spdDesceClick()
{
    move(+1);
}

void TfrmOrderResp::btnSalvarClick()
{
    if (m_somenteLeitura || !dm || !cdsResp.isOpen()) {
        reject();
        return;
    }
    try {
        QList<carreira::OrdemResponsabilidade> ordens;
        const int id = cdsResp.fieldIndex(QStringLiteral("TAAAtividadeID"));
        const int ordem = cdsResp.fieldIndex(QStringLiteral("icalcOrdem"));
        for (int r = 0; r < cdsResp.recordCount(); ++r)
            ordens.append({cdsResp.value(r, id).toLongLong(), cdsResp.value(r, ordem).toInt()});
        carreira::FuncoesNivel(dm->sqlConnMSSQL(), dm->EmpresaID).GravaOrdem(m_link, ordens);
        accept();
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}
