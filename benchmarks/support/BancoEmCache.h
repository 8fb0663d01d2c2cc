#pragma once
// A generated SQLite database kept between runs: making a company of 100,000 people with
// its year of events takes minutes, measuring it seconds. A benchmark makes its database
// once and keeps it in the cache folder under a name that says what made it (the
// benchmark, the size, and the contents of the generator's and the benchmark's sources,
// hashed when the program is built, and of the schema files compiled in); every later run
// of a program built from the same sources works on a copy of it.
//
//   kvbench::BancoEmCache cache(QStringLiteral("painel"), pessoas, __FILE__);
//   kvbench::EmpresaGerada empresa;
//   if (!cache.copiaPara(arquivo, empresa)) {
//       { Database db(arquivo); …; empresa = GeraEmpresa(db, …); … }   // made here
//       cache.guarda(arquivo, empresa);
//   }
//
// The folder is KV_BENCH_CACHE, by default "bench-cache" beside the benchmark programs;
// KV_BENCH_CACHE=off makes every run generate its own. Files of older sources are not
// removed: delete the folder to free the space.
#include "support/GeradorEmpresa.h"

#include <QString>

namespace kvbench {

class BancoEmCache {
public:
    // `fonte`: the benchmark's own source file (__FILE__); its contents are in the build-time
    // hash already.
    BancoEmCache(const QString& nome, int pessoas, const char* fonte);

    bool ativo() const { return !m_arquivo.isEmpty(); }
    // Copies the kept database to `destino` (replacing it) with the generated company's
    // description; false when none is kept (or the cache is off).
    bool copiaPara(const QString& destino, EmpresaGerada& empresa) const;
    // Keeps a copy of the database file `origem` (closed, or at rest: its log written back)
    // with the company's description. Nothing when the cache is off.
    void guarda(const QString& origem, const EmpresaGerada& empresa) const;

private:
    QString m_arquivo; // the kept database; empty: cache off
};

} // namespace kvbench
