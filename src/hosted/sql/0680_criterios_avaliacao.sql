-- Evaluation criteria and their applications to people, as far as the employee record
-- shows them: a criterion of a company (its weights and items are added by the
-- evaluation subsystem) and one application of it to a person, with its ranking score.
CREATE TABLE CriterioAvaliacao (
  CriterioAvaliacaoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Titulo VARCHAR(200) NOT NULL,
  Obs {{MEMO}},
  DataHora {{DATETIME}},
  -- Percent of the score given to knowledge and skills, and to experiences.
  Habilidades INTEGER DEFAULT 40,
  Experiencias INTEGER DEFAULT 60,
  AreaAtividadeID INTEGER REFERENCES AreaAtividade (AreaAtividadeID),
  TituloID INTEGER REFERENCES Titulo (TituloID),
  TituloPlanoCarreiraID INTEGER
);
CREATE INDEX IX_CriterioAvaliacao_EmpresaID ON CriterioAvaliacao (EmpresaID);

-- The company of an application is its person's (and its criterion's).
CREATE TABLE CriterioAvaliacaoColaborador (
  CriterioAvaliacaoColaboradorID {{KEY}},
  CriterioAvaliacaoID INTEGER NOT NULL REFERENCES CriterioAvaliacao (CriterioAvaliacaoID),
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  -- 0 to 100, two decimals; none until the first confirmation.
  PontuacaoRanking {{FLOAT}},
  DataCadastro {{DATETIME}},
  DataAtualizacao {{DATETIME}},
  Validado {{BOOL}} DEFAULT 0 NOT NULL,
  UsuarioIDResp INTEGER
);
CREATE INDEX IX_CriterioAvaliacaoColaborador_Colaborador ON CriterioAvaliacaoColaborador (ColaboradorID, PontuacaoRanking);
CREATE INDEX IX_CriterioAvaliacaoColaborador_Criterio ON CriterioAvaliacaoColaborador (CriterioAvaliacaoID);
