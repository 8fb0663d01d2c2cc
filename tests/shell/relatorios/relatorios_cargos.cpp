// The job subsystem's reports in the layout sweep, each run through its own screen.
#include "Varredura.h"

#include "jobs/treinamento/ufrmRelVencimentoTreinamento.h"
#include "platform/report/Preview.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QRadioButton>

#include <memory>

namespace kvtest {

platform::report::Document VencimentoDeTreinamentos(Varredura& v)
{
    // A training of a hundred years (the longest status) with a title as long as a course
    // record's, renewed long ago by one person and yesterday by another; or with a short
    // title, course records without one and one renewal date missing.
    auto& db = v.banco();
    const qint64 treinamento = db.insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                                    {{"EmpresaID", v.empresaSessao()},
                                                     {"Titulo", v.vazios() ? QStringLiteral("NR") : v.texto(300, QStringLiteral("NR-10 "))},
                                                     {"Concluido", 0},
                                                     {"Validade", 100},
                                                     {"TipoValidade", QStringLiteral("A")}});
    const std::pair<int, QDate> cursos[] = {{v.pessoaContratada(), v.data(QDate(1920, 1, 1))},
                                            {v.outraContratada(), QDate(2026, 3, 9)}};
    for (const auto& [pessoa, renovacao] : cursos)
        db.insertReturningId(QStringLiteral("ColaboradorCursos"), QStringLiteral("ColaboradorCursosID"),
                             {{"ColaboradorID", pessoa},
                              {"TreinamentoID", treinamento},
                              {"Titulo", v.texto(150, QStringLiteral("NR-10 "))},
                              {"Situacao", QStringLiteral("Concluído")},
                              {"DataRenovacao", renovacao.isValid() ? QVariant(renovacao) : QVariant(QMetaType(QMetaType::QDate))}});
    platform::ui::MensagemScript mensagens; // the missing logo, in the pass without one
    TfrmRelVencimentoTreinamento f;
    f.ckVencidas->setChecked(true);
    f.ckVencendo->setChecked(true);
    f.rbTodasNaoVencidas->setChecked(true);
    f.btnGerarRelatorioClick();
    if (!f.previa())
        return platform::report::Document();
    std::unique_ptr<platform::report::PreviewWindow> previa(f.previa());
    return previa->document();
}

} // namespace kvtest
