// The employee record's commands for the person's employment periods: a new period and the
// latest period (admission, edit, termination) in TfrmAdmissaoRescisao, and the salary
// advance that dialog hands back through IColaboradores.
#include "employees/admissao/ufrmAdmissaoRescisao.h"
#include "ufrmColaboradores.h"
#include "ui_ufrmColaboradores.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "core/udm.h"
#include "uDadosColaborador.h"
#include "employees/registro/paginas/uFinanceiroColaborador.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "platform/Error.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QToolButton>

#include <optional>

using platform::db::DataSet;
using platform::ui::Glyph;
using platform::ui::Mensagem;

void TfrmColaboradores::ligaAdmissao()
{
    // The actions are the page's (ligaFinanceiro); they follow the person shown.
    connect(&cdsPadrao, &DataSet::currentChanged, this, &TfrmColaboradores::AtualizaAcoesAdmissao);
    connect(&cdsPadrao, &DataSet::resetDone, this, &TfrmColaboradores::AtualizaAcoesAdmissao);
    connect(&cdsPadrao, &DataSet::stateChanged, this, &TfrmColaboradores::AtualizaAcoesAdmissao);
    AtualizaAcoesAdmissao();
}

void TfrmColaboradores::AtualizaAcoesAdmissao()
{
    if (!actNovoDetalheAdmissaoRescisao)
        return;
    const qint64 pessoa = pessoaAtual();
    int periodos = 0;
    int abertos = 0;
    if (pessoa > 0 && dm && cdsPadrao.state() != DataSet::State::Insert) {
        try {
            const ContagemPeriodos n = ContaPeriodosColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, pessoa);
            periodos = n.Periodos;
            abertos = n.Abertos;
        } catch (const std::exception&) {
            // The commands stay off; the next move of the list asks again.
        }
    }
    actNovoDetalheAdmissaoRescisao->setEnabled(pessoa > 0 && cdsPadrao.state() != DataSet::State::Insert && abertos == 0);
    actEditarDetalheAdmissaoRescisao->setEnabled(periodos > 0);
}

void TfrmColaboradores::actNovoDetalheAdmissaoRescisaoExecute()
{
    try {
        if (cdsPadrao.isEditing())
            cdsPadrao.post();
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    if (pessoaAtual() <= 0)
        return;
    if (AbreAdmissaoRescisao(this, 0, int(pessoaAtual())))
        depoisDaAdmissao();
}

void TfrmColaboradores::actEditarDetalheAdmissaoRescisaoExecute()
{
    try {
        if (cdsPadrao.isEditing())
            cdsPadrao.post();
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    const qint64 pessoa = pessoaAtual();
    if (pessoa <= 0 || !dm)
        return;
    // Only the latest admission is edited: an older period has a later one after it.
    if (cdsCAR.isOpen() && cdsCAR.param(QStringLiteral("ColaboradorID")).toLongLong() == pessoa && !cdsCAR.isEmpty()
        && cdsCAR.recNo() != 1) {
        Mensagem::atencao(QStringLiteral("Impossível editar, poís há admissão posterior a admissão selecionada."), this);
        return;
    }
    const qint64 periodo = PeriodoMaisRecente(dm->sqlConnMSSQL(), dm->EmpresaID, pessoa);
    if (periodo <= 0)
        return;
    if (AbreAdmissaoRescisao(this, periodo, int(pessoa)))
        depoisDaAdmissao();
}

// The status a person of the session company has now; nullopt for none (rejected, or an
// open period without admission date).
static std::optional<SituacaoColaborador> situacaoDe(qint64 pessoa)
{
    return dadoscolaborador::SituacaoAtual(dm->sqlConnMSSQL(), dm->EmpresaID, pessoa);
}

void TfrmColaboradores::depoisDaAdmissao()
{
    // The dialog wrote the person's job title and step: the header shows them again. A new
    // admission or a termination moves the person to another status: the list follows him
    // there, with its total, and shows him again.
    const qint64 pessoa = pessoaAtual();
    try {
        if (!cdsPadrao.hasPendingChanges()) {
            const std::optional<SituacaoColaborador> agora = vColaboradorIDBusca > 0 ? std::nullopt : situacaoDe(pessoa);
            if (agora && *agora != SituacaoSelecionada()) {
                rdg_Selecionado->button(int(*agora))->setChecked(true);
                rdg_SelecionadoClick();
            } else {
                cdsPadrao.refresh();
            }
            if (pessoa > 0 && cdsPadrao.isOpen())
                cdsPadrao.locate(QStringLiteral("ColaboradorID"), pessoa);
        }
        if (dmBeneficio)
            dmBeneficio->Refresh();
        // The page's periods and vacations, when shown.
        if (cdsCAR.isOpen())
            abreAdmissoes();
        if (cdsFerias.isOpen())
            abreFerias();
        AtualizaRejeitar();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaAcoesAdmissao();
    atualizaBotoesFinanceiro();
}

bool TfrmColaboradores::SalarioVale() const
{
    if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty())
        return false;
    const QVariant v = cdsPadrao.value(QStringLiteral("SalarioVale"));
    return !v.isNull() && v.toBool();
}

void TfrmColaboradores::DefineSalarioVale(bool Recebe)
{
    if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty() || SalarioVale() == Recebe)
        return;
    // Already in the database (the admission's transaction wrote it): shown, not sent again.
    cdsPadrao.setStoredValue(QStringLiteral("SalarioVale"), Recebe);
}
