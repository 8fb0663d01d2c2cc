// The removals of the employee record's page "Ocupações": a function with the person's
// responsibilities in it (two questions), one responsibility, and all of the list.
#include "ufrmColaboradores.h"

#include "ui_ufrmColaboradores.h"

#include "core/udm.h"
#include "employees/registro/dialogos/uFuncoesColaborador.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QToolButton>

using platform::db::DataSet;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;

void TfrmColaboradores::ligaExclusoesOcupacoes()
{
    const QColor azul(0x2f, 0x6d, 0xb5), vermelho(0xb0, 0x3a, 0x2e);
    const auto acao = [this](const char* nome, const QString& texto, const QString& dica, QHBoxLayout* barra, int posicao,
                             platform::ui::IconSpec icone) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        a->setToolTip(dica);
        a->setIcon(platform::ui::makeIcon(icone));
        // Deleting follows the record's delete level.
        a->setProperty("tag", 4);
        auto* botao = new QToolButton;
        botao->setObjectName(QStringLiteral("btn") + QLatin1String(nome).mid(3));
        platform::ui::showAction(botao, a);
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botao->setAutoRaise(true);
        barra->insertWidget(posicao, botao);
        return a;
    };
    actExcluirAreaAtividade = acao("actExcluirAreaAtividade", QStringLiteral("Excluir"), QStringLiteral("Excluir Área de Atividade"),
                                   ui->layAreaBotoes, 1, {Glyph::Target, azul, Glyph::Warning, vermelho});
    actExcluirAtividade = acao("actExcluirAtividade", QStringLiteral("Excluir"),
                               QStringLiteral("Excluir Atividade Selecionada do Colaborador Atual"), ui->layAtividadeBotoes, 1,
                               {Glyph::Check, azul, Glyph::Warning, vermelho});
    actExcluirTodasAtividades = acao("actExcluirTodasAtividades", QStringLiteral("Excluir Todas"),
                                     QStringLiteral("Excluir Todas Atividades do Colaborador Atual"), ui->layAtividadeBotoes, 2,
                                     {Glyph::People, azul, Glyph::Warning, vermelho});
    connect(actExcluirAreaAtividade, &QAction::triggered, this, [this] { actExcluirAreaAtividadeExecute(); });
    connect(actExcluirAtividade, &QAction::triggered, this, [this] { actExcluirAtividadeExecute(); });
    connect(actExcluirTodasAtividades, &QAction::triggered, this, [this] { actExcluirTodasAtividadesExecute(); });
    const auto botoes = [this] {
        const int funcoes = cdsAreaAtividade.isOpen() ? cdsAreaAtividade.recordCount() : 0;
        const int atividades = cdsAC2.isOpen() ? cdsAC2.recordCount() : 0;
        actExcluirAreaAtividade->setEnabled(funcoes > 0);
        actExcluirAtividade->setEnabled(atividades > 0);
        actExcluirTodasAtividades->setEnabled(atividades > 1);
    };
    for (DataSet* ds : {&cdsAreaAtividade, &cdsAC2})
        connect(ds, &DataSet::resetDone, this, botoes);
    botoes();
}

void TfrmColaboradores::actExcluirAreaAtividadeExecute()
{
    if (!dm || !cdsAreaAtividade.isOpen() || cdsAreaAtividade.isEmpty() || pessoaAtual() <= 0)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir a Área de Atividade deste colaborador?"), this))
        return;
    if (!Mensagem::pergunta(QStringLiteral("Aviso"),
                            QStringLiteral("Ao excluir a Área de Atividade todos os dados (Área de Atividade, Atividade/Responsabilidade) "
                                           "vinculados a ela serão excluidos.\r\rDeseja realmente confirmar esta operação?"),
                            this))
        return;
    try {
        CursorGuard ampulheta;
        ExcluiFuncaoColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, pessoaAtual(),
                                cdsAreaAtividade.value(QStringLiteral("AreaAtividadeID")).toLongLong());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaFuncoes();
}

void TfrmColaboradores::actExcluirAtividadeExecute()
{
    if (!dm || !cdsAC2.isOpen() || cdsAC2.isEmpty())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir a atividade selecionada?"), this))
        return;
    try {
        CursorGuard ampulheta;
        ExcluiAtividadesColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, pessoaAtual(),
                                    {cdsAC2.value(QStringLiteral("ColaboradorAtividadeID")).toLongLong()});
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaFuncoes();
}

void TfrmColaboradores::actExcluirTodasAtividadesExecute()
{
    if (!dm || !cdsAC2.isOpen() || cdsAC2.isEmpty())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir todas atividades?"), this))
        return;
    try {
        CursorGuard ampulheta;
        // The rows of the list, as shown.
        QList<qint64> chaves;
        const int campo = cdsAC2.fieldIndex(QStringLiteral("ColaboradorAtividadeID"));
        for (int r = 0; r < cdsAC2.recordCount(); ++r)
            chaves << cdsAC2.value(r, campo).toLongLong();
        ExcluiAtividadesColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, pessoaAtual(), chaves);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaFuncoes();
}
