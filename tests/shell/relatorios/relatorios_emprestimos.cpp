// The loan instalment report in the layout sweep, run through its screen.
#include "Varredura.h"

#include "personnel/emprestimos/ufrmRelatorioEmprestimoParcelasData.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>

namespace kvtest {

// Two loans of long titles; with long data, enough instalments (long descriptions and
// ways of payment, large values, half of them paid) to run over a page.
platform::report::Document ParcelasDeEmprestimos(Varredura& v)
{
    auto& db = v.banco();
    const int quantas = v.vazios() ? 2 : 40;
    for (int pessoa : {v.pessoaContratada(), v.outraContratada()}) {
        const qint64 e = db.insertReturningId(QStringLiteral("Emprestimo"), QStringLiteral("EmprestimoID"),
                                              {{"EmpresaID", v.empresaSessao()}, {"ColaboradorID", pessoa},
                                               {"Titulo", v.texto(100, QStringLiteral("Empréstimo "))}});
        for (int i = 0; i < quantas; ++i)
            db.insertReturningId(QStringLiteral("EmprestimoParcela"), QStringLiteral("EmprestimoParcelaID"),
                                 {{"EmprestimoID", e},
                                  {"Descricao", v.texto(100, QStringLiteral("Parcela "))},
                                  {"Valor", v.valor().toDatabase()},
                                  {"DataVencimento", QDate(2026, 1, 28).addMonths(i)},
                                  {"DataPagamento", i % 2 == 0 ? QVariant(v.data(QDate(2026, 1, 28).addMonths(i))) : QVariant()},
                                  {"FormaPag", v.texto(200, QStringLiteral("Desconto "))}});
    }
    platform::ui::MensagemScript mensagens; // a box a report shows is recorded, never shown
    TfrmRelatorioEmprestimoParcelasData f(nullptr);
    f.findChild<QCheckBox*>(QStringLiteral("ckIgnorarPeriodo"))->setChecked(true);
    f.btnGerarRelatorioClick();
    return paginas(f.previa());
}

} // namespace kvtest
