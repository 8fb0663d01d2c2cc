// The personnel reports (statement, trial periods, birthdays, driving licences, turnover,
// contacts) in the layout sweep.
#include "Varredura.h"

#include "employees/relatorios/pessoal/Aniversarios.h"
#include "employees/relatorios/experiencia/Experiencia.h"
#include "employees/relatorios/rotatividade/Rotatividade.h"
#include "employees/relatorios/pessoal/ufrmExtratoColaborador.h"
#include "employees/relatorios/pessoal/ufrmRelatorioAniversariantes.h"
#include "employees/relatorios/pessoal/ufrmRelatorioColaboradoresAdmitidos.h"
#include "employees/relatorios/experiencia/ufrmRelatorioExperienciaAnaliseRave.h"
#include "employees/relatorios/rotatividade/ufrmRelatorioRotatividadeColaborador.h"
#include "employees/relatorios/habilitacao/ufrmRelatorioVencimentoCNH.h"
#include "employees/relatorios/habilitacao/ufrmRelatorioVencimentoCNHEquipe.h"
#include "employees/relatorios/experiencia/ufrmRelatorioVencimentoExperiencia.h"
#include "platform/report/Report.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kvtest {

namespace {

// Both hired people born in March (the pinned month), in a team with a long name led by
// the second one, with a long message; a dependant; licences; trial rows; a dismissal.
qint64 dados(Varredura& v)
{
    auto& db = v.banco();
    // Both people get the same licence date and birthdays. The licence expires on 1 March 2026,
    // inside the 1 January to 10 March range that the team licence report asks for, so moving it
    // past 10 March would leave that report without these rows.
    for (int p : {v.pessoaContratada(), v.outraContratada()}) {
        db.execute(QStringLiteral("update Colaborador set DataNascimento = :d where ColaboradorID = :c"), {{"d", QDate(1990, 3, 17)}, {"c", p}});
        // In the empty pass the category is stored as null, while the expiry date stays filled, so
        // the row still qualifies by date and only the optional column is blank.
        db.insertReturningId(QStringLiteral("ColaboradorDocumento"), QStringLiteral("ColaboradorDocumentoID"),
                             {{"ColaboradorID", p}, {"CNHValidade", QDate(2026, 3, 1)}, {"CNHCategoria", v.vazios() ? QVariant() : QVariant(QStringLiteral("ACDE"))}});
        // The dependant's birthday falls in March too (20 March 2010), so the dependants' birthday
        // report selects on the same month as the report on the employees themselves.
        db.insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                             {{"ColaboradorID", p}, {"Nome", v.nome(150, QStringLiteral("Dependente "))},
                              {"Parentesco", v.texto(30, QStringLiteral("FILHO "))}, {"DataNascimento", QDate(2010, 3, 20)}});
    }
    // The team's ColaboradorID is its leader, the second person. The generated key is kept because
    // the membership row below and one of the callers need it.
    const qint64 equipe = db.insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                               {{"EmpresaID", v.empresaSessao()}, {"Nome", v.nome(150, QStringLiteral("Equipe "))},
                                                {"ColaboradorID", v.outraContratada()}});
    // Only the first person gets a membership row; the second is tied to the team through the
    // leader column alone, so the data covers both kinds of link.
    db.execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"), {{"e", equipe}, {"c", v.pessoaContratada()}});
    // Ana's trial: admitted 20 days ago in a new open period, with its two trial rows.
    const qint64 car = db.insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                                            {{"EmpresaID", v.empresaSessao()}, {"ColaboradorID", v.pessoaContratada()}, {"DataAdmissao", QDate(2026, 2, 18)},
                                             {"Tipo", QStringLiteral("M")}, {"DataInicioFerias", QDate(2026, 2, 18)}, {"Salario", QStringLiteral("1234567890.12")}});
    // The two trial rows are back to back and 45 days long, counting both ends: 18 February to 3
    // April (11 + 31 + 3), then 4 April to 18 May (27 + 18), 90 days in all. The first one starts
    // on the admission date.
    db.insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisaoExp"), QStringLiteral("CARExperienciaID"),
                         {{"ColaboradorAdmissaoRescisaoID", car}, {"DataInicio", QDate(2026, 2, 18)}, {"DataTermino", QDate(2026, 4, 3)}});
    // This row starts on the day after the previous one ends, so the periods neither overlap nor
    // leave a gap.
    db.insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisaoExp"), QStringLiteral("CARExperienciaID"),
                         {{"ColaboradorAdmissaoRescisaoID", car}, {"DataInicio", QDate(2026, 4, 4)}, {"DataTermino", QDate(2026, 5, 18)}});
    // A dismissal with a large cost in February.
    db.execute(QStringLiteral("update ColaboradorAdmissaoRescisao set DataRescisao = :d, ValorDemissao = :v where ColaboradorID = :c and DataRescisao is not null"),
               {{"d", QDate(2026, 2, 10)}, {"v", v.vazios() ? QStringLiteral("0") : QStringLiteral("1234567890.12")}, {"c", v.outraContratada()}});
    // The licence report by team opens on this id; the other callers drop it and use the rows only
    // for their effect.
    return equipe;
}

// The logo the screen would read, or none; for reports that stop without one.
QImage logoOuNenhum(Varredura& v)
{
    // A null QImage stands for the missing logo, so the empty pass also measures the layout that
    // has no picture in its header.
    return v.vazios() ? QImage() : v.logo();
}

} // namespace

// The preview is read straight after construction, with no button pressed, so the rows must be in
// the database before the form is created. The message script is declared before the form and
// therefore outlives it, covering messages raised while the form is built or destroyed.
platform::report::Document ContatosComFoto(Varredura& v)
{
    dados(v);
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioColaboradoresAdmitidos f(nullptr, 0);
    return paginas(f.previa());
}

// The options are set before the generate button is clicked, because the preview read afterwards
// is the one that click produced. The message adds a long text to the long team and person names.
platform::report::Document AniversariantesPorEquipe(Varredura& v)
{
    dados(v);
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioAniversariantes f;
    f.rbPorEquipe->click();
    f.memoMensagem->setPlainText(v.texto(300, QStringLiteral("MENSAGEM ")) + QStringLiteral(" Feliz aniversário"));
    f.btnGerarRelatorio->click();
    return paginas(f.previa());
}

// Same form and order of calls as the report by team, with the dependants option chosen and no
// message typed.
platform::report::Document DependentesAniversariantes(Varredura& v)
{
    dados(v);
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioAniversariantes f;
    f.rbPorDependentes->click();
    f.btnGerarRelatorio->click();
    return paginas(f.previa());
}

// Builds the sheet from the report functions without opening a form, so the grouping normally
// chosen on screen is made here by hand.
platform::report::Document AniversarioPorEquipe(Varredura& v)
{
    dados(v);
    // One block with a long team name and no people yet. The loop below puts every member returned
    // for the session's company into it, whatever their team, and front() is valid because the
    // list has exactly this one element.
    std::vector<aniversarios::BlocoEquipe> blocos{{v.nome(150, QStringLiteral("Equipe ")), {}}};
    for (const aniversarios::Membro& m : aniversarios::Membros(v.banco(), v.empresaSessao()))
        blocos.front().Pessoas.push_back(m);
    // The 3 has to agree with the March birthdays stored by dados.
    return aniversarios::FolhaPorEquipe(blocos, 3, 2026, v.texto(400, QStringLiteral("MENSAGEM ")), logoOuNenhum(v))->generate();
}

platform::report::Document CNHVencidas(Varredura& v)
{
    dados(v);
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioVencimentoCNH f;
    // The form is never shown on screen here, so its FormShow step is called directly, before the
    // button that generates the report.
    f.FormShow();
    f.btnGerarRelatorio->click();
    return paginas(f.previa());
}

platform::report::Document VencimentoCNHEquipe(Varredura& v)
{
    const qint64 equipe = dados(v);
    platform::ui::MensagemScript mensagens;
    // The form takes its team and period as constructor arguments, so there is no filter to set
    // and no button to click. The period ends on 10 March and the stored licences expire on 1
    // March.
    TfrmRelatorioVencimentoCNHEquipe f(nullptr, equipe, QDate(2026, 1, 1), QDate(2026, 3, 10), false);
    return paginas(f.previa());
}

// Runs with the filters the form starts with; only the confirm button is pressed.
platform::report::Document VencimentoDeExperiencia(Varredura& v)
{
    dados(v);
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioVencimentoExperiencia f;
    f.btnOK->click();
    return paginas(f.previa());
}

platform::report::Document AnaliseDeExperiencia(Varredura& v)
{
    dados(v);
    platform::ui::MensagemScript mensagens;
    // The person passed must be the one to whom dados gave the new admission with two trial rows;
    // the other person received no trial rows there.
    TfrmRelatorioExperienciaAnaliseRave f(nullptr, v.pessoaContratada());
    return paginas(f.previa());
}

// Needs no rows and no form, so dados is not called; the logo is the one input that this function
// varies between the passes.
platform::report::Document AvaliacaoDeReaproveitamento(Varredura& v)
{
    // A blank sheet: the long texts are the company's footer lines.
    return experiencia::RelatorioDesempenho(logoOuNenhum(v))->generate();
}

platform::report::Document RotatividadeLista(Varredura& v)
{
    dados(v);
    platform::ui::MensagemScript mensagens;
    // The period covers both movements dados prepares: the admission on 18 February and the
    // dismissal on 10 February. That dismissal is an update of periods already closed, so it
    // relies on the second person having one.
    TfrmRelatorioRotatividadeColaborador f(nullptr, QDate(2026, 1, 1), QDate(2026, 3, 10), true, 0);
    return paginas(f.previa());
}

platform::report::Document RotatividadePorMes(Varredura& v)
{
    dados(v);
    // The same two dates go to the loading and to the layout; change them together, or the months
    // laid out no longer match the movements read.
    const auto m = rotatividade::Carrega(v.banco(), v.empresaSessao(), 0, QDate(2026, 1, 1), QDate(2026, 3, 10));
    return rotatividade::PorMes(m, QDate(2026, 1, 1), QDate(2026, 3, 10), logoOuNenhum(v))->generate();
}

platform::report::Document ExtratoDoColaborador(Varredura& v)
{
    dados(v);
    platform::ui::MensagemScript mensagens;
    TfrmExtratoColaborador f;
    // FormShow comes before the loop, which walks the people already in the form's list.
    f.FormShow();
    // Records are numbered from 1, so the loop includes recordCount itself; with an empty list it
    // does nothing. Each tick is posted before moving on, so no row is left in edit mode.
    for (int r = 1; r <= f.cdsC.recordCount(); ++r) {
        f.cdsC.moveTo(r);
        f.cdsC.edit();
        f.cdsC.setValue(platform::ui::DataSetModel::tickField(), true);
        f.cdsC.post();
    }
    // The section boxes are found by object name. findChild returns null for a name that does not
    // exist and the result is used at once, so these strings must follow any renaming in the form.
    for (const char* g : {"cbPessoais", "cbSec", "cbCHA", "cbFinanceiro", "cbOutros"})
        f.findChild<QCheckBox*>(QString::fromLatin1(g))->setChecked(true);
    f.btnOK->click();
    return paginas(f.previa());
}

} // namespace kvtest
