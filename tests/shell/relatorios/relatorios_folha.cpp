// The payroll's reports in the layout sweep, each run through its own screen.
#include "Varredura.h"

#include "personnel/folha/ufrmFolhaPagamentoEspelhoResumo.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHolerite.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoResumo.h"
#include "platform/ui/Mensagem.h"

#include <QDateEdit>

namespace kvtest {

namespace {

// Two people's payslips of March (the same lines), a second payslip of one of them without
// lines and, with long data, one whose lines run over a page.
QList<qint64> folhasDeMarco(Varredura& v)
{
    const auto linhas = v.lancamentos();
    QList<qint64> ids{v.folhaConfirmada(v.pessoaContratada(), QDate(2026, 3, 1), linhas),
                      v.folhaConfirmada(v.outraContratada(), QDate(2026, 3, 1), linhas),
                      v.folhaConfirmada(v.pessoaContratada(), QDate(2026, 3, 31), {})};
    if (!v.vazios()) {
        QList<Varredura::Lancamento> muitas;
        for (int i = 0; i < 8; ++i)
            muitas += linhas;
        ids << v.folhaConfirmada(v.outraContratada(), QDate(2026, 3, 15), muitas);
    }
    return ids;
}

template <class Form>
platform::report::Document doPeriodo(Form& f)
{
    f.template findChild<QDateEdit*>(QStringLiteral("dtpInicio"))->setDate(QDate(2026, 3, 1));
    f.template findChild<QDateEdit*>(QStringLiteral("dtpFim"))->setDate(QDate(2026, 3, 31));
    f.btnGerarRelatorioClick();
    return paginas(f.previa());
}

} // namespace

platform::report::Document Holerites(Varredura& v)
{
    const QList<qint64> ids = folhasDeMarco(v);
    platform::ui::MensagemScript mensagens; // a box a report shows is recorded, never shown
    TfrmRelatorioFolhaPagamentoHolerite f(nullptr, ids);
    return paginas(f.previa());
}

platform::report::Document EspelhoDaFolha(Varredura& v)
{
    folhasDeMarco(v);
    platform::ui::MensagemScript mensagens;
    TfrmFolhaPagamentoEspelhoResumo f;
    return doPeriodo(f);
}

platform::report::Document ResumoFinanceiroDaFolha(Varredura& v)
{
    folhasDeMarco(v);
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioFolhaPagamentoResumo f;
    return doPeriodo(f);
}

} // namespace kvtest
