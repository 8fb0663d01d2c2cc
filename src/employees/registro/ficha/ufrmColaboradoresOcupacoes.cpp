// The employee record's dialogs: dependants, further documents, uniform sizes, and the page
// "Ocupações" from which the functions and responsibilities dialogs open.
#include "ufrmColaboradores.h"

#include "ui_ufrmColaboradores.h"

#include "core/Utils.h"
#include "core/uConexao.h"
#include "core/udm.h"
#include "employees/registro/dialogos/uFuncoesColaborador.h"
#include "employees/registro/dialogos/ufrmColaboradorAreaAtividade.h"
#include "employees/registro/dialogos/ufrmColaboradorAtividade.h"
#include "employees/registro/dialogos/ufrmColaboradorSeleciona.h"
#include "employees/registro/dialogos/ufrmColaboradoresOutrosDados.h"
#include "employees/registro/dialogos/ufrmColaboradoresTamanhoUniforme.h"
#include "employees/registro/dialogos/ufrmDependentes.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;

void TfrmColaboradores::declaraOcupacoes()
{
    cdsAreaAtividade.setCommandText(SqlFuncoesColaborador());
    cdsAreaAtividade.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsAreaAtividade.addField(QStringLiteral("Area"), FieldType::String, 500).label = QStringLiteral("Área de Atividade");
    cdsAreaAtividade.setReadOnly(true);
    cdsAreaAtividade.sortBy(QStringLiteral("Area"));

    cdsAC2.setCommandText(SqlAtividadesColaborador());
    cdsAC2.addField(QStringLiteral("ColaboradorAtividadeID"), FieldType::Integer).visible = false;
    cdsAC2.addField(QStringLiteral("Atividade"), FieldType::String, 1000);
    cdsAC2.setReadOnly(true);
    cdsAC2.sortBy(QStringLiteral("Atividade"));
}

void TfrmColaboradores::ligaOcupacoes()
{
    grdAreaAtividade->setDataSet(&cdsAreaAtividade);
    grdAreaAtividade->dataSetModel()->setColumns({QStringLiteral("Area")});
    grdAtividade->setDataSet(&cdsAC2);
    grdAtividade->dataSetModel()->setColumns({QStringLiteral("Atividade")});
    for (platform::ui::Grid* grade : {grdAreaAtividade, grdAtividade}) {
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->horizontalHeader()->setStretchLastSection(true);
    }
    const std::pair<QToolButton*, QAction*> botoes[] = {{ui->btnNovaAreaAtividade, actNovaAreaAtividade},
                                                        {ui->btnExportarAreaAtividade, actExportarAreaAtividade},
                                                        {ui->btnNovaAtividade, actNovaAtividade}};
    for (const auto& [botao, acao] : botoes) {
        platform::ui::showAction(botao, acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botao->setAutoRaise(true);
    }
    actNovaAreaAtividade->setIcon(platform::ui::makeIcon({Glyph::Target, QColor(0x2f, 0x6d, 0xb5), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    actExportarAreaAtividade->setIcon(platform::ui::makeIcon({Glyph::People, QColor(0x2f, 0x6d, 0xb5), Glyph::ArrowUp, QColor(0x2e, 0x7d, 0x32)}));
    actNovaAtividade->setIcon(platform::ui::makeIcon({Glyph::Check, QColor(0x2f, 0x6d, 0xb5), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    connect(actNovaAreaAtividade, &QAction::triggered, this, [this] { actNovaAreaAtividadeExecute(); });
    connect(actExportarAreaAtividade, &QAction::triggered, this, [this] { actExportarAreaAtividadeExecute(); });
    connect(actNovaAtividade, &QAction::triggered, this, [this] { actNovaAtividadeExecute(); });
    const auto botoesFuncoes = [this] {
        const bool comTitulo = pessoaAtual() > 0 && !cdsPadrao.isNull(QStringLiteral("TituloID"))
            && cdsPadrao.value(QStringLiteral("TituloID")).toLongLong() > 0;
        const bool funcoes = cdsAreaAtividade.isOpen() && !cdsAreaAtividade.isEmpty();
        actNovaAreaAtividade->setEnabled(comTitulo);
        actExportarAreaAtividade->setEnabled(funcoes);
        actNovaAtividade->setEnabled(funcoes);
    };
    connect(&cdsAreaAtividade, &DataSet::resetDone, this, botoesFuncoes);
    connect(&cdsPadrao, &DataSet::currentChanged, this, botoesFuncoes);
    connect(&cdsAC2, &DataSet::resetDone, this, [this] {
        const int n = cdsAC2.isOpen() ? cdsAC2.recordCount() : 0;
        ui->lblTotalAtividadeResp->setText(QStringLiteral("Total de Atividades: %1   ").arg(n));
    });
    botoesFuncoes();
    // The responsibilities page asks for a function.
    platform::ui::onUserTabChange(
        pgcOcupacao,
        [this](int, int para) {
            return pgcOcupacao->widget(para) != tabAtividade || (cdsAreaAtividade.isOpen() && !cdsAreaAtividade.isEmpty());
        },
        [this](int) { pgcOcupacaoChange(); });

    connect(ui->btnTamanhoUniforme, &QPushButton::clicked, actTamanhoUniforme, &QAction::trigger);
    connect(actTamanhoUniforme, &QAction::triggered, this, [this] { actTamanhoUniformeExecute(); });
}

void TfrmColaboradores::pgcOcupacaoChange()
{
    try {
        GravaSeEditando(cdsPadrao);
        if (pgcOcupacao->currentWidget() == tabAreaAtividade) {
            CursorGuard ampulheta;
            cdsAreaAtividade.close();
            cdsAreaAtividade.setParam(QStringLiteral("ColaboradorID"), pessoaAtual() > 0 ? pessoaAtual() : -1);
            AbreDataSetEmpresa(cdsAreaAtividade);
        } else {
            const qint64 funcao = cdsAreaAtividade.isOpen() && !cdsAreaAtividade.isEmpty()
                ? cdsAreaAtividade.value(QStringLiteral("AreaAtividadeID")).toLongLong()
                : -1;
            ui->lblAreaAtividade->setText(funcao > 0 ? cdsAreaAtividade.value(QStringLiteral("Area")).toString() : QString());
            cdsAC2.close();
            cdsAC2.setParam(QStringLiteral("ColaboradorID"), pessoaAtual() > 0 ? pessoaAtual() : -1);
            cdsAC2.setParam(QStringLiteral("AreaAtividadeID"), funcao);
            AbreDataSetEmpresa(cdsAC2);
        }
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::AtualizaFuncoes()
{
    try {
        const qint64 funcao = cdsAreaAtividade.isOpen() && !cdsAreaAtividade.isEmpty()
            ? cdsAreaAtividade.value(QStringLiteral("AreaAtividadeID")).toLongLong()
            : 0;
        if (cdsAreaAtividade.isOpen()) {
            cdsAreaAtividade.refresh();
            if (funcao > 0)
                cdsAreaAtividade.locate(QStringLiteral("AreaAtividadeID"), funcao);
        }
        if (cdsAC2.isOpen())
            cdsAC2.refresh();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::executaDialogo(const std::function<QDialog*()>& cria, const std::function<void()>& depois)
{
    try {
        QPointer<QDialog> dialogo;
        {
            CursorGuard ampulheta;
            dialogo = cria();
        }
        // Nothing made (the access gate of a registered dialog refused it): nothing to refresh.
        if (!dialogo)
            return;
        dialogo->exec();
        // Dialogs that free themselves on close are gone already.
        if (dialogo && !dialogo->testAttribute(Qt::WA_DeleteOnClose))
            delete dialogo.data();
        if (depois)
            depois();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::actNovoDetalheExecute()
{
    if (pessoaAtual() <= 0)
        return;
    executaDialogo(
        [this]() -> QDialog* {
            GravaSeEditando(cdsPadrao);
            auto* f = new TfrmDependentes(this);
            f->ColaboradorDependenteID = 0;
            f->ColaboradorID = int(pessoaAtual());
            return f;
        },
        [this] {
            AbreDataSetEmpresa(cdsDependente);
            FiltraDependentes();
        });
}

void TfrmColaboradores::actEditarDetalheExecute()
{
    if (!cdsDependente.isOpen() || cdsDependente.isEmpty())
        return;
    const qint64 dependente = cdsDependente.value(QStringLiteral("ColaboradorDependenteID")).toLongLong();
    executaDialogo(
        [this, dependente]() -> QDialog* {
            GravaSeEditando(cdsPadrao);
            auto* f = new TfrmDependentes(this);
            f->ColaboradorDependenteID = int(dependente);
            f->ColaboradorID = int(pessoaAtual());
            return f;
        },
        [this, dependente] {
            AbreDataSetEmpresa(cdsDependente);
            FiltraDependentes();
            cdsDependente.locate(QStringLiteral("ColaboradorDependenteID"), dependente);
        });
}

void TfrmColaboradores::actOutrosDadosExecute()
{
    if (pessoaAtual() <= 0)
        return;
    executaDialogo(
        [this]() -> QDialog* {
            GravaSeEditando(cdsPadrao);
            GravaSeEditando(cdsDocumento);
            AbreDocumento();
            return new TfrmColaboradoresOutrosDados(this, int(pessoaAtual()), *this);
        },
        [this] {
            if (cdsDocumento.isOpen() && !cdsDocumento.hasPendingChanges() && !cdsDocumento.isEditing())
                cdsDocumento.refresh();
        });
}

void TfrmColaboradores::actTamanhoUniformeExecute()
{
    if (pessoaAtual() <= 0)
        return;
    executaDialogo([this]() -> QDialog* { return new TfrmColaboradoresTamanhoUniforme(this, *this); }, {});
}

void TfrmColaboradores::actNovaAreaAtividadeExecute()
{
    if (!actNovaAreaAtividade->isEnabled() || pessoaAtual() <= 0)
        return;
    executaDialogo(
        [this]() -> QDialog* {
            GravaSeEditando(cdsPadrao);
            // The family and the text of the person's job title, from the company's titles.
            const qint64 titulo = cdsPadrao.value(QStringLiteral("TituloID")).toLongLong();
            const std::optional<CargoDasFuncoes> cargo = CargoParaFuncoes(dm->sqlConnMSSQL(), dm->EmpresaID, titulo);
            if (!cargo)
                throw platform::Error(QStringLiteral("Necessário informar um Cargo."));
            return new TfrmColaboradorAreaAtividade(this, int(pessoaAtual()), cargo->FamiliaID, cargo->Titulo);
        },
        [this] { AtualizaFuncoes(); });
}

void TfrmColaboradores::actExportarAreaAtividadeExecute()
{
    if (!cdsAreaAtividade.isOpen() || cdsAreaAtividade.isEmpty())
        return;
    const int funcao = cdsAreaAtividade.value(QStringLiteral("AreaAtividadeID")).toInt();
    executaDialogo([this, funcao]() -> QDialog* { return new TfrmColaboradorSeleciona(this, int(pessoaAtual()), funcao); },
                   [this] { AtualizaFuncoes(); });
}

void TfrmColaboradores::actNovaAtividadeExecute()
{
    if (!cdsAreaAtividade.isOpen() || cdsAreaAtividade.isEmpty())
        return;
    const int funcao = cdsAreaAtividade.value(QStringLiteral("AreaAtividadeID")).toInt();
    executaDialogo([this, funcao]() -> QDialog* { return new TfrmColaboradorAtividade(this, int(pessoaAtual()), funcao, this); },
                   [this] { AtualizaFuncoes(); });
}
