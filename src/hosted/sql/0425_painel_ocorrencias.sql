-- The dashboard's occurrence counts (registered in the last 7 and 30 days, happened on each
-- day of its calendar) read how many occurrences each company has per day, kept here by the
-- database itself: a window of days reads its days, not every occurrence with its person.
--
-- Tipo 'C': occurrences registered that day (the day of DataCadastro); 'O': occurrences
-- happened that day (DataOcorrencia). The company is the person's. Every insert, update and
-- delete of an occurrence moves its days; a person moved to another company moves them too.
-- The migration counts them from scratch.
CREATE TABLE PainelOcorrenciaDia (
  EmpresaID INTEGER NOT NULL,
  Tipo CHAR(1) NOT NULL,
  Data DATE NOT NULL,
  Qtd INTEGER NOT NULL,
  PRIMARY KEY (EmpresaID, Tipo, Data)
);

-- @backend sqlite
-- What the rows must be, company by company (the migration and a person's change of company).
CREATE VIEW PainelOcorrenciaDiaDefinido AS
SELECT C.EmpresaID, 'C' AS Tipo, date(CO.DataCadastro) AS Data, count(*) AS Qtd
  FROM ColaboradorOcorrencia CO JOIN Colaborador C ON C.ColaboradorID = CO.ColaboradorID
 WHERE date(CO.DataCadastro) IS NOT NULL GROUP BY C.EmpresaID, date(CO.DataCadastro)
UNION ALL
SELECT C.EmpresaID, 'O', date(CO.DataOcorrencia), count(*)
  FROM ColaboradorOcorrencia CO JOIN Colaborador C ON C.ColaboradorID = CO.ColaboradorID
 WHERE date(CO.DataOcorrencia) IS NOT NULL GROUP BY C.EmpresaID, date(CO.DataOcorrencia);

INSERT INTO PainelOcorrenciaDia (EmpresaID, Tipo, Data, Qtd) SELECT EmpresaID, Tipo, Data, Qtd FROM PainelOcorrenciaDiaDefinido;

CREATE TRIGGER TR_ColaboradorOcorrencia_Painel_I AFTER INSERT ON ColaboradorOcorrencia
BEGIN
  INSERT INTO PainelOcorrenciaDia (EmpresaID, Tipo, Data, Qtd)
  SELECT C.EmpresaID, 'C', date(NEW.DataCadastro), 1 FROM Colaborador C
   WHERE C.ColaboradorID = NEW.ColaboradorID AND date(NEW.DataCadastro) IS NOT NULL
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + 1;
  INSERT INTO PainelOcorrenciaDia (EmpresaID, Tipo, Data, Qtd)
  SELECT C.EmpresaID, 'O', date(NEW.DataOcorrencia), 1 FROM Colaborador C
   WHERE C.ColaboradorID = NEW.ColaboradorID AND date(NEW.DataOcorrencia) IS NOT NULL
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + 1;
END;
CREATE TRIGGER TR_ColaboradorOcorrencia_Painel_U
  AFTER UPDATE OF ColaboradorID, DataCadastro, DataOcorrencia ON ColaboradorOcorrencia
BEGIN
  UPDATE PainelOcorrenciaDia SET Qtd = Qtd - 1
   WHERE EmpresaID = (SELECT C.EmpresaID FROM Colaborador C WHERE C.ColaboradorID = OLD.ColaboradorID)
     AND Tipo = 'C' AND Data = date(OLD.DataCadastro);
  UPDATE PainelOcorrenciaDia SET Qtd = Qtd - 1
   WHERE EmpresaID = (SELECT C.EmpresaID FROM Colaborador C WHERE C.ColaboradorID = OLD.ColaboradorID)
     AND Tipo = 'O' AND Data = date(OLD.DataOcorrencia);
  INSERT INTO PainelOcorrenciaDia (EmpresaID, Tipo, Data, Qtd)
  SELECT C.EmpresaID, 'C', date(NEW.DataCadastro), 1 FROM Colaborador C
   WHERE C.ColaboradorID = NEW.ColaboradorID AND date(NEW.DataCadastro) IS NOT NULL
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + 1;
  INSERT INTO PainelOcorrenciaDia (EmpresaID, Tipo, Data, Qtd)
  SELECT C.EmpresaID, 'O', date(NEW.DataOcorrencia), 1 FROM Colaborador C
   WHERE C.ColaboradorID = NEW.ColaboradorID AND date(NEW.DataOcorrencia) IS NOT NULL
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + 1;
END;
CREATE TRIGGER TR_ColaboradorOcorrencia_Painel_D AFTER DELETE ON ColaboradorOcorrencia
BEGIN
  UPDATE PainelOcorrenciaDia SET Qtd = Qtd - 1
   WHERE EmpresaID = (SELECT C.EmpresaID FROM Colaborador C WHERE C.ColaboradorID = OLD.ColaboradorID)
     AND Tipo = 'C' AND Data = date(OLD.DataCadastro);
  UPDATE PainelOcorrenciaDia SET Qtd = Qtd - 1
   WHERE EmpresaID = (SELECT C.EmpresaID FROM Colaborador C WHERE C.ColaboradorID = OLD.ColaboradorID)
     AND Tipo = 'O' AND Data = date(OLD.DataOcorrencia);
END;
-- A person moved to another company takes the days of the occurrences along: both
-- companies' days are counted again (a rare change).
CREATE TRIGGER TR_Colaborador_PainelOcorrencia_U AFTER UPDATE OF EmpresaID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID
   AND EXISTS (SELECT 1 FROM ColaboradorOcorrencia CO WHERE CO.ColaboradorID = NEW.ColaboradorID)
BEGIN
  DELETE FROM PainelOcorrenciaDia WHERE EmpresaID IN (OLD.EmpresaID, NEW.EmpresaID);
  INSERT INTO PainelOcorrenciaDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, Qtd FROM PainelOcorrenciaDiaDefinido WHERE EmpresaID IN (OLD.EmpresaID, NEW.EmpresaID);
END;

-- @backend postgresql
-- What the rows must be, company by company (the migration and a person's change of company).
CREATE VIEW PainelOcorrenciaDiaDefinido AS
SELECT C.EmpresaID, 'C' AS Tipo, CAST(CO.DataCadastro AS DATE) AS Data, count(*) AS Qtd
  FROM ColaboradorOcorrencia CO JOIN Colaborador C ON C.ColaboradorID = CO.ColaboradorID
 WHERE CAST(CO.DataCadastro AS DATE) IS NOT NULL GROUP BY C.EmpresaID, CAST(CO.DataCadastro AS DATE)
UNION ALL
SELECT C.EmpresaID, 'O', CAST(CO.DataOcorrencia AS DATE), count(*)
  FROM ColaboradorOcorrencia CO JOIN Colaborador C ON C.ColaboradorID = CO.ColaboradorID
 WHERE CAST(CO.DataOcorrencia AS DATE) IS NOT NULL GROUP BY C.EmpresaID, CAST(CO.DataOcorrencia AS DATE);

INSERT INTO PainelOcorrenciaDia (EmpresaID, Tipo, Data, Qtd) SELECT EmpresaID, Tipo, Data, Qtd FROM PainelOcorrenciaDiaDefinido;

-- Statement triggers over the changed rows: the days a statement touched move once each.
CREATE FUNCTION kv_painel_ocorrencia() RETURNS trigger AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    INSERT INTO PainelOcorrenciaDia (EmpresaID, Tipo, Data, Qtd)
    SELECT C.EmpresaID, T.Tipo, T.Data, -count(*)
      FROM (SELECT 'C' AS Tipo, ColaboradorID, CAST(DataCadastro AS DATE) AS Data FROM antigas
            UNION ALL SELECT 'O', ColaboradorID, CAST(DataOcorrencia AS DATE) FROM antigas) T
      JOIN Colaborador C ON C.ColaboradorID = T.ColaboradorID
     WHERE T.Data IS NOT NULL
     GROUP BY C.EmpresaID, T.Tipo, T.Data
    ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = PainelOcorrenciaDia.Qtd + EXCLUDED.Qtd;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    INSERT INTO PainelOcorrenciaDia (EmpresaID, Tipo, Data, Qtd)
    SELECT C.EmpresaID, T.Tipo, T.Data, count(*)
      FROM (SELECT 'C' AS Tipo, ColaboradorID, CAST(DataCadastro AS DATE) AS Data FROM novas
            UNION ALL SELECT 'O', ColaboradorID, CAST(DataOcorrencia AS DATE) FROM novas) T
      JOIN Colaborador C ON C.ColaboradorID = T.ColaboradorID
     WHERE T.Data IS NOT NULL
     GROUP BY C.EmpresaID, T.Tipo, T.Data
    ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = PainelOcorrenciaDia.Qtd + EXCLUDED.Qtd;
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

-- A person moved to another company takes the days of the occurrences along: both
-- companies' days are counted again (a rare change).
CREATE FUNCTION kv_painel_ocorrencia_pessoa() RETURNS trigger AS $$
DECLARE
  empresas INTEGER[];
BEGIN
  empresas := ARRAY(SELECT unnest(ARRAY[A.EmpresaID, N.EmpresaID]) FROM antigas A JOIN novas N ON N.ColaboradorID = A.ColaboradorID
                     WHERE N.EmpresaID IS DISTINCT FROM A.EmpresaID
                       AND EXISTS (SELECT 1 FROM ColaboradorOcorrencia CO WHERE CO.ColaboradorID = N.ColaboradorID));
  IF cardinality(empresas) = 0 THEN
    RETURN NULL;
  END IF;
  DELETE FROM PainelOcorrenciaDia WHERE EmpresaID = ANY (empresas);
  INSERT INTO PainelOcorrenciaDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, Qtd FROM PainelOcorrenciaDiaDefinido WHERE EmpresaID = ANY (empresas);
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE TRIGGER TR_ColaboradorOcorrencia_Painel_I AFTER INSERT ON ColaboradorOcorrencia
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_ocorrencia();
CREATE TRIGGER TR_ColaboradorOcorrencia_Painel_U AFTER UPDATE ON ColaboradorOcorrencia
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_ocorrencia();
CREATE TRIGGER TR_ColaboradorOcorrencia_Painel_D AFTER DELETE ON ColaboradorOcorrencia
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_ocorrencia();
CREATE TRIGGER TR_Colaborador_PainelOcorrencia_U AFTER UPDATE ON Colaborador
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_ocorrencia_pessoa();
