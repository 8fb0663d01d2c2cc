-- The knowledge and skill catalogue (groups, generic items of kind "C" knowledge or "H"
-- skill, specialist knowledge under a generic item), its attachments to functions and the
-- choices of them per career-plan level. A row without company belongs to the maker's
-- shared catalogue; a company holds copies of shared rows (…IDPai = the shared row) and
-- rows of its own. Like the rest of the job structure, these tables keep no foreign keys:
-- their writers delete dependants themselves.
CREATE TABLE GrupoCHA (
  GrupoCHAID {{KEY}},
  EmpresaID INTEGER,
  Nome VARCHAR(50),
  UltimaAtualizacao {{DATETIME}},
  UltimaAtualizacaoCliente {{DATETIME}},
  GrupoCHAIDPai INTEGER
);
CREATE INDEX IX_GrupoCHA_EmpresaID ON GrupoCHA (EmpresaID, GrupoCHAIDPai);

CREATE TABLE GenericoCHA (
  GenericoCHAID {{KEY}},
  EmpresaID INTEGER,
  GrupoCHAID INTEGER,
  Descricao VARCHAR(500),
  Tipo CHAR(1) CHECK (Tipo IN ('C', 'H')),
  UltimaAtualizacao {{DATETIME}},
  GenericoCHAIDPai INTEGER
);
CREATE INDEX IX_GenericoCHA_Grupo ON GenericoCHA (GrupoCHAID);
CREATE INDEX IX_GenericoCHA_EmpresaID ON GenericoCHA (EmpresaID, GenericoCHAIDPai);

CREATE TABLE EspecialistaCHA (
  EspecialistaCHAID {{KEY}},
  EmpresaID INTEGER,
  GenericoCHAID INTEGER,
  Descricao VARCHAR(500),
  UltimaAtualizacao {{DATETIME}},
  EspecialistaCHAIDPai INTEGER
);
CREATE INDEX IX_EspecialistaCHA_Generico ON EspecialistaCHA (GenericoCHAID);
CREATE INDEX IX_EspecialistaCHA_EmpresaID ON EspecialistaCHA (EmpresaID, EspecialistaCHAIDPai);

CREATE TABLE AreaAtividadeCHAGenerico (
  AreaAtividadeCHAGenericoID {{KEY}},
  AreaAtividadeID INTEGER NOT NULL,
  GenericoCHAID INTEGER NOT NULL,
  AreaAtividadeCHAGenericoIDPai INTEGER
);
CREATE INDEX IX_AreaAtividadeCHAGenerico_Funcao ON AreaAtividadeCHAGenerico (AreaAtividadeID);

CREATE TABLE AreaAtividadeCHAEspecialista (
  AreaAtividadeCHAEspecialistaID {{KEY}},
  AreaAtividadeCHAGenericoID INTEGER NOT NULL,
  EspecialistaCHAID INTEGER NOT NULL,
  AreaAtividadeCHAEspecialistaIDPai INTEGER
);
CREATE INDEX IX_AreaAtividadeCHAEspecialista_Generico ON AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID);

CREATE TABLE TAAAACHAGenerico (
  TAAAACHAGenericoID {{KEY}},
  AreaAtividadeCHAGenericoID INTEGER NOT NULL,
  TituloAreaAtividadeID INTEGER NOT NULL
);
CREATE INDEX IX_TAAAACHAGenerico_Link ON TAAAACHAGenerico (TituloAreaAtividadeID);

CREATE TABLE TAAAACHAEspecialista (
  TAAAACHAEspecialistaID {{KEY}},
  AreaAtividadeCHAEspecialistaID INTEGER NOT NULL,
  TituloAreaAtividadeID INTEGER NOT NULL
);
CREATE INDEX IX_TAAAACHAEspecialista_Link ON TAAAACHAEspecialista (TituloAreaAtividadeID);

-- Copies look up what a company already copied from a shared row by its source id.
CREATE INDEX IX_Titulo_Pai ON Titulo (EmpresaID, TituloIDPai);
CREATE INDEX IX_AreaAtividade_Pai ON AreaAtividade (EmpresaID, AreaAtividadeIDPai);
CREATE INDEX IX_Atividade_Pai ON Atividade (AtividadeIDPai);
CREATE INDEX IX_Familia_Pai ON Familia (EmpresaID, FamiliaIDPai);
