-- The month calendar's career-plan step ends read, for each open employment period whose
-- step can end in the span, its person's company, step and name. Read from the wide person
-- rows, each cost a page of the table; the person's index by key now holds the step too,
-- so the step ends are answered from the indexes alone (the other kinds keep using it).
DROP INDEX IX_Colaborador_EmpresaFilialNome;
CREATE INDEX IX_Colaborador_EmpresaFilialNome ON Colaborador (ColaboradorID, EmpresaID, EmpresaIDFilial, Nome, TituloPlanoCarreiraID);
