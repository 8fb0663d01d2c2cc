-- The functions (areas of activity) a person performs and his responsibilities in each.
-- A person holds a function, and a responsibility within it, once.
CREATE TABLE ColaboradorArea (
  ColaboradorAreaID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  AreaAtividadeID INTEGER NOT NULL REFERENCES AreaAtividade (AreaAtividadeID)
);
CREATE UNIQUE INDEX UX_ColaboradorArea_Funcao ON ColaboradorArea (ColaboradorID, AreaAtividadeID);
CREATE INDEX IX_ColaboradorArea_EmpresaID ON ColaboradorArea (EmpresaID);
CREATE INDEX IX_ColaboradorArea_AreaAtividade ON ColaboradorArea (AreaAtividadeID);

CREATE TABLE ColaboradorAtividade (
  ColaboradorAtividadeID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  AreaAtividadeID INTEGER NOT NULL REFERENCES AreaAtividade (AreaAtividadeID),
  AtividadeID INTEGER NOT NULL REFERENCES Atividade (AtividadeID)
);
CREATE UNIQUE INDEX UX_ColaboradorAtividade_Responsabilidade ON ColaboradorAtividade (ColaboradorID, AreaAtividadeID, AtividadeID);
CREATE INDEX IX_ColaboradorAtividade_Atividade ON ColaboradorAtividade (AtividadeID);
CREATE INDEX IX_ColaboradorAtividade_AreaAtividade ON ColaboradorAtividade (AreaAtividadeID);
