-- Behavioural profiles: the analysts who record the analyses, the reference patterns of the
-- team reference key (both reference data filled outside the program, never written by it)
-- and the provisional profile a user records for a person (pre-mapping).
CREATE TABLE AnalistaNexico (
  AnalistaNexicoID {{KEY}},
  Nome VARCHAR(120),
  Email VARCHAR(120),
  Telefone VARCHAR(30)
);

-- A, C, E, R are "+", "-" or "média"; AC, AR, ER a relation such as "A>C" or "variável".
-- No pattern ships with the program (see src/hosted/data/README.md).
CREATE TABLE EquipeNexica (
  EquipeNexicaID {{KEY}},
  TCReferencia VARCHAR(150),
  A VARCHAR(5),
  C VARCHAR(5),
  E VARCHAR(5),
  R VARCHAR(5),
  AC VARCHAR(10),
  AR VARCHAR(10),
  ER VARCHAR(10),
  ResumoGeralResumido {{MEMO}},
  ResumoGeralCompleto {{MEMO}},
  NecessidadeGerenciais {{MEMO}},
  AspectoRiscoResumido {{MEMO}},
  AspectoRiscoCompleto {{MEMO}},
  EstiloLideranca {{MEMO}},
  Motivadores {{MEMO}},
  FormasMotivar {{MEMO}},
  Desmotivadores {{MEMO}}
);

-- The latest pre-mapping of a person in a company is the one with the greatest DataHora.
CREATE TABLE PreMapeamento (
  PreMapeamentoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  UsuarioID INTEGER,
  A INTEGER,
  C INTEGER,
  E INTEGER,
  R INTEGER,
  DataHora {{DATETIME}}
);
CREATE INDEX IX_PreMapeamento_Colaborador ON PreMapeamento (EmpresaID, ColaboradorID, DataHora);
CREATE INDEX IX_PreMapeamento_ColaboradorID ON PreMapeamento (ColaboradorID);
