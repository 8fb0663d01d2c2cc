-- The month calendar reads the span's occurrences with their title (the tiles' text and
-- second key of their order); held in the date's index, they are answered from it alone.
DROP INDEX IX_ColaboradorOcorrencia_DataOcorrencia;
CREATE INDEX IX_ColaboradorOcorrencia_DataOcorrencia ON ColaboradorOcorrencia (DataOcorrencia, ColaboradorID, Ocorrencia);
