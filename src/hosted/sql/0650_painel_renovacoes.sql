-- The dashboard's "renewed in the last 30 days" reads how many renewals of each exam type
-- fall on each day (the day of DataNova, the exam's new date), kept here by the database
-- itself: a window of days reads its days, not every renewal of every company with its exam.
--
-- A renewal is a row of MedicinaOcupacionalExamLog; its type is its exam's. The rows move
-- with every insert, update and delete of a renewal, with an exam's change of type and with
-- an exam deleted (its renewals go by the cascade, after the exam's own row, so the exam
-- takes them out of the counts before it goes); the rows of a type go with it. The company
-- and the validity are the type's, read by the count. The migration counts them from scratch.
CREATE TABLE PainelRenovacaoDia (
  MedicinaOcupacionalID INTEGER NOT NULL
    REFERENCES MedicinaOcupacional (MedicinaOcupacionalID) ON DELETE CASCADE,
  Data DATE NOT NULL,
  Qtd INTEGER NOT NULL,
  PRIMARY KEY (MedicinaOcupacionalID, Data)
);

-- @backend sqlite
-- What the rows must be (the migration).
CREATE VIEW PainelRenovacaoDiaDefinido AS
SELECT E.MedicinaOcupacionalID, date(L.DataNova) AS Data, count(*) AS Qtd
  FROM MedicinaOcupacionalExamLog L
  JOIN MedicinaOcupacionalExam E ON E.MedicinaOcupacionalExamID = L.MedicinaOcupacionalExamID
 WHERE date(L.DataNova) IS NOT NULL GROUP BY E.MedicinaOcupacionalID, date(L.DataNova);

INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
SELECT MedicinaOcupacionalID, Data, Qtd FROM PainelRenovacaoDiaDefinido;

CREATE TRIGGER TR_MedicinaOcupacionalExamLog_Painel_I AFTER INSERT ON MedicinaOcupacionalExamLog
BEGIN
  INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
  SELECT E.MedicinaOcupacionalID, date(NEW.DataNova), 1 FROM MedicinaOcupacionalExam E
   WHERE E.MedicinaOcupacionalExamID = NEW.MedicinaOcupacionalExamID AND date(NEW.DataNova) IS NOT NULL
  ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = Qtd + 1;
END;
CREATE TRIGGER TR_MedicinaOcupacionalExamLog_Painel_U
  AFTER UPDATE OF MedicinaOcupacionalExamID, DataNova ON MedicinaOcupacionalExamLog
BEGIN
  UPDATE PainelRenovacaoDia SET Qtd = Qtd - 1
   WHERE MedicinaOcupacionalID = (SELECT E.MedicinaOcupacionalID FROM MedicinaOcupacionalExam E
                                   WHERE E.MedicinaOcupacionalExamID = OLD.MedicinaOcupacionalExamID)
     AND Data = date(OLD.DataNova);
  INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
  SELECT E.MedicinaOcupacionalID, date(NEW.DataNova), 1 FROM MedicinaOcupacionalExam E
   WHERE E.MedicinaOcupacionalExamID = NEW.MedicinaOcupacionalExamID AND date(NEW.DataNova) IS NOT NULL
  ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = Qtd + 1;
END;
-- Deleted by the program: its exam is there. Deleted with its exam: the exam is gone
-- already and took it out of the counts (below).
CREATE TRIGGER TR_MedicinaOcupacionalExamLog_Painel_D AFTER DELETE ON MedicinaOcupacionalExamLog
BEGIN
  UPDATE PainelRenovacaoDia SET Qtd = Qtd - 1
   WHERE MedicinaOcupacionalID = (SELECT E.MedicinaOcupacionalID FROM MedicinaOcupacionalExam E
                                   WHERE E.MedicinaOcupacionalExamID = OLD.MedicinaOcupacionalExamID)
     AND Data = date(OLD.DataNova);
END;
-- Before the exam's row changes: the renewal its new date may record in the same
-- statement is counted at the new type by its own trigger.
CREATE TRIGGER TR_MedicinaOcupacionalExam_PainelRenovacao_U
  BEFORE UPDATE OF MedicinaOcupacionalID ON MedicinaOcupacionalExam
  WHEN OLD.MedicinaOcupacionalID IS NOT NEW.MedicinaOcupacionalID
BEGIN
  INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
  SELECT OLD.MedicinaOcupacionalID, date(L.DataNova), -count(*) FROM MedicinaOcupacionalExamLog L
   WHERE L.MedicinaOcupacionalExamID = OLD.MedicinaOcupacionalExamID AND date(L.DataNova) IS NOT NULL
   GROUP BY date(L.DataNova)
  ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
  INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
  SELECT NEW.MedicinaOcupacionalID, date(L.DataNova), count(*) FROM MedicinaOcupacionalExamLog L
   WHERE L.MedicinaOcupacionalExamID = OLD.MedicinaOcupacionalExamID AND date(L.DataNova) IS NOT NULL
   GROUP BY date(L.DataNova)
  ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;
CREATE TRIGGER TR_MedicinaOcupacionalExam_PainelRenovacao_D BEFORE DELETE ON MedicinaOcupacionalExam
BEGIN
  INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
  SELECT OLD.MedicinaOcupacionalID, date(L.DataNova), -count(*) FROM MedicinaOcupacionalExamLog L
   WHERE L.MedicinaOcupacionalExamID = OLD.MedicinaOcupacionalExamID AND date(L.DataNova) IS NOT NULL
   GROUP BY date(L.DataNova)
  ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

-- @backend postgresql
-- What the rows must be (the migration).
CREATE VIEW PainelRenovacaoDiaDefinido AS
SELECT E.MedicinaOcupacionalID, CAST(L.DataNova AS DATE) AS Data, count(*) AS Qtd
  FROM MedicinaOcupacionalExamLog L
  JOIN MedicinaOcupacionalExam E ON E.MedicinaOcupacionalExamID = L.MedicinaOcupacionalExamID
 WHERE L.DataNova IS NOT NULL GROUP BY E.MedicinaOcupacionalID, CAST(L.DataNova AS DATE);

INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
SELECT MedicinaOcupacionalID, Data, Qtd FROM PainelRenovacaoDiaDefinido;

-- Statement triggers over the changed renewals: the days a statement touched move once
-- each. A renewal whose exam is gone was taken out by its exam (below).
CREATE FUNCTION kv_painel_renovacao() RETURNS trigger AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
    SELECT E.MedicinaOcupacionalID, CAST(A.DataNova AS DATE), -count(*)
      FROM antigas A JOIN MedicinaOcupacionalExam E ON E.MedicinaOcupacionalExamID = A.MedicinaOcupacionalExamID
     WHERE A.DataNova IS NOT NULL
     GROUP BY E.MedicinaOcupacionalID, CAST(A.DataNova AS DATE)
    ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = PainelRenovacaoDia.Qtd + EXCLUDED.Qtd;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
    SELECT E.MedicinaOcupacionalID, CAST(N.DataNova AS DATE), count(*)
      FROM novas N JOIN MedicinaOcupacionalExam E ON E.MedicinaOcupacionalExamID = N.MedicinaOcupacionalExamID
     WHERE N.DataNova IS NOT NULL
     GROUP BY E.MedicinaOcupacionalID, CAST(N.DataNova AS DATE)
    ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = PainelRenovacaoDia.Qtd + EXCLUDED.Qtd;
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

-- An exam that changes type or is deleted, row by row before its change: the cascade
-- deletes its renewals one exam at a time after the exam's row is gone (so a statement
-- trigger of the exam would find them gone), and a renewal its new date records in the same
-- statement is counted at the new type by its own trigger. Renewals (a new date) do not
-- run it.
CREATE FUNCTION kv_painel_renovacao_exame() RETURNS trigger AS $$
BEGIN
  INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
  SELECT OLD.MedicinaOcupacionalID, CAST(L.DataNova AS DATE), -count(*) FROM MedicinaOcupacionalExamLog L
   WHERE L.MedicinaOcupacionalExamID = OLD.MedicinaOcupacionalExamID AND L.DataNova IS NOT NULL
   GROUP BY CAST(L.DataNova AS DATE)
  ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = PainelRenovacaoDia.Qtd + EXCLUDED.Qtd;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  INSERT INTO PainelRenovacaoDia (MedicinaOcupacionalID, Data, Qtd)
  SELECT NEW.MedicinaOcupacionalID, CAST(L.DataNova AS DATE), count(*) FROM MedicinaOcupacionalExamLog L
   WHERE L.MedicinaOcupacionalExamID = OLD.MedicinaOcupacionalExamID AND L.DataNova IS NOT NULL
   GROUP BY CAST(L.DataNova AS DATE)
  ON CONFLICT (MedicinaOcupacionalID, Data) DO UPDATE SET Qtd = PainelRenovacaoDia.Qtd + EXCLUDED.Qtd;
  RETURN NEW;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE TRIGGER TR_MedicinaOcupacionalExamLog_Painel_I AFTER INSERT ON MedicinaOcupacionalExamLog
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_renovacao();
CREATE TRIGGER TR_MedicinaOcupacionalExamLog_Painel_U AFTER UPDATE ON MedicinaOcupacionalExamLog
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_renovacao();
CREATE TRIGGER TR_MedicinaOcupacionalExamLog_Painel_D AFTER DELETE ON MedicinaOcupacionalExamLog
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_renovacao();
CREATE TRIGGER TR_MedicinaOcupacionalExam_PainelRenovacao_U BEFORE UPDATE ON MedicinaOcupacionalExam
  FOR EACH ROW WHEN (OLD.MedicinaOcupacionalID IS DISTINCT FROM NEW.MedicinaOcupacionalID)
  EXECUTE FUNCTION kv_painel_renovacao_exame();
CREATE TRIGGER TR_MedicinaOcupacionalExam_PainelRenovacao_D BEFORE DELETE ON MedicinaOcupacionalExam
  FOR EACH ROW EXECUTE FUNCTION kv_painel_renovacao_exame();
