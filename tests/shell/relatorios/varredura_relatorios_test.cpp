// The report layout sweep (see Varredura.h): every report the program prints, rendered with
// long texts and large amounts and with its optional fields empty, must print no text over
// another, nothing off the printable area, no cut amount and no stray separator.
#include "Varredura.h"

#include "platform/report/LayoutCheck.h"

#include <QDir>
#include <QRegularExpression>

using kvtest::Dados;
using kvtest::RelatorioVarrido;

namespace {

// Every report of the program, each with the routine that fills and runs it. A new report
// adds its row here, in its subsystem's block, and its montador beside the others of its
// subsystem (relatorios_<subsystem>.cpp, declared in Varredura.h).
const RelatorioVarrido kRelatorios[] = {
    // Core
    {"Relatório Resumo da Empresa", kvtest::RelatorioDaEmpresa},
    // Employees
    {"Relatório de Reajuste", kvtest::SimulacaoDeReajuste},
    {"Relatório de Ocorrências por Colaborador", kvtest::OcorrenciasPorColaborador},
    {"Relatório de Ocorrências por Tipo", kvtest::OcorrenciasPorTipo},
    {"Relatório de Ocorrências por Data", kvtest::OcorrenciasPorData},
    {"Relatório de Ocorrências: Indicadores", kvtest::IndicadoresDeOcorrencias},
    {"Entrevista de Desligamento", kvtest::EntrevistaDeDesligamento},
    {"Local de Trabalho do Colaborador", kvtest::LocaisDoColaborador},
    {"Local de Trabalho: Colaboradores do Local", kvtest::ColaboradoresDoLocal},
    {"Contatos", kvtest::ContatosComFoto},
    {"Aniversariantes por Equipe", kvtest::AniversariantesPorEquipe},
    {"Dependentes Aniversariantes", kvtest::DependentesAniversariantes},
    {"Relatório de Aniversário por Equipe", kvtest::AniversarioPorEquipe},
    {"CNH Vencidas", kvtest::CNHVencidas},
    {"Vencimento CNH", kvtest::VencimentoCNHEquipe},
    {"Relatório de Vencimento de Experiência", kvtest::VencimentoDeExperiencia},
    {"Análise de Funcionário em Experiência", kvtest::AnaliseDeExperiencia},
    {"Término e Avaliação de Experiência", kvtest::AvaliacaoDeReaproveitamento},
    {"Rotatividade", kvtest::RotatividadeLista},
    {"Rotatividade de Colaboradores", kvtest::RotatividadePorMes},
    {"Extrato Colaborador", kvtest::ExtratoDoColaborador},
    // Jobs
    {"Avaliação de Promoção", kvtest::AvaliacaoDePromocao},
    {"Coleta de C.H.", kvtest::ColetaDeCH},
    {"Preenchimento de C.H.R", kvtest::PreenchimentoDeCHR},
    {"Vencimento de Treinamento", kvtest::VencimentoDeTreinamentos},
    {"Relatório de Função", kvtest::RelatorioDeFuncao},
    {"Relatório de Função (responsabilidades)", kvtest::RelatorioDeResponsabilidade},
    {"Resultado Pesquisa Salarial", kvtest::PesquisaSalarial},
    {"Compatibilidade C.H.R", kvtest::CompatibilidadeCHR},
    {"Relatório Plano de Carreira", kvtest::DetalheDoPlanoDeCarreira},
    {"Sem Plano de Carreira", kvtest::SemPlanoDeCarreira},
    {"Vencimento Plano de Carreira", kvtest::VencimentoDoPlanoDeCarreira},
    {"Análise de Plano de Carreira", kvtest::AvancoDoPlanoDeCarreira},
    {"Responsabilidades do Colaborador(a)", kvtest::ResponsabilidadesDoColaborador},
    {"Descrição de Cargo", kvtest::DescricaoDeCargo},
    // Profiles and teams
    {"Equipe Ideal", kvtest::EquipeIdealDetalhado},
    {"Equipes", kvtest::RelatorioDeEquipes},
    {"Estatísticas da Equipe", kvtest::EstatisticaDeEquipes},
    {"Vencimento de A.P.R.", kvtest::VencimentoDeAPR},
    {"Colaboradores Mapeados", kvtest::ColaboradoresMapeados},
    {"Metas e Indicadores de Performance", kvtest::GestaoEncontroRelatorio},
    {"Tarefas da Meta", kvtest::TarefasDaMeta},
    // Personnel: payroll
    {"Holerite", kvtest::Holerites},
    {"Espelho da Folha de Pagamento", kvtest::EspelhoDaFolha},
    {"Resumo Financeiro", kvtest::ResumoFinanceiroDaFolha},
    // Personnel: loans
    {"Relatório de Empréstimo", kvtest::ParcelasDeEmprestimos},
    // Behavioural profiles
    {"Compatibilidade Perfil vs Função", kvtest::CompatibilidadePerfilFuncao},
    {"Relatório do Perfil Ideal da Função", kvtest::PerfilIdealDaFuncao},
    {"Relatório de Tratativa Comportamental", kvtest::TratativaComportamental},
    {"Relatório de Resumo do Perfil", kvtest::ResumoDoPerfil},
};

class VarreduraDeRelatorios : public kvtest::Varredura,
                              public ::testing::WithParamInterface<std::tuple<RelatorioVarrido, Dados>> {
protected:
    void SetUp() override
    {
        m_dados = std::get<1>(GetParam());
        Varredura::SetUp();
    }
};

TEST_P(VarreduraDeRelatorios, NoTextOverprintsOrLeavesThePage)
{
    const RelatorioVarrido& r = std::get<0>(GetParam());
    const platform::report::Document doc = r.monta(*this);
    ASSERT_GT(doc.pageCount(), 0) << r.nome;
    // KV_VARREDURA_PNG=<folder> keeps the PDF and every page as a picture, to look at them
    // as a reader would.
    if (const QString pasta = qEnvironmentVariable("KV_VARREDURA_PNG"); !pasta.isEmpty()) {
        QDir().mkpath(pasta);
        const QString base = QDir(pasta).filePath(
            QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()).section(QLatin1Char('/'), -1));
        doc.writePdf(base + QStringLiteral(".pdf"));
        for (int p = 0; p < doc.pageCount(); ++p)
            doc.pageImage(p, 100).save(base + QStringLiteral("_p%1.png").arg(p + 1));
    }
    const QStringList defeitos = platform::report::layoutFaults(doc);
    EXPECT_TRUE(defeitos.isEmpty()) << r.nome << ":\n" << defeitos.join(QLatin1Char('\n')).toStdString();
    // The long texts did reach the pages (a report that printed nothing would pass).
    if (!vazios()) {
        QString texto;
        for (int p = 0; p < doc.pageCount(); ++p)
            texto += doc.pageText(p);
        EXPECT_TRUE(texto.contains(QStringLiteral("WMW")) || texto.contains(QStringLiteral("Wilhelmina")))
            << r.nome << ": no long text printed";
    }
}

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<RelatorioVarrido, Dados>>& info)
{
    static const QRegularExpression fora(QStringLiteral("[^A-Za-z0-9]"));
    QString nome = QString::fromUtf8(std::get<0>(info.param).nome).normalized(QString::NormalizationForm_D);
    nome.remove(fora);
    return nome.toStdString() + (std::get<1>(info.param) == Dados::Longos ? "_Longos" : "_Vazios");
}

INSTANTIATE_TEST_SUITE_P(Relatorios, VarreduraDeRelatorios,
                         ::testing::Combine(::testing::ValuesIn(kRelatorios), ::testing::Values(Dados::Longos, Dados::Vazios)),
                         nomeDoCaso);

} // namespace
