// The core's reports in the layout sweep.
#include "Varredura.h"

#include "core/empresa/uRelatorioEmpresa.h"
#include "core/empresa/ufrmEmpresa.h"
#include "platform/ui/Mensagem.h"

#include <memory>

namespace kvtest {

platform::report::Document RelatorioDaEmpresa(Varredura& v)
{
    // Bank accounts: a bank of a long name with accounts as long as their columns, or one
    // account with nothing but its company.
    if (v.vazios()) {
        v.banco().insertReturningId(QStringLiteral("EmpresaBanco"), QStringLiteral("EmpresaBancoID"),
                                    {{"EmpresaID", v.empresaSessao()}});
    } else {
        const qint64 banco = v.banco().insertReturningId(QStringLiteral("Banco"), QStringLiteral("BancoID"),
                                                         {{"Numero", QStringLiteral("99999")},
                                                          {"Nome", v.texto(150, QStringLiteral("BANCO "))}});
        for (int i = 0; i < 2; ++i)
            v.banco().insertReturningId(QStringLiteral("EmpresaBanco"), QStringLiteral("EmpresaBancoID"),
                                        {{"EmpresaID", v.empresaSessao()},
                                         {"BancoID", banco},
                                         {"Agencia", QStringLiteral("1234567890")},
                                         {"ContaCorrente", QStringLiteral("123456789012345")}});
    }
    platform::ui::MensagemScript mensagens;
    auto form = std::make_unique<TfrmEmpresa>();
    form->show();
    const RelatorioEmpresa relatorio(form->DadosRelatorio());
    return relatorio.generate();
}

} // namespace kvtest
