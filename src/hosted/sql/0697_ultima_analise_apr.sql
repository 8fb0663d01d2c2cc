-- The latest profile analysis of each person in each company, kept by the database itself:
-- the team statistics read one analysis per member, not every analysis of the company to
-- pick each member's latest. The latest is the one with the greatest RealizadoEm (one
-- without a date counts as the oldest); the greater key breaks a tie. Every write of an
-- analysis moves the rows of the people and companies it touched; the migration picks them
-- from scratch.
CREATE TABLE UltimaAnaliseAPR (
  EmpresaID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  HistoricoAPRID INTEGER NOT NULL,
  PRIMARY KEY (EmpresaID, ColaboradorID)
);

-- What the rows must be.
CREATE VIEW UltimaAnaliseAPRDefinida AS
SELECT EmpresaID, ColaboradorID, HistoricoAPRID FROM (
  SELECT EmpresaID, ColaboradorID, HistoricoAPRID,
         row_number() OVER (PARTITION BY EmpresaID, ColaboradorID
                            ORDER BY CASE WHEN RealizadoEm IS NULL THEN 1 ELSE 0 END, RealizadoEm DESC, HistoricoAPRID DESC) AS Ordem
    FROM HistoricoAPR
   WHERE EmpresaID IS NOT NULL AND ColaboradorID IS NOT NULL
) X WHERE Ordem = 1;

INSERT INTO UltimaAnaliseAPR (EmpresaID, ColaboradorID, HistoricoAPRID)
SELECT EmpresaID, ColaboradorID, HistoricoAPRID FROM UltimaAnaliseAPRDefinida;

-- @backend sqlite
CREATE TRIGGER TR_HistoricoAPR_UltimaAnalise_I AFTER INSERT ON HistoricoAPR
  WHEN NEW.EmpresaID IS NOT NULL AND NEW.ColaboradorID IS NOT NULL
BEGIN
  DELETE FROM UltimaAnaliseAPR WHERE EmpresaID = NEW.EmpresaID AND ColaboradorID = NEW.ColaboradorID;
  INSERT INTO UltimaAnaliseAPR (EmpresaID, ColaboradorID, HistoricoAPRID)
  SELECT EmpresaID, ColaboradorID, HistoricoAPRID FROM HistoricoAPR
   WHERE EmpresaID = NEW.EmpresaID AND ColaboradorID = NEW.ColaboradorID
   ORDER BY CASE WHEN RealizadoEm IS NULL THEN 1 ELSE 0 END, RealizadoEm DESC, HistoricoAPRID DESC LIMIT 1;
END;
CREATE TRIGGER TR_HistoricoAPR_UltimaAnalise_U AFTER UPDATE OF EmpresaID, ColaboradorID, RealizadoEm ON HistoricoAPR
BEGIN
  DELETE FROM UltimaAnaliseAPR WHERE EmpresaID = OLD.EmpresaID AND ColaboradorID = OLD.ColaboradorID;
  INSERT INTO UltimaAnaliseAPR (EmpresaID, ColaboradorID, HistoricoAPRID)
  SELECT EmpresaID, ColaboradorID, HistoricoAPRID FROM HistoricoAPR
   WHERE EmpresaID = OLD.EmpresaID AND ColaboradorID = OLD.ColaboradorID
   ORDER BY CASE WHEN RealizadoEm IS NULL THEN 1 ELSE 0 END, RealizadoEm DESC, HistoricoAPRID DESC LIMIT 1;
  DELETE FROM UltimaAnaliseAPR WHERE EmpresaID = NEW.EmpresaID AND ColaboradorID = NEW.ColaboradorID;
  INSERT INTO UltimaAnaliseAPR (EmpresaID, ColaboradorID, HistoricoAPRID)
  SELECT EmpresaID, ColaboradorID, HistoricoAPRID FROM HistoricoAPR
   WHERE EmpresaID = NEW.EmpresaID AND ColaboradorID = NEW.ColaboradorID
   ORDER BY CASE WHEN RealizadoEm IS NULL THEN 1 ELSE 0 END, RealizadoEm DESC, HistoricoAPRID DESC LIMIT 1;
END;
CREATE TRIGGER TR_HistoricoAPR_UltimaAnalise_D AFTER DELETE ON HistoricoAPR
  WHEN OLD.EmpresaID IS NOT NULL AND OLD.ColaboradorID IS NOT NULL
BEGIN
  DELETE FROM UltimaAnaliseAPR WHERE EmpresaID = OLD.EmpresaID AND ColaboradorID = OLD.ColaboradorID;
  INSERT INTO UltimaAnaliseAPR (EmpresaID, ColaboradorID, HistoricoAPRID)
  SELECT EmpresaID, ColaboradorID, HistoricoAPRID FROM HistoricoAPR
   WHERE EmpresaID = OLD.EmpresaID AND ColaboradorID = OLD.ColaboradorID
   ORDER BY CASE WHEN RealizadoEm IS NULL THEN 1 ELSE 0 END, RealizadoEm DESC, HistoricoAPRID DESC LIMIT 1;
END;

-- @backend postgresql
-- Statement triggers over the changed rows: each person and company a statement touched is
-- picked again once.
CREATE FUNCTION kv_ultima_analise_apr() RETURNS trigger AS $$
BEGIN
  -- The keys the rows had, then those they have (a key in both is picked twice, alike).
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    DELETE FROM UltimaAnaliseAPR U USING (SELECT DISTINCT EmpresaID, ColaboradorID FROM antigas) K
     WHERE U.EmpresaID = K.EmpresaID AND U.ColaboradorID = K.ColaboradorID;
    INSERT INTO UltimaAnaliseAPR (EmpresaID, ColaboradorID, HistoricoAPRID)
    SELECT DISTINCT ON (H.EmpresaID, H.ColaboradorID) H.EmpresaID, H.ColaboradorID, H.HistoricoAPRID
      FROM HistoricoAPR H JOIN (SELECT DISTINCT EmpresaID, ColaboradorID FROM antigas) K
        ON H.EmpresaID = K.EmpresaID AND H.ColaboradorID = K.ColaboradorID
     ORDER BY H.EmpresaID, H.ColaboradorID, CASE WHEN H.RealizadoEm IS NULL THEN 1 ELSE 0 END, H.RealizadoEm DESC,
              H.HistoricoAPRID DESC;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    DELETE FROM UltimaAnaliseAPR U USING (SELECT DISTINCT EmpresaID, ColaboradorID FROM novas) K
     WHERE U.EmpresaID = K.EmpresaID AND U.ColaboradorID = K.ColaboradorID;
    INSERT INTO UltimaAnaliseAPR (EmpresaID, ColaboradorID, HistoricoAPRID)
    SELECT DISTINCT ON (H.EmpresaID, H.ColaboradorID) H.EmpresaID, H.ColaboradorID, H.HistoricoAPRID
      FROM HistoricoAPR H JOIN (SELECT DISTINCT EmpresaID, ColaboradorID FROM novas) K
        ON H.EmpresaID = K.EmpresaID AND H.ColaboradorID = K.ColaboradorID
     ORDER BY H.EmpresaID, H.ColaboradorID, CASE WHEN H.RealizadoEm IS NULL THEN 1 ELSE 0 END, H.RealizadoEm DESC,
              H.HistoricoAPRID DESC;
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE TRIGGER TR_HistoricoAPR_UltimaAnalise_I AFTER INSERT ON HistoricoAPR
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_ultima_analise_apr();
CREATE TRIGGER TR_HistoricoAPR_UltimaAnalise_U AFTER UPDATE ON HistoricoAPR
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_ultima_analise_apr();
CREATE TRIGGER TR_HistoricoAPR_UltimaAnalise_D AFTER DELETE ON HistoricoAPR
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_ultima_analise_apr();
