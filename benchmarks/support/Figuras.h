#pragma once
// The figures of a benchmark program as scripts read them: each benchmark's real time per
// iteration is kept as it runs (and shown as usual), the median when it was repeated, and
// the program ends with one `name = value` line per figure (`open_list_ms = 80.2`,
// `ratio open_list/bare = 1.41`).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kvbench {

class Figuras : public benchmark::ConsoleReporter {
public:
    // Plain text: the figure lines that follow the table must start clean for scripts.
    Figuras() : benchmark::ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    // Real time of a benchmark in milliseconds (its name as registered, "BM_Bare/0/real_time"):
    // the median of its repetitions, or its one run; -1 when it did not run.
    double ms(const std::string& benchmark) const;

    // Figures to print, in the order added; a figure of a benchmark that did not run
    // (filtered out, failed) is left out.
    void tempo(const std::string& nome, double ms);
    // A ratio, `ratio nome = 1.32`. A ratio over a baseline (its name's second part begins
    // with "bare": "open_list/bare", "call/bare_reads") is also printed as
    // `open_list_over_bare = 1.32`, and one below 1 is a broken baseline: a baseline that
    // costs more than the work it bounds bounds nothing.
    void razao(const std::string& nome, double numerador, double denominador);
    // The figure lines; then, when a ratio over a baseline was below 1, the names of those
    // ratios on the error output and the program ends with exit code 3, so that the run of
    // every size fails.
    void imprime() const;
    // The ratios over a baseline that were below 1.
    const std::vector<std::string>& basesQuebradas() const { return m_quebradas; }

private:
    std::map<std::string, double> m_ms;
    std::vector<std::pair<std::string, std::string>> m_linhas;
    std::vector<std::string> m_quebradas;
};

} // namespace kvbench
