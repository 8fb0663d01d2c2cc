-- A person is a member of a class once.
DELETE FROM TreinamentoTurmaColaborador WHERE TreinamentoTurmaColaboradorID NOT IN (
  SELECT MIN(TreinamentoTurmaColaboradorID) FROM TreinamentoTurmaColaborador GROUP BY TreinamentoTurmaID, ColaboradorID);
DROP INDEX IX_TreinamentoTurmaColaborador_Turma;
CREATE UNIQUE INDEX UX_TreinamentoTurmaColaborador ON TreinamentoTurmaColaborador (TreinamentoTurmaID, ColaboradorID);
