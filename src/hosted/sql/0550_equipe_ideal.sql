-- Ideal teams: how many people a team should have in each function and, optionally, which
-- ideal option of the function they should match. The method's analysts fill EquipeIdeal
-- and EquipeIdealPerfil from outside the program; the program only reads them and links
-- one ideal team to a team (EquipeEquipeIdeal, at most one link per team).
CREATE TABLE IF NOT EXISTS EquipeIdeal (
  EquipeIdealID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Titulo VARCHAR(200),
  Observacao {{MEMO}},
  DataHora {{DATETIME}}
);
CREATE INDEX IF NOT EXISTS IX_EquipeIdeal_EmpresaID ON EquipeIdeal (EmpresaID);

CREATE TABLE IF NOT EXISTS EquipeIdealPerfil (
  EquipeIdealPerfilID {{KEY}},
  EquipeIdealID INTEGER NOT NULL REFERENCES EquipeIdeal (EquipeIdealID),
  -- The function's ideal profile (AreaAtividadePerfilIdeal).
  AAPIID INTEGER NOT NULL,
  -- The required ideal option (PerfilIdealCargo); null or 0: none required.
  PerfilIdealCargoID INTEGER,
  Qtd INTEGER
);
CREATE INDEX IF NOT EXISTS IX_EquipeIdealPerfil_EquipeIdealID ON EquipeIdealPerfil (EquipeIdealID);

CREATE TABLE IF NOT EXISTS EquipeEquipeIdeal (
  EquipeEquipeIdealID {{KEY}},
  EquipeID INTEGER NOT NULL,
  EquipeIdealID INTEGER NOT NULL REFERENCES EquipeIdeal (EquipeIdealID),
  -- Linking replaces the earlier link: one row per team.
  CONSTRAINT UQ_EquipeEquipeIdeal_EquipeID UNIQUE (EquipeID)
);
CREATE INDEX IF NOT EXISTS IX_EquipeEquipeIdeal_EquipeIdealID ON EquipeEquipeIdeal (EquipeIdealID);

-- A team's ideal-team link goes with the team, like its memberships (0481).
-- @backend postgresql
CREATE OR REPLACE FUNCTION kv_equipe_excluida() RETURNS trigger AS $$
BEGIN
  DELETE FROM EquipeMembro WHERE EquipeID = OLD.EquipeID;
  DELETE FROM EquipeTitulo WHERE EquipeID = OLD.EquipeID;
  DELETE FROM EquipeEquipeIdeal WHERE EquipeID = OLD.EquipeID;
  UPDATE Budget SET EquipeID = NULL WHERE EquipeID = OLD.EquipeID;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

-- @backend sqlite
DROP TRIGGER IF EXISTS TR_Equipe_Exclusao;
CREATE TRIGGER TR_Equipe_Exclusao AFTER DELETE ON Equipe
BEGIN
  DELETE FROM EquipeMembro WHERE EquipeID = OLD.EquipeID;
  DELETE FROM EquipeTitulo WHERE EquipeID = OLD.EquipeID;
  DELETE FROM EquipeEquipeIdeal WHERE EquipeID = OLD.EquipeID;
  UPDATE Budget SET EquipeID = NULL WHERE EquipeID = OLD.EquipeID;
END;
