-- The payroll's month grid shows, for each month, how many employment periods of staff with a
-- job title were valid in it. Counting them from every period of the company costs what the
-- company has had over its whole history; the database keeps the count instead, as steps:
-- a period adds 1 from the month of its admission and takes it back from the month after its
-- termination, so a month's headcount is the sum of the company's steps up to that month
-- (a few hundred rows, whatever the staff).
--
-- A period counts for the company when it and its person are both of that company, it has an
-- admission date, it does not end before the month of its admission, and the person's job
-- title exists. Every insert, update and delete of a period moves its steps; a person's change
-- of job title or of company moves the steps of all his periods; a job title deleted (or one
-- created under a key people already name) counts the companies of its holders again. The
-- migration counts them from scratch.
CREATE TABLE FolhaQuadroMes (
  EmpresaID INTEGER NOT NULL,
  Mes DATE NOT NULL,
  Delta INTEGER NOT NULL,
  PRIMARY KEY (EmpresaID, Mes)
);

-- @backend sqlite
-- What the rows must be, company by company (the migration and the job titles' changes).
CREATE VIEW FolhaQuadroMesDefinido AS
SELECT EmpresaID, Mes, SUM(Delta) AS Delta FROM (
  SELECT p.EmpresaID, date(p.DataAdmissao, 'start of month') AS Mes, 1 AS Delta
    FROM ColaboradorAdmissaoRescisao p
    JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID AND c.EmpresaID = p.EmpresaID
    JOIN Titulo t ON t.TituloID = c.TituloID
   WHERE p.DataAdmissao IS NOT NULL
     AND (p.DataRescisao IS NULL OR p.DataRescisao >= date(p.DataAdmissao, 'start of month'))
  UNION ALL
  SELECT p.EmpresaID, date(p.DataRescisao, 'start of month', '+1 month'), -1
    FROM ColaboradorAdmissaoRescisao p
    JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID AND c.EmpresaID = p.EmpresaID
    JOIN Titulo t ON t.TituloID = c.TituloID
   WHERE p.DataAdmissao IS NOT NULL AND p.DataRescisao IS NOT NULL
     AND p.DataRescisao >= date(p.DataAdmissao, 'start of month')
) GROUP BY EmpresaID, Mes HAVING SUM(Delta) <> 0;

INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta) SELECT EmpresaID, Mes, Delta FROM FolhaQuadroMesDefinido;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Quadro_I AFTER INSERT ON ColaboradorAdmissaoRescisao
  WHEN NEW.DataAdmissao IS NOT NULL
   AND (NEW.DataRescisao IS NULL OR NEW.DataRescisao >= date(NEW.DataAdmissao, 'start of month'))
   AND EXISTS (SELECT 1 FROM Colaborador c JOIN Titulo t ON t.TituloID = c.TituloID
                WHERE c.ColaboradorID = NEW.ColaboradorID AND c.EmpresaID = NEW.EmpresaID)
BEGIN
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT NEW.EmpresaID, date(NEW.DataAdmissao, 'start of month'), 1 WHERE 1
  ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = Delta + 1;
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT NEW.EmpresaID, date(NEW.DataRescisao, 'start of month', '+1 month'), -1 WHERE NEW.DataRescisao IS NOT NULL
  ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = Delta - 1;
END;
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Quadro_D AFTER DELETE ON ColaboradorAdmissaoRescisao
  WHEN OLD.DataAdmissao IS NOT NULL
   AND (OLD.DataRescisao IS NULL OR OLD.DataRescisao >= date(OLD.DataAdmissao, 'start of month'))
   AND EXISTS (SELECT 1 FROM Colaborador c JOIN Titulo t ON t.TituloID = c.TituloID
                WHERE c.ColaboradorID = OLD.ColaboradorID AND c.EmpresaID = OLD.EmpresaID)
BEGIN
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT OLD.EmpresaID, date(OLD.DataAdmissao, 'start of month'), -1 WHERE 1
  ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = Delta - 1;
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT OLD.EmpresaID, date(OLD.DataRescisao, 'start of month', '+1 month'), 1 WHERE OLD.DataRescisao IS NOT NULL
  ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = Delta + 1;
END;
-- An update takes the old row's steps back and puts the new row's (each when it counted).
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Quadro_U
  AFTER UPDATE OF EmpresaID, ColaboradorID, DataAdmissao, DataRescisao ON ColaboradorAdmissaoRescisao
BEGIN
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT OLD.EmpresaID, date(OLD.DataAdmissao, 'start of month'), -1
   WHERE OLD.DataAdmissao IS NOT NULL
     AND (OLD.DataRescisao IS NULL OR OLD.DataRescisao >= date(OLD.DataAdmissao, 'start of month'))
     AND EXISTS (SELECT 1 FROM Colaborador c JOIN Titulo t ON t.TituloID = c.TituloID
                  WHERE c.ColaboradorID = OLD.ColaboradorID AND c.EmpresaID = OLD.EmpresaID)
  ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = Delta - 1;
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT OLD.EmpresaID, date(OLD.DataRescisao, 'start of month', '+1 month'), 1
   WHERE OLD.DataAdmissao IS NOT NULL AND OLD.DataRescisao IS NOT NULL
     AND OLD.DataRescisao >= date(OLD.DataAdmissao, 'start of month')
     AND EXISTS (SELECT 1 FROM Colaborador c JOIN Titulo t ON t.TituloID = c.TituloID
                  WHERE c.ColaboradorID = OLD.ColaboradorID AND c.EmpresaID = OLD.EmpresaID)
  ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = Delta + 1;
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT NEW.EmpresaID, date(NEW.DataAdmissao, 'start of month'), 1
   WHERE NEW.DataAdmissao IS NOT NULL
     AND (NEW.DataRescisao IS NULL OR NEW.DataRescisao >= date(NEW.DataAdmissao, 'start of month'))
     AND EXISTS (SELECT 1 FROM Colaborador c JOIN Titulo t ON t.TituloID = c.TituloID
                  WHERE c.ColaboradorID = NEW.ColaboradorID AND c.EmpresaID = NEW.EmpresaID)
  ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = Delta + 1;
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT NEW.EmpresaID, date(NEW.DataRescisao, 'start of month', '+1 month'), -1
   WHERE NEW.DataAdmissao IS NOT NULL AND NEW.DataRescisao IS NOT NULL
     AND NEW.DataRescisao >= date(NEW.DataAdmissao, 'start of month')
     AND EXISTS (SELECT 1 FROM Colaborador c JOIN Titulo t ON t.TituloID = c.TituloID
                  WHERE c.ColaboradorID = NEW.ColaboradorID AND c.EmpresaID = NEW.EmpresaID)
  ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = Delta - 1;
END;
-- A person's new job title or company moves the steps of all his periods: those that counted
-- before are taken back, those that count now are put.
CREATE TRIGGER TR_Colaborador_Quadro_U AFTER UPDATE OF TituloID, EmpresaID ON Colaborador
  WHEN (OLD.TituloID IS NOT NEW.TituloID OR OLD.EmpresaID IS NOT NEW.EmpresaID)
   AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao p WHERE p.ColaboradorID = NEW.ColaboradorID)
BEGIN
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT EmpresaID, Mes, SUM(Delta) FROM (
    SELECT p.EmpresaID, date(p.DataAdmissao, 'start of month') AS Mes, -1 AS Delta
      FROM ColaboradorAdmissaoRescisao p
     WHERE p.ColaboradorID = OLD.ColaboradorID AND p.EmpresaID = OLD.EmpresaID AND p.DataAdmissao IS NOT NULL
       AND (p.DataRescisao IS NULL OR p.DataRescisao >= date(p.DataAdmissao, 'start of month'))
       AND EXISTS (SELECT 1 FROM Titulo t WHERE t.TituloID = OLD.TituloID)
    UNION ALL
    SELECT p.EmpresaID, date(p.DataRescisao, 'start of month', '+1 month'), 1
      FROM ColaboradorAdmissaoRescisao p
     WHERE p.ColaboradorID = OLD.ColaboradorID AND p.EmpresaID = OLD.EmpresaID AND p.DataAdmissao IS NOT NULL
       AND p.DataRescisao IS NOT NULL AND p.DataRescisao >= date(p.DataAdmissao, 'start of month')
       AND EXISTS (SELECT 1 FROM Titulo t WHERE t.TituloID = OLD.TituloID)
    UNION ALL
    SELECT p.EmpresaID, date(p.DataAdmissao, 'start of month'), 1
      FROM ColaboradorAdmissaoRescisao p
     WHERE p.ColaboradorID = NEW.ColaboradorID AND p.EmpresaID = NEW.EmpresaID AND p.DataAdmissao IS NOT NULL
       AND (p.DataRescisao IS NULL OR p.DataRescisao >= date(p.DataAdmissao, 'start of month'))
       AND EXISTS (SELECT 1 FROM Titulo t WHERE t.TituloID = NEW.TituloID)
    UNION ALL
    SELECT p.EmpresaID, date(p.DataRescisao, 'start of month', '+1 month'), -1
      FROM ColaboradorAdmissaoRescisao p
     WHERE p.ColaboradorID = NEW.ColaboradorID AND p.EmpresaID = NEW.EmpresaID AND p.DataAdmissao IS NOT NULL
       AND p.DataRescisao IS NOT NULL AND p.DataRescisao >= date(p.DataAdmissao, 'start of month')
       AND EXISTS (SELECT 1 FROM Titulo t WHERE t.TituloID = NEW.TituloID)
  ) WHERE 1 GROUP BY EmpresaID, Mes
  ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = Delta + excluded.Delta;
END;
-- A job title that disappears (or appears under a key people already name) changes who
-- counts: the companies of its holders are counted again (a rare change).
CREATE TRIGGER TR_Titulo_Quadro_D AFTER DELETE ON Titulo
  WHEN EXISTS (SELECT 1 FROM Colaborador c WHERE c.TituloID = OLD.TituloID)
BEGIN
  DELETE FROM FolhaQuadroMes WHERE EmpresaID IN (SELECT c.EmpresaID FROM Colaborador c WHERE c.TituloID = OLD.TituloID);
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT EmpresaID, Mes, Delta FROM FolhaQuadroMesDefinido
   WHERE EmpresaID IN (SELECT c.EmpresaID FROM Colaborador c WHERE c.TituloID = OLD.TituloID);
END;
CREATE TRIGGER TR_Titulo_Quadro_I AFTER INSERT ON Titulo
  WHEN EXISTS (SELECT 1 FROM Colaborador c WHERE c.TituloID = NEW.TituloID)
BEGIN
  DELETE FROM FolhaQuadroMes WHERE EmpresaID IN (SELECT c.EmpresaID FROM Colaborador c WHERE c.TituloID = NEW.TituloID);
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT EmpresaID, Mes, Delta FROM FolhaQuadroMesDefinido
   WHERE EmpresaID IN (SELECT c.EmpresaID FROM Colaborador c WHERE c.TituloID = NEW.TituloID);
END;

-- @backend postgresql
-- What the rows must be, company by company (the migration and the job titles' changes).
CREATE VIEW FolhaQuadroMesDefinido AS
SELECT EmpresaID, Mes, CAST(SUM(Delta) AS INTEGER) AS Delta FROM (
  SELECT p.EmpresaID, CAST(date_trunc('month', p.DataAdmissao) AS DATE) AS Mes, 1 AS Delta
    FROM ColaboradorAdmissaoRescisao p
    JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID AND c.EmpresaID = p.EmpresaID
    JOIN Titulo t ON t.TituloID = c.TituloID
   WHERE p.DataAdmissao IS NOT NULL
     AND (p.DataRescisao IS NULL OR p.DataRescisao >= date_trunc('month', p.DataAdmissao))
  UNION ALL
  SELECT p.EmpresaID, CAST(date_trunc('month', p.DataRescisao) + interval '1 month' AS DATE), -1
    FROM ColaboradorAdmissaoRescisao p
    JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID AND c.EmpresaID = p.EmpresaID
    JOIN Titulo t ON t.TituloID = c.TituloID
   WHERE p.DataAdmissao IS NOT NULL AND p.DataRescisao IS NOT NULL
     AND p.DataRescisao >= date_trunc('month', p.DataAdmissao)
) T GROUP BY EmpresaID, Mes HAVING SUM(Delta) <> 0;

INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta) SELECT EmpresaID, Mes, Delta FROM FolhaQuadroMesDefinido;

-- Statement triggers over the changed rows (the person's state as it is now): the months a
-- statement touched move once each.
CREATE FUNCTION kv_folha_quadro_periodo() RETURNS trigger AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
    SELECT EmpresaID, Mes, CAST(SUM(Delta) AS INTEGER) FROM (
      SELECT p.EmpresaID, CAST(date_trunc('month', p.DataAdmissao) AS DATE) AS Mes, -1 AS Delta
        FROM antigas p
        JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID AND c.EmpresaID = p.EmpresaID
        JOIN Titulo t ON t.TituloID = c.TituloID
       WHERE p.DataAdmissao IS NOT NULL
         AND (p.DataRescisao IS NULL OR p.DataRescisao >= date_trunc('month', p.DataAdmissao))
      UNION ALL
      SELECT p.EmpresaID, CAST(date_trunc('month', p.DataRescisao) + interval '1 month' AS DATE), 1
        FROM antigas p
        JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID AND c.EmpresaID = p.EmpresaID
        JOIN Titulo t ON t.TituloID = c.TituloID
       WHERE p.DataAdmissao IS NOT NULL AND p.DataRescisao IS NOT NULL
         AND p.DataRescisao >= date_trunc('month', p.DataAdmissao)
    ) T GROUP BY EmpresaID, Mes
    ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = FolhaQuadroMes.Delta + EXCLUDED.Delta;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
    SELECT EmpresaID, Mes, CAST(SUM(Delta) AS INTEGER) FROM (
      SELECT p.EmpresaID, CAST(date_trunc('month', p.DataAdmissao) AS DATE) AS Mes, 1 AS Delta
        FROM novas p
        JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID AND c.EmpresaID = p.EmpresaID
        JOIN Titulo t ON t.TituloID = c.TituloID
       WHERE p.DataAdmissao IS NOT NULL
         AND (p.DataRescisao IS NULL OR p.DataRescisao >= date_trunc('month', p.DataAdmissao))
      UNION ALL
      SELECT p.EmpresaID, CAST(date_trunc('month', p.DataRescisao) + interval '1 month' AS DATE), -1
        FROM novas p
        JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID AND c.EmpresaID = p.EmpresaID
        JOIN Titulo t ON t.TituloID = c.TituloID
       WHERE p.DataAdmissao IS NOT NULL AND p.DataRescisao IS NOT NULL
         AND p.DataRescisao >= date_trunc('month', p.DataAdmissao)
    ) T GROUP BY EmpresaID, Mes
    ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = FolhaQuadroMes.Delta + EXCLUDED.Delta;
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

-- A person's new job title or company moves the steps of all his periods.
CREATE FUNCTION kv_folha_quadro_pessoa() RETURNS trigger AS $$
BEGIN
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT EmpresaID, Mes, CAST(SUM(Delta) AS INTEGER) FROM (
    SELECT p.EmpresaID, CAST(date_trunc('month', p.DataAdmissao) AS DATE) AS Mes, S.Sinal AS Delta
      FROM (SELECT A.ColaboradorID, A.EmpresaID, A.TituloID, -1 AS Sinal FROM antigas A JOIN novas N ON N.ColaboradorID = A.ColaboradorID
             WHERE N.TituloID IS DISTINCT FROM A.TituloID OR N.EmpresaID IS DISTINCT FROM A.EmpresaID
            UNION ALL
            SELECT N.ColaboradorID, N.EmpresaID, N.TituloID, 1 FROM antigas A JOIN novas N ON N.ColaboradorID = A.ColaboradorID
             WHERE N.TituloID IS DISTINCT FROM A.TituloID OR N.EmpresaID IS DISTINCT FROM A.EmpresaID) S
      JOIN Titulo t ON t.TituloID = S.TituloID
      JOIN ColaboradorAdmissaoRescisao p ON p.ColaboradorID = S.ColaboradorID AND p.EmpresaID = S.EmpresaID
     WHERE p.DataAdmissao IS NOT NULL
       AND (p.DataRescisao IS NULL OR p.DataRescisao >= date_trunc('month', p.DataAdmissao))
    UNION ALL
    SELECT p.EmpresaID, CAST(date_trunc('month', p.DataRescisao) + interval '1 month' AS DATE), -S.Sinal
      FROM (SELECT A.ColaboradorID, A.EmpresaID, A.TituloID, -1 AS Sinal FROM antigas A JOIN novas N ON N.ColaboradorID = A.ColaboradorID
             WHERE N.TituloID IS DISTINCT FROM A.TituloID OR N.EmpresaID IS DISTINCT FROM A.EmpresaID
            UNION ALL
            SELECT N.ColaboradorID, N.EmpresaID, N.TituloID, 1 FROM antigas A JOIN novas N ON N.ColaboradorID = A.ColaboradorID
             WHERE N.TituloID IS DISTINCT FROM A.TituloID OR N.EmpresaID IS DISTINCT FROM A.EmpresaID) S
      JOIN Titulo t ON t.TituloID = S.TituloID
      JOIN ColaboradorAdmissaoRescisao p ON p.ColaboradorID = S.ColaboradorID AND p.EmpresaID = S.EmpresaID
     WHERE p.DataAdmissao IS NOT NULL AND p.DataRescisao IS NOT NULL
       AND p.DataRescisao >= date_trunc('month', p.DataAdmissao)
  ) T GROUP BY EmpresaID, Mes
  ON CONFLICT (EmpresaID, Mes) DO UPDATE SET Delta = FolhaQuadroMes.Delta + EXCLUDED.Delta;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

-- A job title that disappears (or appears under a key people already name): the companies of
-- its holders are counted again (a rare change).
CREATE FUNCTION kv_folha_quadro_titulo() RETURNS trigger AS $$
DECLARE
  empresas INTEGER[];
BEGIN
  IF TG_OP = 'DELETE' THEN
    empresas := ARRAY(SELECT DISTINCT c.EmpresaID FROM Colaborador c JOIN antigas t ON t.TituloID = c.TituloID);
  ELSE
    empresas := ARRAY(SELECT DISTINCT c.EmpresaID FROM Colaborador c JOIN novas t ON t.TituloID = c.TituloID);
  END IF;
  IF cardinality(empresas) = 0 THEN
    RETURN NULL;
  END IF;
  DELETE FROM FolhaQuadroMes WHERE EmpresaID = ANY (empresas);
  INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta)
  SELECT EmpresaID, Mes, Delta FROM FolhaQuadroMesDefinido WHERE EmpresaID = ANY (empresas);
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Quadro_I AFTER INSERT ON ColaboradorAdmissaoRescisao
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_folha_quadro_periodo();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Quadro_U AFTER UPDATE ON ColaboradorAdmissaoRescisao
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_folha_quadro_periodo();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Quadro_D AFTER DELETE ON ColaboradorAdmissaoRescisao
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_folha_quadro_periodo();
CREATE TRIGGER TR_Colaborador_Quadro_U AFTER UPDATE ON Colaborador
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_folha_quadro_pessoa();
CREATE TRIGGER TR_Titulo_Quadro_D AFTER DELETE ON Titulo
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_folha_quadro_titulo();
CREATE TRIGGER TR_Titulo_Quadro_I AFTER INSERT ON Titulo
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_folha_quadro_titulo();
