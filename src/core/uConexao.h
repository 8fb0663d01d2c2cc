#pragma once
// Connectivity checks asked before work that needs the database. They answer at once
// that the connection is usable and show nothing: the operation that then reaches the
// database reports its own failure where it happens. All five go through one hook
// (ConexaoUtilizavel in uConexao.cpp), the single place where a real probe could live.
#include <QString>

bool TemConexaoInternet();
bool TemConexaoServidor();
bool TestaConexaoBanco();
bool TestaConexaoAtiva();
// NomeFormulario: the component name of the calling form (kept for a future probe's log).
bool VerificaConexao(const QString& NomeFormulario);
