#pragma once
// The report layout sweep: every report of the program is rendered twice, once with long
// texts and large amounts and once with its optional fields empty, and its pages must pass
// platform::report::layoutFaults (no text over another, nothing off the printable area, no
// amount cut, no separator left by an empty part).
//
// A report joins the sweep with one row of the table in varredura_relatorios_test.cpp: its
// name and a routine (a "montador") that writes the data the report reads through this
// fixture, runs the report the way its screen does and answers the laid-out document. The
// montador takes its texts, amounts and dates from the fixture (texto, nome, valor, data),
// so that the same routine serves both passes.
#include "support/Colaboradores.h"

#include "platform/Money.h"
#include "platform/report/Document.h"

#include <QImage>

namespace platform::report {
class PreviewWindow;
}

#include <ostream>

namespace kvtest {

// The two passes of every report.
enum class Dados {
    Longos, // texts as long as their columns allow, amounts of 1.234.567.890,12, a wide logo
    Vazios, // optional texts and dates empty, amounts zero, no logo
};

// Fixture of the sweep: the session company, its twin and the people of ColaboradoresTest,
// with the company, its people and the report footer settings filled for the pass.
class Varredura : public ColaboradoresTest {
public:
    Dados dados() const { return m_dados; }
    bool vazios() const { return m_dados == Dados::Vazios; }

    // A text of at most n characters of Portuguese words (accents, capitals, brackets),
    // starting with inicio; empty in the Vazios pass.
    QString texto(int n, const QString& inicio = {}) const;
    // A person's name of at most n characters (never empty: a name is required).
    QString nome(int n, const QString& inicio) const;
    // 1.234.567.890,12, or zero.
    platform::Money valor() const;
    // The date, or a null date.
    QDate data(const QDate& d) const;
    // A logo wider than any box it goes into (JPEG bytes as Empresa.Logotipo keeps them), or none.
    QImage logo() const;
    QByteArray logoJpeg() const;

    platform::db::Database& banco() { return db(); }
    int empresaSessao() const { return empresa; }
    int pessoaContratada() const { return pessoas.ana; }
    int outraContratada() const { return pessoas.bruno; }
    int tituloSessao() const { return titulo; }
    int filialSessao() const { return filial; }

    // One line of a payslip.
    struct Lancamento {
        int Codigo = 0;
        QString Descricao;
        platform::Money ValorReferencia, Vencimento, Desconto;
    };
    // The lines of a payslip for the pass: long descriptions, the example items every
    // new company receives and large amounts; or one line with nothing but its code.
    QList<Lancamento> lancamentos() const;
    // A confirmed payslip of the person with every figure valor() and those lines.
    qint64 folhaConfirmada(int pessoa, const QDate& referencia, const QList<Lancamento>& linhas);

protected:
    void SetUp() override;
    void TearDown() override;

    Dados m_dados = Dados::Longos;
};

// The pages a screen showed in its preview (none when it showed none); the preview is closed.
platform::report::Document paginas(platform::report::PreviewWindow* previa);

// A routine that writes a report's data, runs it and answers its pages.
using MontaRelatorio = platform::report::Document (*)(Varredura&);

struct RelatorioVarrido {
    const char* nome;       // as the user knows it (the preview's title)
    MontaRelatorio monta;
};

inline void PrintTo(const RelatorioVarrido& r, std::ostream* os)
{
    *os << r.nome;
}
inline void PrintTo(Dados d, std::ostream* os)
{
    *os << (d == Dados::Longos ? "Longos" : "Vazios");
}

// The montadores, by subsystem (relatorios_<subsystem>.cpp).
platform::report::Document RelatorioDaEmpresa(Varredura& v);
platform::report::Document SimulacaoDeReajuste(Varredura& v);
platform::report::Document Holerites(Varredura& v);
platform::report::Document EspelhoDaFolha(Varredura& v);
platform::report::Document ResumoFinanceiroDaFolha(Varredura& v);
// Loans (relatorios_emprestimos.cpp).
platform::report::Document ParcelasDeEmprestimos(Varredura& v);
platform::report::Document OcorrenciasPorColaborador(Varredura& v);
platform::report::Document OcorrenciasPorTipo(Varredura& v);
platform::report::Document OcorrenciasPorData(Varredura& v);
platform::report::Document IndicadoresDeOcorrencias(Varredura& v);
platform::report::Document EntrevistaDeDesligamento(Varredura& v);
platform::report::Document LocaisDoColaborador(Varredura& v);
platform::report::Document ContatosComFoto(Varredura& v);
platform::report::Document AniversariantesPorEquipe(Varredura& v);
platform::report::Document DependentesAniversariantes(Varredura& v);
platform::report::Document AniversarioPorEquipe(Varredura& v);
platform::report::Document CNHVencidas(Varredura& v);
platform::report::Document VencimentoCNHEquipe(Varredura& v);
platform::report::Document VencimentoDeExperiencia(Varredura& v);
platform::report::Document AnaliseDeExperiencia(Varredura& v);
platform::report::Document AvaliacaoDeReaproveitamento(Varredura& v);
platform::report::Document RotatividadeLista(Varredura& v);
platform::report::Document RotatividadePorMes(Varredura& v);
platform::report::Document ExtratoDoColaborador(Varredura& v);
platform::report::Document ColaboradoresDoLocal(Varredura& v);
platform::report::Document AvaliacaoDePromocao(Varredura& v);
platform::report::Document ColetaDeCH(Varredura& v);
platform::report::Document PreenchimentoDeCHR(Varredura& v);
platform::report::Document VencimentoDeTreinamentos(Varredura& v);
platform::report::Document RelatorioDeFuncao(Varredura& v);
platform::report::Document RelatorioDeResponsabilidade(Varredura& v);
platform::report::Document PesquisaSalarial(Varredura& v);
platform::report::Document CompatibilidadeCHR(Varredura& v);
platform::report::Document DetalheDoPlanoDeCarreira(Varredura& v);
platform::report::Document SemPlanoDeCarreira(Varredura& v);
platform::report::Document VencimentoDoPlanoDeCarreira(Varredura& v);
platform::report::Document AvancoDoPlanoDeCarreira(Varredura& v);
platform::report::Document CompatibilidadePerfilFuncao(Varredura& v);
platform::report::Document PerfilIdealDaFuncao(Varredura& v);
platform::report::Document EquipeIdealDetalhado(Varredura& v);
platform::report::Document RelatorioDeEquipes(Varredura& v);
platform::report::Document EstatisticaDeEquipes(Varredura& v);
platform::report::Document TratativaComportamental(Varredura& v);
platform::report::Document ResumoDoPerfil(Varredura& v);
platform::report::Document VencimentoDeAPR(Varredura& v);
platform::report::Document ColaboradoresMapeados(Varredura& v);
platform::report::Document ResponsabilidadesDoColaborador(Varredura& v);
platform::report::Document DescricaoDeCargo(Varredura& v);
platform::report::Document GestaoEncontroRelatorio(Varredura& v);
platform::report::Document TarefasDaMeta(Varredura& v);

} // namespace kvtest
