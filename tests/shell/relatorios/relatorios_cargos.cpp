// The job subsystem's reports in the layout sweep.
#include "Varredura.h"

#include "jobs/carreira/RelatorioPromocao.h"
#include "jobs/cha/ufrmRelatorioColetaCH.h"
#include "jobs/cha/ufrmRelatorioPreenchimentoCHR.h"
#include "jobs/treinamento/ufrmRelVencimentoTreinamento.h"
#include "platform/report/Preview.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSqlRecord>

#include <memory>

namespace kvtest {

platform::report::Document AvaliacaoDePromocao(Varredura& v)
{
    // A level of a long name of the session's job title requiring eight experiences of long
    // names; or a level and two experiences without names.
    auto& db = v.banco();
    const qint64 nivel = db.insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                              {{"TituloID", v.tituloSessao()},
                                               {"Titulo", v.texto(150, QStringLiteral("NÍVEL SÊNIOR "))},
                                               {"Ordem", 1}});
    for (int i = 0; i < (v.vazios() ? 2 : 8); ++i) {
        const qint64 experiencia = db.insertReturningId(
            QStringLiteral("BaseExperiencia"), QStringLiteral("BaseExperienciaID"),
            {{"EmpresaID", v.empresaSessao()}, {"Experiencia", v.texto(150, QStringLiteral("EXPERIÊNCIA %1 ").arg(i + 1))}});
        db.insertReturningId(QStringLiteral("TituloPlanoCarreiraBE"), QStringLiteral("TituloPlanoCarreiraBEID"),
                             {{"TituloPlanoCarreiraID", nivel}, {"BaseExperienciaID", experiencia}});
    }
    // What the career-plan page passes: the title's and the level's names and the level's
    // experiences.
    const QString cargo = db.scalar(QStringLiteral("SELECT Titulo FROM Titulo WHERE TituloID = :t"), {{"t", v.tituloSessao()}}).toString();
    const QString plano =
        db.scalar(QStringLiteral("SELECT Titulo FROM TituloPlanoCarreira WHERE TituloPlanoCarreiraID = :n"), {{"n", nivel}}).toString();
    QStringList criterios;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT b.Experiencia FROM TituloPlanoCarreiraBE be INNER JOIN BaseExperiencia b "
                                                         "ON b.BaseExperienciaID = be.BaseExperienciaID "
                                                         "WHERE be.TituloPlanoCarreiraID = :n ORDER BY be.TituloPlanoCarreiraBEID"),
                                          {{"n", nivel}}))
        criterios << r.value(0).toString();
    platform::ui::MensagemScript mensagens; // the missing logo, in the pass without one
    return paginas(ImprimeRelatorioPromocao(cargo, plano, criterios));
}

platform::report::Document ColetaDeCH(Varredura& v)
{
    // A group of the company with three knowledge items of long names, each with three
    // specialist items, and three skills; or one knowledge item and one skill without names.
    auto& db = v.banco();
    const qint64 grupo = db.insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                              {{"EmpresaID", v.empresaSessao()}, {"Nome", v.texto(50, QStringLiteral("GRUPO "))}});
    const int quantos = v.vazios() ? 1 : 3;
    for (int i = 0; i < quantos; ++i) {
        const qint64 conhecimento = db.insertReturningId(
            QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
            {{"EmpresaID", v.empresaSessao()}, {"GrupoCHAID", grupo}, {"Tipo", QStringLiteral("C")},
             {"Descricao", v.texto(150, QStringLiteral("CONHECIMENTO %1 ").arg(i + 1))}});
        for (int e = 0; e < quantos; ++e)
            db.insertReturningId(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                                 {{"EmpresaID", v.empresaSessao()}, {"GenericoCHAID", conhecimento},
                                  {"Descricao", v.texto(150, QStringLiteral("ESPECIALISTA %1.%2 ").arg(i + 1).arg(e + 1))}});
        db.insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                             {{"EmpresaID", v.empresaSessao()}, {"GrupoCHAID", grupo}, {"Tipo", QStringLiteral("H")},
                              {"Descricao", v.texto(150, QStringLiteral("HABILIDADE %1 ").arg(i + 1))}});
    }
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioColetaCH f(nullptr, grupo);
    return paginas(f.previa());
}

platform::report::Document PreenchimentoDeCHR(Varredura& v)
{
    // A blank form: only the company's logo and the footer lines change.
    (void)v;
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioPreenchimentoCHR f;
    return paginas(f.previa());
}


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
