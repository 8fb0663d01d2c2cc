-- The dashboard's counts of a whole company ("Admitidos": its open employment periods;
-- "Sem Equipe": its hired people in no team) read one row per company, kept here by the
-- database itself, instead of counting 60,000 index entries at each fill of a company of
-- 100,000 people.
--
-- Admitidos moves with every insert, update and delete of an employment period (a period
-- without a termination date counts, whatever its admission); SemEquipe with every row of
-- PainelColaborador written or deleted (those rows are rebuilt, deleted and inserted, by
-- their own triggers). The migration counts them from scratch.
CREATE TABLE PainelEmpresa (
  EmpresaID INTEGER NOT NULL PRIMARY KEY,
  Admitidos INTEGER NOT NULL,
  SemEquipe INTEGER NOT NULL
);

-- What the rows must be (the migration).
CREATE VIEW PainelEmpresaDefinido AS
SELECT EmpresaID, CAST(sum(Admitidos) AS INTEGER) AS Admitidos, CAST(sum(SemEquipe) AS INTEGER) AS SemEquipe FROM (
  SELECT EmpresaID, count(*) AS Admitidos, 0 AS SemEquipe FROM ColaboradorAdmissaoRescisao
   WHERE DataRescisao IS NULL GROUP BY EmpresaID
  UNION ALL
  SELECT EmpresaID, 0, count(*) FROM PainelColaborador WHERE SemEquipe = 1 GROUP BY EmpresaID) T
 GROUP BY EmpresaID;

INSERT INTO PainelEmpresa (EmpresaID, Admitidos, SemEquipe) SELECT EmpresaID, Admitidos, SemEquipe FROM PainelEmpresaDefinido;

-- @backend sqlite
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelEmpresa_I AFTER INSERT ON ColaboradorAdmissaoRescisao
  WHEN NEW.DataRescisao IS NULL
BEGIN
  INSERT INTO PainelEmpresa (EmpresaID, Admitidos, SemEquipe) SELECT NEW.EmpresaID, 1, 0 WHERE true
  ON CONFLICT (EmpresaID) DO UPDATE SET Admitidos = Admitidos + 1;
END;
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelEmpresa_U
  AFTER UPDATE OF EmpresaID, DataRescisao ON ColaboradorAdmissaoRescisao
BEGIN
  UPDATE PainelEmpresa SET Admitidos = Admitidos - 1 WHERE EmpresaID = OLD.EmpresaID AND OLD.DataRescisao IS NULL;
  INSERT INTO PainelEmpresa (EmpresaID, Admitidos, SemEquipe) SELECT NEW.EmpresaID, 1, 0 WHERE NEW.DataRescisao IS NULL
  ON CONFLICT (EmpresaID) DO UPDATE SET Admitidos = Admitidos + 1;
END;
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelEmpresa_D AFTER DELETE ON ColaboradorAdmissaoRescisao
  WHEN OLD.DataRescisao IS NULL
BEGIN
  UPDATE PainelEmpresa SET Admitidos = Admitidos - 1 WHERE EmpresaID = OLD.EmpresaID;
END;

CREATE TRIGGER TR_PainelColaborador_PainelEmpresa_I AFTER INSERT ON PainelColaborador
  WHEN NEW.SemEquipe = 1
BEGIN
  INSERT INTO PainelEmpresa (EmpresaID, Admitidos, SemEquipe) SELECT NEW.EmpresaID, 0, 1 WHERE true
  ON CONFLICT (EmpresaID) DO UPDATE SET SemEquipe = SemEquipe + 1;
END;
CREATE TRIGGER TR_PainelColaborador_PainelEmpresa_U AFTER UPDATE OF EmpresaID, SemEquipe ON PainelColaborador
BEGIN
  UPDATE PainelEmpresa SET SemEquipe = SemEquipe - 1 WHERE EmpresaID = OLD.EmpresaID AND OLD.SemEquipe = 1;
  INSERT INTO PainelEmpresa (EmpresaID, Admitidos, SemEquipe) SELECT NEW.EmpresaID, 0, 1 WHERE NEW.SemEquipe = 1
  ON CONFLICT (EmpresaID) DO UPDATE SET SemEquipe = SemEquipe + 1;
END;
CREATE TRIGGER TR_PainelColaborador_PainelEmpresa_D AFTER DELETE ON PainelColaborador
  WHEN OLD.SemEquipe = 1
BEGIN
  UPDATE PainelEmpresa SET SemEquipe = SemEquipe - 1 WHERE EmpresaID = OLD.EmpresaID;
END;

-- @backend postgresql
-- Statement triggers over the changed rows: each company a statement touched moves once.
CREATE FUNCTION kv_painel_empresa_periodo() RETURNS trigger AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    INSERT INTO PainelEmpresa (EmpresaID, Admitidos, SemEquipe)
    SELECT EmpresaID, -count(*), 0 FROM antigas WHERE DataRescisao IS NULL GROUP BY EmpresaID
    ON CONFLICT (EmpresaID) DO UPDATE SET Admitidos = PainelEmpresa.Admitidos + EXCLUDED.Admitidos;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    INSERT INTO PainelEmpresa (EmpresaID, Admitidos, SemEquipe)
    SELECT EmpresaID, count(*), 0 FROM novas WHERE DataRescisao IS NULL GROUP BY EmpresaID
    ON CONFLICT (EmpresaID) DO UPDATE SET Admitidos = PainelEmpresa.Admitidos + EXCLUDED.Admitidos;
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE FUNCTION kv_painel_empresa_sem_equipe() RETURNS trigger AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    INSERT INTO PainelEmpresa (EmpresaID, Admitidos, SemEquipe)
    SELECT EmpresaID, 0, -count(*) FROM antigas WHERE SemEquipe = 1 GROUP BY EmpresaID
    ON CONFLICT (EmpresaID) DO UPDATE SET SemEquipe = PainelEmpresa.SemEquipe + EXCLUDED.SemEquipe;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    INSERT INTO PainelEmpresa (EmpresaID, Admitidos, SemEquipe)
    SELECT EmpresaID, 0, count(*) FROM novas WHERE SemEquipe = 1 GROUP BY EmpresaID
    ON CONFLICT (EmpresaID) DO UPDATE SET SemEquipe = PainelEmpresa.SemEquipe + EXCLUDED.SemEquipe;
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelEmpresa_I AFTER INSERT ON ColaboradorAdmissaoRescisao
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_empresa_periodo();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelEmpresa_U AFTER UPDATE ON ColaboradorAdmissaoRescisao
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_empresa_periodo();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelEmpresa_D AFTER DELETE ON ColaboradorAdmissaoRescisao
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_empresa_periodo();
CREATE TRIGGER TR_PainelColaborador_PainelEmpresa_I AFTER INSERT ON PainelColaborador
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_empresa_sem_equipe();
CREATE TRIGGER TR_PainelColaborador_PainelEmpresa_U AFTER UPDATE ON PainelColaborador
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_empresa_sem_equipe();
CREATE TRIGGER TR_PainelColaborador_PainelEmpresa_D AFTER DELETE ON PainelColaborador
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_empresa_sem_equipe();
