#include "profiles/equipes/ufrmConstituirEquipeNecessidade.h"

#include "ui_ufrmConstituirEquipeNecessidade.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/equipes/ufrmConstituirEquipe.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

TfrmConstituirEquipeNecessidade* frmConstituirEquipeNecessidade = nullptr;

using platform::ui::CursorGuard;
using platform::ui::Mensagem;

namespace {

// Roles of a function's entry.
constexpr int kPerfil = Qt::UserRole;
constexpr int kFuncao = Qt::UserRole + 1;

} // namespace

TfrmConstituirEquipeNecessidade::TfrmConstituirEquipeNecessidade(TfrmConstituirEquipe& Formulario)
    : QDialog(&Formulario), ui(std::make_unique<Ui::TfrmConstituirEquipeNecessidade>()), m_form(Formulario)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmConstituirEquipeNecessidade"));
    lstFuncoes = ui->lstFuncoes;
    edtQtd = ui->edtQtd;
    edtComp = ui->edtComp;
    btnAdicionar = ui->btnAdicionar;
    btnFechar = ui->btnFechar;
    // Digits only.
    const QRegularExpression digitos(QStringLiteral("[0-9]*"));
    edtQtd->setValidator(new QRegularExpressionValidator(digitos, edtQtd));
    edtComp->setValidator(new QRegularExpressionValidator(digitos, edtComp));
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    try {
        leFuncoes();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

TfrmConstituirEquipeNecessidade::~TfrmConstituirEquipeNecessidade() = default;

void TfrmConstituirEquipeNecessidade::leFuncoes()
{
    lstFuncoes->clear();
    if (!dm)
        return;
    const QSet<int> usados = m_form.PerfisUsados();
    for (const PerfilAprovado& p : PerfisAprovados(dm->sqlConnMSSQL(), m_form.vEmpresaID, usados)) {
        auto* item = new QListWidgetItem(p.Area);
        item->setData(kPerfil, p.AreaAtividadePerfilIdealID);
        item->setData(kFuncao, p.AreaAtividadeID);
        lstFuncoes->addItem(item);
    }
}

void TfrmConstituirEquipeNecessidade::btnAdicionarClick()
{
    CursorGuard ampulheta;
    if (edtQtd->text().trimmed().isEmpty()) {
        edtQtd->setFocus();
        Mensagem::atencao(QStringLiteral("Informe a quantidade de colaboradores."), this);
        return;
    }
    if (edtComp->text().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Informe um valor para compatiblidade"), this);
        edtComp->setFocus();
        return;
    }
    const int qtd = edtQtd->text().trimmed().toInt();
    if (qtd < 1) {
        edtQtd->setFocus();
        Mensagem::atencao(QStringLiteral("Informe uma quantidade válida."), this);
        return;
    }
    QListWidgetItem* item = lstFuncoes->currentItem();
    if (!item || !item->isSelected()) {
        Mensagem::atencao(QStringLiteral("Informe uma Função Mapeada."), this);
        return;
    }
    try {
        m_form.AdicionaNecessidade(item->data(kPerfil).toInt(), item->text(), qtd, item->data(kFuncao).toInt(),
                                   edtComp->text().trimmed().toDouble());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    delete lstFuncoes->takeItem(lstFuncoes->row(item));
    edtQtd->clear();
    edtComp->setText(QStringLiteral("50"));
    if (lstFuncoes->count() == 0)
        accept();
}
