#include "jobs/estrutura/uExclusoesOcupacao.h"

#include "core/udm.h"
#include "jobs/carreira/ufraOcupacaoFuncaoCHR.h"
#include "jobs/carreira/ufraOcupacaoPlanoCarreira.h"
#include "jobs/estrutura/uExclusaoEstrutura.h"
#include "jobs/estrutura/paginas/ufraOcupacaoCargos.h"
#include "jobs/estrutura/paginas/ufraOcupacaoFuncoes.h"
#include "jobs/estrutura/ufrmOcupacao.h"

#include <QAction>
#include <QTabWidget>

namespace {

// The level page's lists of links and choices, read again after rows under them went.
void releFuncoesDosNiveis(TfrmOcupacao& editor)
{
    if (auto* plano = qobject_cast<TfraOcupacaoPlanoCarreira*>(editor.Pagina(editor.tabPlanoCarreira)))
        plano->fraFuncaoCHR->Rele();
}

void excluiFamilia(TfrmOcupacao& editor)
{
    const qint64 familia = editor.FamiliaID();
    if (familia <= 0 || !dm || editor.SomenteLeitura())
        return;
    if (!ExcluiFamilia(dm->sqlConnMSSQL(), dm->EmpresaID, familia, &editor))
        return;
    editor.cdsFamilia.refresh();
    editor.pgcOcupacao->setCurrentWidget(editor.tabLista);
    editor.pgcOcupacaoChange();
    releFuncoesDosNiveis(editor);
}

void excluiTitulo(TfrmOcupacao& editor)
{
    if (!dm || editor.SomenteLeitura())
        return;
    editor.GravaTitulos();
    const qint64 titulo = editor.TituloID();
    if (titulo <= 0)
        return;
    auto mostraPlanos = [&editor] {
        editor.pgcCargos->setCurrentWidget(editor.tabPlanoCarreira);
        editor.pgcCargosChange();
    };
    if (!ExcluiTitulo(dm->sqlConnMSSQL(), dm->EmpresaID, titulo, &editor, mostraPlanos))
        return;
    editor.AbreTitulos();
    releFuncoesDosNiveis(editor);
}

void excluiFuncao(TfrmOcupacao& editor, TfraOcupacaoFuncoes& funcoes)
{
    if (!dm || editor.SomenteLeitura())
        return;
    funcoes.gravaEdicao();
    const qint64 funcao = funcoes.AreaAtividadeID();
    if (funcao <= 0)
        return;
    if (!ExcluiFuncao(dm->sqlConnMSSQL(), dm->EmpresaID, funcao, &funcoes))
        return;
    funcoes.cdsFuncao.refresh();
    funcoes.cdsFuncaoAfterScroll();
    releFuncoesDosNiveis(editor);
}

void excluiResponsabilidade(TfrmOcupacao& editor, TfraOcupacaoFuncoes& funcoes)
{
    if (!dm || editor.SomenteLeitura())
        return;
    funcoes.gravaEdicao();
    if (!funcoes.cdsAtividade.isOpen() || funcoes.cdsAtividade.isEmpty()
        || funcoes.cdsAtividade.state() == platform::db::DataSet::State::Insert)
        return;
    const qint64 atividade = funcoes.cdsAtividade.value(QStringLiteral("AtividadeID")).toLongLong();
    if (!ExcluiResponsabilidade(dm->sqlConnMSSQL(), dm->EmpresaID, atividade, &funcoes))
        return;
    funcoes.cdsAtividade.refresh();
    releFuncoesDosNiveis(editor);
}

} // namespace

void LigaExclusoesOcupacao(TfrmOcupacao& editor)
{
    TfrmOcupacao* e = &editor;
    QObject::connect(editor.actExcluir, &QAction::triggered, e, [e] { e->Executa([e] { excluiFamilia(*e); }); });
    if (TfraOcupacaoCargos* cargos = editor.PaginaCargos())
        QObject::connect(cargos->actExcluirCargo, &QAction::triggered, e, [e] { e->Executa([e] { excluiTitulo(*e); }); });
    if (auto* funcoes = qobject_cast<TfraOcupacaoFuncoes*>(editor.Pagina(editor.tabFuncoes))) {
        QObject::connect(funcoes->actExcluirFuncao, &QAction::triggered, e,
                         [e, funcoes] { e->Executa([e, funcoes] { excluiFuncao(*e, *funcoes); }); });
        QObject::connect(funcoes->actExcluirAtividade, &QAction::triggered, e,
                         [e, funcoes] { e->Executa([e, funcoes] { excluiResponsabilidade(*e, *funcoes); }); });
    }
}
