-- The job structure every subsystem reads (career-plan levels of a job title, functions of a
-- family with their responsibilities and descriptive lists, the links between levels and
-- functions) and the company's teams with their members.
--
-- The job structure keeps no foreign keys between its own tables: its writers delete the
-- dependants themselves, in the orders of the job structure editor, and the catalogue copies
-- keep the id of their source row in the ...IDPai columns.
ALTER TABLE Titulo ADD COLUMN TituloIDPai INTEGER;
ALTER TABLE Titulo ADD COLUMN UltimaAtualizacao {{DATETIME}};
ALTER TABLE Titulo ADD COLUMN Revisao VARCHAR(10);
ALTER TABLE Titulo ADD COLUMN DataUltimaRevisao {{DATETIME}};
ALTER TABLE Titulo ADD COLUMN Visible {{BOOL}};
ALTER TABLE Titulo ADD COLUMN TituloHTML VARCHAR(120);

CREATE TABLE TituloPlanoCarreira (
  TituloPlanoCarreiraID {{KEY}},
  TituloID INTEGER NOT NULL,
  Titulo VARCHAR(300),
  SalarioInicio NUMERIC(19,4),
  SalarioFim NUMERIC(19,4),
  ReajusteMax {{FLOAT}},
  Mes INTEGER,
  MesFim INTEGER,
  -- 1 is the highest level of the title; a larger number is a lower level.
  Ordem INTEGER,
  Tipo CHAR(1),
  IDPai INTEGER
);
CREATE INDEX IX_TituloPlanoCarreira_TituloID ON TituloPlanoCarreira (TituloID, Ordem);

CREATE TABLE BaseExperiencia (
  BaseExperienciaID {{KEY}},
  EmpresaID INTEGER,
  Experiencia VARCHAR(200),
  Descricao {{MEMO}}
);
CREATE INDEX IX_BaseExperiencia_EmpresaID ON BaseExperiencia (EmpresaID);

CREATE TABLE TituloPlanoCarreiraBE (
  TituloPlanoCarreiraBEID {{KEY}},
  TituloPlanoCarreiraID INTEGER NOT NULL,
  BaseExperienciaID INTEGER NOT NULL
);
CREATE INDEX IX_TituloPlanoCarreiraBE_Nivel ON TituloPlanoCarreiraBE (TituloPlanoCarreiraID);

CREATE TABLE TituloPlanoCarreiraTreinamento (
  TituloPlanoCarreiraTreinamentoID {{KEY}},
  TituloPlanoCarreiraID INTEGER NOT NULL,
  TreinamentoID INTEGER NOT NULL
);
CREATE INDEX IX_TituloPlanoCarreiraTreinamento_Nivel ON TituloPlanoCarreiraTreinamento (TituloPlanoCarreiraID);

CREATE TABLE TituloPlanoCarreiraInstrucao (
  TituloPlanoCarreiraInstrucaoID {{KEY}},
  TituloPlanoCarreiraID INTEGER NOT NULL,
  CategoriaID INTEGER NOT NULL,
  Status VARCHAR(15) CHECK (Status IN ('Completo', 'Incompleto', 'Parado'))
);
CREATE INDEX IX_TituloPlanoCarreiraInstrucao_Nivel ON TituloPlanoCarreiraInstrucao (TituloPlanoCarreiraID);

CREATE TABLE AreaAtividade (
  AreaAtividadeID {{KEY}},
  EmpresaID INTEGER,
  FamiliaID INTEGER NOT NULL,
  Area VARCHAR(500) NOT NULL,
  Objetivo VARCHAR(500),
  AreaAtividadeIDPai INTEGER,
  UltimaAtualizacao {{DATETIME}}
);
CREATE INDEX IX_AreaAtividade_EmpresaID ON AreaAtividade (EmpresaID, FamiliaID);

CREATE TABLE AreaAtividadeResultadoE (
  AreaAtividadeResultadoID {{KEY}},
  AreaAtividadeID INTEGER NOT NULL,
  ResultadoEsperado VARCHAR(500)
);
CREATE INDEX IX_AreaAtividadeResultadoE_Funcao ON AreaAtividadeResultadoE (AreaAtividadeID);

CREATE TABLE AreaAtividadeRecurso (
  AreaAtividadeRecursoID {{KEY}},
  AreaAtividadeID INTEGER NOT NULL,
  RecursoNecessario VARCHAR(350)
);
CREATE INDEX IX_AreaAtividadeRecurso_Funcao ON AreaAtividadeRecurso (AreaAtividadeID);

CREATE TABLE AreaAtividadeDesafios (
  AreaAtividadeDesafiosID {{KEY}},
  AreaAtividadeID INTEGER NOT NULL,
  PrincipaisDesafios VARCHAR(500)
);
CREATE INDEX IX_AreaAtividadeDesafios_Funcao ON AreaAtividadeDesafios (AreaAtividadeID);

CREATE TABLE AreaAtividadeContato (
  AreaAtividadeContatoID {{KEY}},
  AreaAtividadeID INTEGER NOT NULL,
  Tipo CHAR(1) NOT NULL CHECK (Tipo IN ('E', 'I')),
  ContatoExigido VARCHAR(350) NOT NULL
);
CREATE INDEX IX_AreaAtividadeContato_Funcao ON AreaAtividadeContato (AreaAtividadeID);

CREATE TABLE Atividade (
  AtividadeID {{KEY}},
  AreaAtividadeID INTEGER NOT NULL,
  Atividade VARCHAR(1000),
  AtividadeIDPai INTEGER,
  UltimaAtualizacao {{DATETIME}},
  Ordem INTEGER
);
CREATE INDEX IX_Atividade_Funcao ON Atividade (AreaAtividadeID);

CREATE TABLE TituloAreaAtividade (
  TituloAreaAtividadeID {{KEY}},
  TituloID INTEGER NOT NULL,
  AreaAtividadeID INTEGER NOT NULL,
  TituloPlanoCarreiraID INTEGER
);
CREATE INDEX IX_TituloAreaAtividade_Titulo ON TituloAreaAtividade (TituloID);
CREATE INDEX IX_TituloAreaAtividade_Nivel ON TituloAreaAtividade (TituloPlanoCarreiraID);
CREATE INDEX IX_TituloAreaAtividade_Funcao ON TituloAreaAtividade (AreaAtividadeID);

CREATE TABLE TituloAreaAtividadeAtividade (
  TAAAtividadeID {{KEY}},
  TituloAreaAtividadeID INTEGER NOT NULL,
  AtividadeID INTEGER NOT NULL,
  Ordem INTEGER
);
CREATE INDEX IX_TAAAtividade_Link ON TituloAreaAtividadeAtividade (TituloAreaAtividadeID);

CREATE TABLE TituloReporte (
  TituloID INTEGER NOT NULL,
  TituloIDReporte INTEGER NOT NULL,
  PRIMARY KEY (TituloID, TituloIDReporte)
);

-- Teams of a company. A membership is the pair; a person's memberships are counted across
-- every team, so they go with the team (see the team register).
CREATE TABLE Equipe (
  EquipeID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Nome VARCHAR(150),
  Descricao {{MEMO}},
  -- The leader, a person of the company; null when the team has none.
  ColaboradorID INTEGER
);
CREATE INDEX IX_Equipe_EmpresaID ON Equipe (EmpresaID);

CREATE TABLE EquipeMembro (
  EquipeID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  PRIMARY KEY (EquipeID, ColaboradorID)
);
CREATE INDEX IX_EquipeMembro_Colaborador ON EquipeMembro (ColaboradorID);

CREATE TABLE EquipeTitulo (
  EquipeID INTEGER NOT NULL,
  TituloID INTEGER NOT NULL,
  PRIMARY KEY (EquipeID, TituloID)
);
