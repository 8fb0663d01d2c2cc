-- The month calendar of a large company reads tens of thousands of dated rows, each with its
-- person's company, branch and name. Read from the wide person rows, every event cost a
-- page of the table (most of them outside the page cache); these indexes hold what the
-- calendar's statements ask of each row, so they are answered from the indexes alone.

-- A person looked up by key for the company, the branch and the name (every kind of event).
CREATE INDEX IX_Colaborador_EmpresaFilialNome ON Colaborador (ColaboradorID, EmpresaID, EmpresaIDFilial, Nome);

-- Exam expiries by type and date, with the person.
DROP INDEX IX_MedicinaOcupacionalExam_Tipo;
CREATE INDEX IX_MedicinaOcupacionalExam_Tipo ON MedicinaOcupacionalExam (MedicinaOcupacionalID, DataRealizado, ColaboradorID);

-- Vacation departures and returns by date, with the acquisition period (and so the person).
DROP INDEX IX_ColaboradorFeriasGozo_Inicio;
CREATE INDEX IX_ColaboradorFeriasGozo_Inicio ON ColaboradorFeriasGozo (PeriodoGozoInicio, ColaboradorFeriasID);
DROP INDEX IX_ColaboradorFeriasGozo_Retorno;
CREATE INDEX IX_ColaboradorFeriasGozo_Retorno ON ColaboradorFeriasGozo (DataRetorno, ColaboradorFeriasID);

-- Birthdays of a span of days (the key of Dialect::monthDayKey) with what a tile shows.
-- @backend sqlite
CREATE INDEX IX_Colaborador_MesDiaNascimentoNome ON Colaborador
  (EmpresaID, CAST(strftime('%m%d', DataNascimento) AS INTEGER), DataNascimento, EmpresaIDFilial, Nome);

-- @backend postgresql
CREATE INDEX IX_Colaborador_MesDiaNascimentoNome ON Colaborador
  (EmpresaID, CAST(EXTRACT(MONTH FROM DataNascimento) * 100 + EXTRACT(DAY FROM DataNascimento) AS INTEGER),
   DataNascimento, EmpresaIDFilial, Nome);
