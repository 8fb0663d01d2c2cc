#include "jobs/treinamento/ufraTreinamentoNotificacoes.h"

#include "ui_ufraTreinamentoNotificacoes.h"

#include "core/Utils.h"
#include "core/email/ufrmConfigEnvioNotificacao.h"
#include "core/udm.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/ufrmGestaoTreinamento.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {
const QString kChave = QStringLiteral("TreinamentoEmailID");
} // namespace

QByteArray TfraTreinamentoNotificacoes::IconeEnvio(bool Enviado)
{
    // The waiting envelope; a sent one has the tick drawn over it.
    static const QColor cinza(0x90, 0x90, 0x90);
    return Enviado ? platform::ui::renderIconPng({Glyph::Mail, cinza, Glyph::Check, QColor(0x2e, 0x7d, 0x32)}, 16)
                   : platform::ui::renderIconPng({Glyph::Mail, cinza}, 16);
}

TfraTreinamentoNotificacoes::TfraTreinamentoNotificacoes(TfrmGestaoTreinamento& Formulario, QWidget* parent)
    : QWidget(parent), cdsNotificacao(this), m_form(Formulario), ui(std::make_unique<Ui::TfraTreinamentoNotificacoes>())
{
    ui->setupUi(this);
    dbgNotificacoes = ui->dbgNotificacoes;
    dbmDetalhesEmail = ui->dbmDetalhesEmail;
    actNovaNotificacao = ui->actNovaNotificacao;
    actEditarNotificacao = ui->actEditarNotificacao;
    actExcluirNotificacao = ui->actExcluirNotificacao;
    actDuplicarNotificacao = ui->actDuplicarNotificacao;

    cdsNotificacao.setObjectName(QStringLiteral("cdsNotificacao"));
    if (dm)
        cdsNotificacao.setDatabase(dm->sqlConnMSSQL());
    cdsNotificacao.setCommandText(treinamento::SqlNotificacoes());
    cdsNotificacao.setReadOnly(true);
    cdsNotificacao.addField(kChave, FieldType::Integer).visible = false;
    cdsNotificacao.addField(QStringLiteral("TreinamentoID"), FieldType::Integer).visible = false;
    cdsNotificacao.addField(QStringLiteral("Assunto"), FieldType::String, 200);
    cdsNotificacao.addField(QStringLiteral("Data"), FieldType::Date);
    cdsNotificacao.addField(QStringLiteral("Hora"), FieldType::Time).displayFormat = QStringLiteral("HH:mm");
    cdsNotificacao.addField(QStringLiteral("Enviado"), FieldType::Integer).visible = false;
    cdsNotificacao.addField(QStringLiteral("Descricao"), FieldType::Memo).visible = false;
    cdsNotificacao.addField(QStringLiteral("QtdDestinatarios"), FieldType::Integer).label = QStringLiteral("Qtd. de Destinatários");
    cdsNotificacao
        .addCalculatedField(QStringLiteral("calcEnviado"), FieldType::Blob,
                            [](const platform::db::Record& r) -> QVariant {
                                static const QByteArray naoEnviado = IconeEnvio(false);
                                static const QByteArray enviado = IconeEnvio(true);
                                return r.value(QStringLiteral("Enviado")).toInt() != 0 ? enviado : naoEnviado;
                            })
        .label = QStringLiteral("Enviado");

    dbgNotificacoes->setDataSet(&cdsNotificacao);
    dbgNotificacoes->setTitleSort(false);
    dbgNotificacoes->dataSetModel()->setColumns({QStringLiteral("Assunto"), QStringLiteral("Data"), QStringLiteral("Hora"),
                                                 QStringLiteral("calcEnviado"), QStringLiteral("QtdDestinatarios")});
    dbgNotificacoes->dataSetModel()->setPictureColumn(QStringLiteral("calcEnviado"), 16);
    dbgNotificacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgNotificacoes->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgNotificacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgNotificacoes->horizontalHeader()->setStretchLastSection(true);
    dbgNotificacoes->setColumnWidth(0, 420);

    const struct {
        QToolButton* botao;
        QAction* acao;
        platform::ui::IconSpec icone;
    } botoes[] = {
        {ui->spdNovaNotificacao, actNovaNotificacao, {Glyph::Mail, QColor(0x2e, 0x7d, 0x32), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}},
        {ui->spdEditarNotificacao, actEditarNotificacao, {Glyph::Mail, QColor(0x1e, 0x63, 0xb0), Glyph::Pencil, QColor(0x1e, 0x63, 0xb0)}},
        {ui->spdExcluirNotificacao, actExcluirNotificacao, {Glyph::Mail, QColor(0x60, 0x60, 0x60), Glyph::Warning, QColor(0xc6, 0x28, 0x28)}},
        {ui->spdDuplicarNotificacao, actDuplicarNotificacao, {Glyph::Mail, QColor(0x1e, 0x63, 0xb0), Glyph::Plus, QColor(0x1e, 0x63, 0xb0)}},
    };
    for (const auto& b : botoes) {
        b.acao->setIcon(platform::ui::makeIcon(b.icone));
        platform::ui::showAction(b.botao, b.acao);
        b.botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b.botao->setAutoRaise(true);
    }
    connect(actNovaNotificacao, &QAction::triggered, this, [this] { m_form.executa([this] { actNovaNotificacaoExecute(); }); });
    connect(actEditarNotificacao, &QAction::triggered, this, [this] { m_form.executa([this] { actEditarNotificacaoExecute(); }); });
    connect(actExcluirNotificacao, &QAction::triggered, this, [this] { m_form.executa([this] { actExcluirNotificacaoExecute(); }); });
    connect(actDuplicarNotificacao, &QAction::triggered, this, [this] { m_form.executa([this] { actDuplicarNotificacaoExecute(); }); });
    connect(dbgNotificacoes, &QAbstractItemView::doubleClicked, actEditarNotificacao, &QAction::trigger);
    connect(&cdsNotificacao, &DataSet::resetDone, this, &TfraTreinamentoNotificacoes::AtualizaAcoes);
    connect(&cdsNotificacao, &DataSet::currentChanged, this, &TfraTreinamentoNotificacoes::AtualizaAcoes);
    AtualizaAcoes();
}

TfraTreinamentoNotificacoes::~TfraTreinamentoNotificacoes() = default;

void TfraTreinamentoNotificacoes::Abre()
{
    AbreDataSetEmpresa(cdsNotificacao);
    Filtra();
}

void TfraTreinamentoNotificacoes::Filtra()
{
    FiltraDetalhePorMestre(QStringLiteral("TreinamentoID"), m_form.cdsTreinamento, cdsNotificacao);
    AtualizaAcoes();
}

void TfraTreinamentoNotificacoes::AtualizaAcoes()
{
    const bool tem = cdsNotificacao.isOpen() && !cdsNotificacao.isEmpty();
    TfrmGestaoTreinamento::Habilita(actNovaNotificacao, m_form.cdsTreinamento.isOpen() && !m_form.cdsTreinamento.isEmpty());
    TfrmGestaoTreinamento::Habilita(actEditarNotificacao, tem);
    TfrmGestaoTreinamento::Habilita(actExcluirNotificacao, tem);
    TfrmGestaoTreinamento::Habilita(actDuplicarNotificacao, tem);
    dbmDetalhesEmail->setPlainText(tem ? cdsNotificacao.value(QStringLiteral("Descricao")).toString() : QString());
}

void TfraTreinamentoNotificacoes::actNovaNotificacaoExecute()
{
    abreDialogo(0);
}

void TfraTreinamentoNotificacoes::actEditarNotificacaoExecute()
{
    if (cdsNotificacao.isOpen() && !cdsNotificacao.isEmpty())
        abreDialogo(cdsNotificacao.value(kChave).toInt());
}

void TfraTreinamentoNotificacoes::abreDialogo(int TreinamentoEmailID)
{
    // A new training is saved first: a notification names a training that exists.
    GravaSeEditando(m_form.cdsTreinamento);
    const int treinamento = m_form.TreinamentoIDAtual();
    if (treinamento <= 0) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Necessario selecionar um treinamento"), platform::ui::Icone::Informacao,
                         this);
        return;
    }
    int manter = TreinamentoEmailID;
    try {
        std::unique_ptr<TfrmConfigEnvioNotificacao> tela;
        {
            platform::ui::CursorGuard ampulheta;
            tela = std::make_unique<TfrmConfigEnvioNotificacao>(this, treinamento, TreinamentoEmailID);
        }
        tela->exec();
        if (tela->treinamentoEmailID > 0)
            manter = tela->treinamentoEmailID;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AbreDataSetEmpresa(cdsNotificacao);
    Filtra();
    if (manter > 0)
        cdsNotificacao.locate(kChave, manter);
}

void TfraTreinamentoNotificacoes::actExcluirNotificacaoExecute()
{
    if (!dm || !cdsNotificacao.isOpen() || cdsNotificacao.isEmpty())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem Certeza que Deseja Excluír esta Notificação?"), this))
        return;
    {
        platform::ui::CursorGuard ampulheta;
        // Its recipients go with it, in one transaction.
        treinamento::ExcluiNotificacao(dm->sqlConnMSSQL(), dm->EmpresaID, cdsNotificacao.value(kChave).toLongLong());
    }
    AbreDataSetEmpresa(cdsNotificacao);
    Filtra();
}

void TfraTreinamentoNotificacoes::actDuplicarNotificacaoExecute()
{
    if (!dm || !cdsNotificacao.isOpen() || cdsNotificacao.isEmpty())
        return;
    qint64 copia = 0;
    {
        platform::ui::CursorGuard ampulheta;
        // The copy and its recipients in one transaction.
        copia = treinamento::DuplicaNotificacao(dm->sqlConnMSSQL(), dm->EmpresaID, cdsNotificacao.value(kChave).toLongLong());
        AbreDataSetEmpresa(cdsNotificacao);
        Filtra();
        cdsNotificacao.locate(kChave, copia);
    }
    if (Mensagem::pergunta(QStringLiteral("Notificãção Duplicada com Sucesso!\rDeseja Edita-la Agora?"), this))
        abreDialogo(int(copia));
}
