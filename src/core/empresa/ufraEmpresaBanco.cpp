#include "core/empresa/ufraEmpresaBanco.h"

#include "ui_ufraEmpresaBanco.h"

#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QHeaderView>

using platform::db::DataSet;
using platform::ui::Mensagem;

void LigaAcoesBanco(const AcoesBanco& Acoes, DataSet& Contas, QWidget* Form, std::function<bool()> AntesDeInserir)
{
    const auto executa = [&Contas, Form](void (*comando)(DataSet&)) {
        return [&Contas, Form, comando] {
            try {
                comando(Contas);
            } catch (const platform::Abort&) {
            } catch (const std::exception& e) {
                Mensagem::aviso(e, Form);
            }
        };
    };
    QObject::connect(Acoes.novo, &QAction::triggered, Form, [&Contas, Form, AntesDeInserir] {
        try {
            if (!AntesDeInserir || AntesDeInserir())
                Contas.append();
        } catch (const platform::Abort&) {
        } catch (const std::exception& e) {
            Mensagem::aviso(e, Form);
        }
    });
    QObject::connect(Acoes.salvar, &QAction::triggered, Form, executa([](DataSet& c) {
        if (c.isEditing())
            c.post();
    }));
    QObject::connect(Acoes.cancelar, &QAction::triggered, Form, executa([](DataSet& c) {
        if (c.isEditing())
            c.cancel();
    }));
    QObject::connect(Acoes.excluir, &QAction::triggered, Form, executa([](DataSet& c) {
        if (c.isOpen() && !c.isEmpty())
            c.remove();
    }));
}

TfraEmpresaBanco::TfraEmpresaBanco(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfraEmpresaBanco>())
{
    ui->setupUi(this);
    grdBanco = ui->grdBanco;
    dblkBanco = ui->dblkBanco;
    dbedtAgencia = ui->dbedtAgencia;
    dbedtContaCorrente = ui->dbedtContaCorrente;
    dbmObservacaoBanco = ui->dbmObservacaoBanco;
    // The grid chooses the account; its fields are edited below it.
    grdBanco->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBanco->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBanco->horizontalHeader()->setStretchLastSection(true);
}

TfraEmpresaBanco::~TfraEmpresaBanco()
{
    if (m_contas) {
        m_contas->onNewRecord = m_anteriores.novo;
        m_contas->beforePost = m_anteriores.antesGravar;
        m_contas->beforeDelete = m_anteriores.antesExcluir;
        m_contas->afterPost = m_anteriores.aposGravar;
        m_contas->afterDelete = m_anteriores.aposExcluir;
    }
}

void TfraEmpresaBanco::Liga(DataSet& Contas, DataSet& Bancos, const QStringList& Titulos, MensagensBanco Mensagens,
                            std::function<QVariant()> EmpresaDaNovaConta)
{
    m_contas = &Contas;
    m_mensagens = std::move(Mensagens);
    m_empresaNova = std::move(EmpresaDaNovaConta);
    m_anteriores = {Contas.onNewRecord, Contas.beforePost, Contas.beforeDelete, Contas.afterPost, Contas.afterDelete};

    grdBanco->setDataSet(&Contas);
    const QStringList colunas = {QStringLiteral("lkBanco"), QStringLiteral("Agencia"), QStringLiteral("ContaCorrente")};
    grdBanco->dataSetModel()->setColumns(colunas);
    for (int i = 0; i < colunas.size() && i < Titulos.size(); ++i)
        grdBanco->dataSetModel()->setColumnTitle(colunas[i], Titulos[i]);

    m_campos = new platform::ui::FieldBinder(Contas, this);
    m_campos->bindLookupComboBox(dblkBanco, QStringLiteral("BancoID"), Bancos, QStringLiteral("BancoID"),
                                 QStringLiteral("Nome"));
    m_campos->bindLineEdit(dbedtAgencia, QStringLiteral("Agencia"));
    m_campos->bindLineEdit(dbedtContaCorrente, QStringLiteral("ContaCorrente"));
    m_campos->bindMemo(dbmObservacaoBanco, QStringLiteral("Observacao"));
    instalaGanchos();
}

void TfraEmpresaBanco::MostraAcoes(const AcoesBanco& Acoes)
{
    const std::pair<QToolButton*, QAction*> botoes[] = {{ui->btnNovoBanco, Acoes.novo},
                                                        {ui->btnSalvarBanco, Acoes.salvar},
                                                        {ui->btnCancelarBanco, Acoes.cancelar},
                                                        {ui->btnExcluirBanco, Acoes.excluir}};
    for (const auto& [botao, acao] : botoes) {
        if (acao)
            platform::ui::showAction(botao, acao);
        else
            botao->hide();
    }
}

void TfraEmpresaBanco::instalaGanchos()
{
    DataSet& contas = *m_contas;
    contas.onNewRecord = [this](DataSet& ds) {
        const QVariant empresa = m_empresaNova ? m_empresaNova() : QVariant();
        if (empresa.isNull() || empresa.toLongLong() <= 0)
            throw platform::Abort{};
        ds.setValue(QStringLiteral("EmpresaID"), empresa);
        dblkBanco->setFocus();
    };
    contas.beforePost = [this](DataSet& ds) { ValidaBanco(ds); };
    contas.beforeDelete = [this](DataSet& ds) {
        const QString pergunta = m_mensagens.perguntaExclusao ? m_mensagens.perguntaExclusao(ds) : QString();
        if (!pergunta.isEmpty() && !Mensagem::pergunta(pergunta, window()))
            throw platform::Abort{};
    };
    // Each change goes to the database at once; a refusal is shown and stays pending.
    contas.afterPost = [this](DataSet& ds) {
        try {
            if (ds.applyUpdates().ok())
                ds.refresh();
        } catch (const std::exception& e) {
            Mensagem::aviso(e, window());
        }
    };
    contas.afterDelete = [this](DataSet& ds) {
        try {
            ds.applyUpdates();
        } catch (const std::exception& e) {
            Mensagem::aviso(e, window());
        }
    };
}

void TfraEmpresaBanco::ValidaBanco(DataSet& Contas)
{
    const auto recusa = [this](const QString& texto, QWidget* campo) {
        Mensagem::atencao(texto, window());
        campo->setFocus();
        throw platform::Abort{};
    };
    const QVariant banco = Contas.value(QStringLiteral("BancoID"));
    if (banco.isNull() || banco.toLongLong() <= 0)
        recusa(m_mensagens.semBanco, dblkBanco);
    if (Contas.value(QStringLiteral("Agencia")).toString().trimmed().isEmpty())
        recusa(m_mensagens.semAgencia, dbedtAgencia);
    if (Contas.value(QStringLiteral("ContaCorrente")).toString().trimmed().isEmpty())
        recusa(m_mensagens.semConta, dbedtContaCorrente);
}
