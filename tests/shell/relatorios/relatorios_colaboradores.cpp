// The employee subsystem's reports in the layout sweep.
#include "Varredura.h"

#include "employees/ufrmReajusteSalarial.h"
#include "platform/report/BandReport.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace kvtest {

platform::report::Document SimulacaoDeReajuste(Varredura& v)
{
    auto& db = v.banco();
    // Salaries of ten digits, career steps and teams of long names, or none of them.
    db.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = :s WHERE EmpresaID = :e AND DataRescisao IS NULL"),
               {{"s", v.vazios() ? QStringLiteral("0") : v.valor().toDatabase()}, {"e", v.empresaSessao()}});
    if (!v.vazios()) {
        qint64 passo = 0;
        for (int ordem : {1, 2})
            passo = db.insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                         {{"TituloID", v.tituloSessao()},
                                          {"Titulo", v.texto(300, QStringLiteral("NÍVEL %1 ").arg(ordem))},
                                          {"SalarioInicio", QStringLiteral("1000")},
                                          {"SalarioFim", QStringLiteral("9999999999")},
                                          {"Ordem", ordem}});
        db.execute(QStringLiteral("UPDATE Colaborador SET TituloPlanoCarreiraID = :p WHERE ColaboradorID = :c"),
                   {{"p", passo}, {"c", v.pessoaContratada()}});
        for (int i = 0; i < 3; ++i) {
            const qint64 equipe = db.insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                                       {{"EmpresaID", v.empresaSessao()},
                                                        {"Nome", v.texto(150, QStringLiteral("EQUIPE %1 ").arg(i))}});
            db.execute(QStringLiteral("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (:e, :c)"),
                       {{"e", equipe}, {"c", v.pessoaContratada()}});
        }
    }
    platform::ui::MensagemScript mensagens;
    TfrmReajusteSalarial f;
    f.findChild<QCheckBox*>(QStringLiteral("ckExibirCargo"))->setChecked(true);
    f.findChild<QLineEdit*>(QStringLiteral("txtReajuste"))->setText(QStringLiteral("5"));
    mensagens.responde(true);
    f.findChild<QPushButton*>(QStringLiteral("btnSimular"))->click();
    return f.RelatorioSimulacao(v.logo())->generate();
}

} // namespace kvtest
