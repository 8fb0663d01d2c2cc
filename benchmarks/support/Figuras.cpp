#include "support/Figuras.h"

#include <cstdio>

namespace kvbench {

void Figuras::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
        if (r.run_type == Run::RT_Iteration && !r.error_occurred)
            m_ms[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
}

double Figuras::ms(const std::string& benchmark) const
{
    const auto it = m_ms.find(benchmark);
    return it == m_ms.end() ? -1 : it->second;
}

void Figuras::tempo(const std::string& nome, double ms)
{
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.1f", ms);
    m_linhas.emplace_back(nome + "_ms", texto);
}

void Figuras::razao(const std::string& nome, double valor)
{
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.2f", valor);
    m_linhas.emplace_back("ratio " + nome, texto);
}

void Figuras::imprime() const
{
    for (const auto& [nome, valor] : m_linhas)
        std::printf("%s = %s\n", nome.c_str(), valor.c_str());
    std::fflush(stdout);
}

} // namespace kvbench
