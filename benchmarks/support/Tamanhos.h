#pragma once
// Business screens are measured at several company sizes, so that a figure that grows with
// the company shows up: the program runs itself once per size, each size in a fresh process
// of its own (its first figures are then a fresh process's), reads the `name = value` lines
// each prints and prints them again with the size in their names (`dashboard_10k_ms`,
// `ratio dashboard/bare_counts_10k`), then for every time figure measured at 10,000 and at
// 100,000 people the growth (`dashboard_100k_over_10k = 1.42`).
//
//   int main(int argc, char** argv)
//   {
//       if (kvbench::TamanhoDoProcesso() == 0)
//           return kvbench::ExecutaTamanhos(argc, argv);   // the sizes, one child each
//       kvbench::Ambiente ambiente(argc, argv);
//       const int pessoas = kvbench::TamanhoDoProcesso();
//       …
//   }
//
// The sizes are 1,000, 10,000 and 100,000 people (10,000 and 100,000 on PostgreSQL,
// KV_BENCH_PG); KV_BENCH_PESSOAS chooses others ("1000,10000"). The benchmark library's
// arguments go to every child.
#include <QList>
#include <QString>

namespace kvbench {

// The size this process measures; 0 in the program the user started.
int TamanhoDoProcesso();

// The sizes to measure, in order.
QList<int> Tamanhos();

// "1k", "10k", "100k", "2500".
QString NomeDoTamanho(int pessoas);

// Runs the program once per size and prints the figures of all; answers main's exit code
// (non-zero when a child failed).
int ExecutaTamanhos(int argc, char** argv);

} // namespace kvbench
