#include "jobs/cha/ufrmCHAAddCliente.h"

#include "core/base/ufrmCarregando.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/Mensagem.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>

using platform::ui::Mensagem;

TfrmCHAAddCliente* frmCHAAddCliente = nullptr;

TfrmCHAAddCliente::TfrmCHAAddCliente(QWidget* AOwner, qint64 ColaboradorID)
    : TfrmCHAAdd(AOwner, cha::DonoColaborador(), ColaboradorID, false)
{
    setObjectName(QStringLiteral("frmCHAAddCliente"));
    setWindowTitle(QStringLiteral("Adicionar Conhecimentos e Habilidades "));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    btnAnterior->hide();
    btnProximo->setText(QStringLiteral("&Próxima Etapa"));

    btnSelecionarTodos = new QPushButton(QStringLiteral("Selecionar Todos"), this);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnRemoverTodos = new QPushButton(QStringLiteral("Remover Todos"), this);
    btnRemoverTodos->setObjectName(QStringLiteral("btnRemoverTodos"));
    auto* barra = new QHBoxLayout;
    barra->addWidget(btnSelecionarTodos);
    barra->addWidget(btnRemoverTodos);
    barra->addStretch();
    if (auto* grupo = tabHabilidades->findChild<QGroupBox*>(QStringLiteral("gbHabilidade")))
        if (auto* caixa = qobject_cast<QBoxLayout*>(grupo->layout()))
            caixa->addLayout(barra);
    for (QPushButton* b : {btnSelecionarTodos, btnRemoverTodos})
        b->setAutoDefault(false);
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [this] { btnSelecionarTodosClick(); });
    connect(btnRemoverTodos, &QPushButton::clicked, this, [this] { btnRemoverTodosClick(); });
    AtualizaNavegacao();
}

void TfrmCHAAddCliente::AtualizaNavegacao()
{
    // Forward only.
    const int etapa = Etapa();
    btnAnterior->hide();
    btnProximo->setVisible(etapa < 3);
    btnProximo->setEnabled(etapa < 3);
    btnFinalizar->setVisible(etapa == 3);
    btnFinalizar->setEnabled(etapa == 3);
}

void TfrmCHAAddCliente::btnSelecionarTodosClick()
{
    if (!Mensagem::pergunta(QStringLiteral("Confirma seleção de todas Habilidades?"), this))
        return;
    emMassa(true);
}

void TfrmCHAAddCliente::btnRemoverTodosClick()
{
    if (!Mensagem::pergunta(QStringLiteral("Confirma remoção de todas Habilidades?"), this))
        return;
    emMassa(false);
}

void TfrmCHAAddCliente::emMassa(bool Selecionar)
{
    if (Etapa() != 3 || !cdsGenerico.isOpen() || !dm)
        return;
    Executa([this, Selecionar] {
        MostraCarregando();
        const auto fecha = qScopeGuard([] { FechaCarregando(); });
        const qint64 atual = cdsGenerico.isEmpty() ? 0 : cdsGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong();
        // The skills listed now (type and search text), read before anything changes.
        QList<qint64> itens;
        const int campo = cdsGenerico.fieldIndex(QStringLiteral("GenericoCHAID"));
        for (int r = 0; r < cdsGenerico.recordCount(); ++r)
            itens << cdsGenerico.value(r, campo).toLongLong();
        bool feito = true;
        try {
            // All or nothing: a refused statement undoes the walk.
            platform::db::Transaction t(dm->sqlConnMSSQL());
            for (qint64 item : itens) {
                const bool tem = VerificaConhecimentoGenericoCadadastrado(DonoID(), item) > 0;
                if (Selecionar && !tem && !InserirConhecimentoGenerico(DonoID(), item))
                    throw platform::Error(QStringLiteral("refused"));
                if (!Selecionar && tem && !ExcluirConhecimentoGenerico(DonoID(), item))
                    throw platform::Error(QStringLiteral("refused"));
            }
            t.commit();
        } catch (const std::exception&) {
            feito = false;
        }
        AtualizaListas();
        if (atual > 0)
            cdsGenerico.locate(QStringLiteral("GenericoCHAID"), atual);
        if (!feito) {
            FechaCarregando();
            Mensagem::atencao(Selecionar ? QStringLiteral("Ocorreu um erro ao adicionar.") : QStringLiteral("Ocorreu um erro ao excluir."),
                              this);
        }
    });
}
