-- The dashboard's occupational health counts (exams expiring within 30 days, expired) read
-- how many exams of each type were done on each day, kept here by the database itself: the
-- range of days of a type reads its days, not every exam ever done.
--
-- The company is the type's (a type never changes company). Every insert, update and delete
-- of an exam moves its day; the rows of a type go with it. The migration counts them from
-- scratch.
CREATE TABLE PainelExameDia (
  MedicinaOcupacionalID INTEGER NOT NULL
    REFERENCES MedicinaOcupacional (MedicinaOcupacionalID) ON DELETE CASCADE,
  Data DATE NOT NULL,
  Qtd INTEGER NOT NULL,
  PRIMARY KEY (MedicinaOcupacionalID, Data)
);

-- @backend sqlite
-- What the rows must be (the migration).
CREATE VIEW PainelExameDiaDefinido AS
SELECT E.MedicinaOcupacionalID, date(E.DataRealizado) AS Data, count(*) AS Qtd
  FROM MedicinaOcupacionalExam E
 WHERE date(E.DataRealizado) IS NOT NULL GROUP BY E.MedicinaOcupacionalID, date(E.DataRealizado);

INSERT INTO PainelExameDia (MedicinaOcupacionalID, Data, Qtd) SELECT MedicinaOcupacionalID, Data, Qtd FROM PainelExameDiaDefinido;

CREATE TRIGGER TR_MedicinaOcupacionalExam_Painel_I AFTER INSERT ON MedicinaOcupacionalExam
  WHEN date(NEW.DataRealizado) IS NOT NULL
BEGIN
  INSERT INTO PainelExameDia (MedicinaOcupacionalID, Data, Qtd)
  SELECT NEW.MedicinaOcupacionalID, date(NEW.DataRealizado), 1 WHERE true
  ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = Qtd + 1;
END;
CREATE TRIGGER TR_MedicinaOcupacionalExam_Painel_U
  AFTER UPDATE OF MedicinaOcupacionalID, DataRealizado ON MedicinaOcupacionalExam
BEGIN
  UPDATE PainelExameDia SET Qtd = Qtd - 1
   WHERE MedicinaOcupacionalID = OLD.MedicinaOcupacionalID AND Data = date(OLD.DataRealizado);
  INSERT INTO PainelExameDia (MedicinaOcupacionalID, Data, Qtd)
  SELECT NEW.MedicinaOcupacionalID, date(NEW.DataRealizado), 1 WHERE date(NEW.DataRealizado) IS NOT NULL
  ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = Qtd + 1;
END;
CREATE TRIGGER TR_MedicinaOcupacionalExam_Painel_D AFTER DELETE ON MedicinaOcupacionalExam
BEGIN
  UPDATE PainelExameDia SET Qtd = Qtd - 1
   WHERE MedicinaOcupacionalID = OLD.MedicinaOcupacionalID AND Data = date(OLD.DataRealizado);
END;

-- @backend postgresql
-- What the rows must be (the migration).
CREATE VIEW PainelExameDiaDefinido AS
SELECT E.MedicinaOcupacionalID, CAST(E.DataRealizado AS DATE) AS Data, count(*) AS Qtd
  FROM MedicinaOcupacionalExam E
 WHERE E.DataRealizado IS NOT NULL GROUP BY E.MedicinaOcupacionalID, CAST(E.DataRealizado AS DATE);

INSERT INTO PainelExameDia (MedicinaOcupacionalID, Data, Qtd) SELECT MedicinaOcupacionalID, Data, Qtd FROM PainelExameDiaDefinido;

-- Statement triggers over the changed rows: the days a statement touched move once each.
CREATE FUNCTION kv_painel_exame() RETURNS trigger AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    INSERT INTO PainelExameDia (MedicinaOcupacionalID, Data, Qtd)
    SELECT MedicinaOcupacionalID, CAST(DataRealizado AS DATE), -count(*) FROM antigas
     WHERE DataRealizado IS NOT NULL
     GROUP BY MedicinaOcupacionalID, CAST(DataRealizado AS DATE)
    ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = PainelExameDia.Qtd + EXCLUDED.Qtd;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    INSERT INTO PainelExameDia (MedicinaOcupacionalID, Data, Qtd)
    SELECT MedicinaOcupacionalID, CAST(DataRealizado AS DATE), count(*) FROM novas
     WHERE DataRealizado IS NOT NULL
     GROUP BY MedicinaOcupacionalID, CAST(DataRealizado AS DATE)
    ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = PainelExameDia.Qtd + EXCLUDED.Qtd;
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE TRIGGER TR_MedicinaOcupacionalExam_Painel_I AFTER INSERT ON MedicinaOcupacionalExam
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_exame();
CREATE TRIGGER TR_MedicinaOcupacionalExam_Painel_U AFTER UPDATE ON MedicinaOcupacionalExam
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_exame();
CREATE TRIGGER TR_MedicinaOcupacionalExam_Painel_D AFTER DELETE ON MedicinaOcupacionalExam
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_exame();
