#include "support/Figuras.h"

#include <cstdio>
#include <cstdlib>

namespace kvbench {

namespace {

// The name as registered: repetitions add "/repeats:N", which the figures do not name.
std::string nomeRegistrado(const benchmark::BenchmarkReporter::Run& r)
{
    std::string nome = r.run_name.str();
    const auto inicio = nome.find("/repeats:");
    if (inicio != std::string::npos)
        nome.erase(inicio, nome.find('/', inicio + 1) - inicio);
    return nome;
}

} // namespace

void Figuras::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        if (r.error_occurred)
            continue;
        const double ms = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
        const std::string nome = nomeRegistrado(r);
        if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
            m_ms[nome] = ms;
        else if (r.run_type == Run::RT_Iteration && !m_ms.count(nome))
            m_ms[nome] = ms;
    }
}

double Figuras::ms(const std::string& benchmark) const
{
    const auto it = m_ms.find(benchmark);
    return it == m_ms.end() ? -1 : it->second;
}

void Figuras::tempo(const std::string& nome, double ms)
{
    if (ms < 0)
        return;
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.1f", ms);
    m_linhas.emplace_back(nome + "_ms", texto);
}

void Figuras::razao(const std::string& nome, double numerador, double denominador)
{
    if (numerador < 0 || denominador <= 0)
        return;
    char texto[64];
    const double r = numerador / denominador;
    std::snprintf(texto, sizeof texto, "%.2f", r);
    m_linhas.emplace_back("ratio " + nome, texto);
    const auto barra = nome.find("/bare");
    if (barra == std::string::npos)
        return;
    // "open_list/bare" → "open_list_over_bare"; "call/bare_reads" → "call_over_bare_reads".
    m_linhas.emplace_back(nome.substr(0, barra) + "_over_" + nome.substr(barra + 1), texto);
    if (r < 1.0)
        m_quebradas.push_back(nome);
}

void Figuras::imprime() const
{
    for (const auto& [nome, valor] : m_linhas)
        std::printf("%s = %s\n", nome.c_str(), valor.c_str());
    std::fflush(stdout);
    if (m_quebradas.empty())
        return;
    for (const std::string& nome : m_quebradas)
        std::fprintf(stderr, "baseline quebrada: %s abaixo de 1\n", nome.c_str());
    std::fflush(stderr);
    std::exit(3);
}

} // namespace kvbench
