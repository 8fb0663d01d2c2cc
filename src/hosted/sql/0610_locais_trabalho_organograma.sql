-- The company's work places and the spans of time its people spent at each, and the
-- job-title org chart (one row per edge; the root is the row whose parent and child are
-- the same title).
CREATE TABLE LocalTrabalho (
  LocalTrabalhoID {{KEY}},
  Titulo VARCHAR(150),
  Obs {{MEMO}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IX_LocalTrabalho_EmpresaID ON LocalTrabalho (EmpresaID);

-- The company of a period is its person's. A place still named by a period cannot be
-- deleted (the reports of the period would lose it).
CREATE TABLE ColaboradorLocalTrabalho (
  ColaboradorLocalTrabalhoID {{KEY}},
  LocalTrabalhoID INTEGER NOT NULL REFERENCES LocalTrabalho (LocalTrabalhoID),
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  DataInicio DATE,
  DataTermino DATE,
  Obs {{MEMO}}
);
CREATE INDEX IX_ColaboradorLocalTrabalho_Colaborador ON ColaboradorLocalTrabalho (ColaboradorID, DataInicio);
CREATE INDEX IX_ColaboradorLocalTrabalho_Local ON ColaboradorLocalTrabalho (LocalTrabalhoID);

CREATE TABLE TituloOrganograma (
  TituloOrganogramaID {{KEY}},
  TituloIDPai INTEGER NOT NULL REFERENCES Titulo (TituloID),
  TituloIDFilho INTEGER NOT NULL REFERENCES Titulo (TituloID),
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IX_TituloOrganograma_EmpresaID ON TituloOrganograma (EmpresaID, TituloIDPai);
CREATE INDEX IX_TituloOrganograma_Pai ON TituloOrganograma (TituloIDPai);
-- A title stands once in its company's chart: under one parent, or as the root.
CREATE UNIQUE INDEX UX_TituloOrganograma_Filho ON TituloOrganograma (TituloIDFilho);
