-- The dashboard's anniversaries (birthdays of hired people in its last 7 days and in its
-- calendar's 30 days, admission anniversaries in the calendar's 30 days) read how many fall
-- on each month and day of a company, kept here by the database itself: a window of days
-- reads its keys, not one index entry per person of the company who has one in it.
--
-- Tipo 'N': the company's hired people (PainelColaborador) by the key of their birthday
-- (month × 100 + day) and their Rejeitado flag; 'A': the company's open employment periods
-- (no termination date) by the key of their admission date, Rejeitado 0. The rows move with
-- every row of PainelColaborador written or deleted and every write of a period. The
-- migration counts them from scratch.
CREATE TABLE PainelAniversario (
  EmpresaID INTEGER NOT NULL,
  Tipo CHAR(1) NOT NULL,
  MesDia INTEGER NOT NULL,
  Rejeitado SMALLINT NOT NULL,
  Qtd INTEGER NOT NULL,
  PRIMARY KEY (EmpresaID, Tipo, MesDia, Rejeitado)
);

-- @backend sqlite
-- What the rows must be (the migration).
CREATE VIEW PainelAniversarioDefinido AS
SELECT EmpresaID, 'N' AS Tipo, MesDiaNascimento AS MesDia, Rejeitado, count(*) AS Qtd FROM PainelColaborador
 WHERE MesDiaNascimento IS NOT NULL GROUP BY EmpresaID, MesDiaNascimento, Rejeitado
UNION ALL
SELECT EmpresaID, 'A', CAST(strftime('%m%d', DataAdmissao) AS INTEGER), 0, count(*) FROM ColaboradorAdmissaoRescisao
 WHERE DataRescisao IS NULL AND CAST(strftime('%m%d', DataAdmissao) AS INTEGER) IS NOT NULL
 GROUP BY EmpresaID, CAST(strftime('%m%d', DataAdmissao) AS INTEGER);

INSERT INTO PainelAniversario (EmpresaID, Tipo, MesDia, Rejeitado, Qtd)
SELECT EmpresaID, Tipo, MesDia, Rejeitado, Qtd FROM PainelAniversarioDefinido;

CREATE TRIGGER TR_PainelColaborador_PainelAniversario_I AFTER INSERT ON PainelColaborador
  WHEN NEW.MesDiaNascimento IS NOT NULL
BEGIN
  INSERT INTO PainelAniversario (EmpresaID, Tipo, MesDia, Rejeitado, Qtd)
  SELECT NEW.EmpresaID, 'N', NEW.MesDiaNascimento, NEW.Rejeitado, 1 WHERE true
  ON CONFLICT (EmpresaID, Tipo, MesDia, Rejeitado) DO UPDATE SET Qtd = Qtd + 1;
END;
CREATE TRIGGER TR_PainelColaborador_PainelAniversario_U
  AFTER UPDATE OF EmpresaID, MesDiaNascimento, Rejeitado ON PainelColaborador
BEGIN
  UPDATE PainelAniversario SET Qtd = Qtd - 1
   WHERE EmpresaID = OLD.EmpresaID AND Tipo = 'N' AND MesDia = OLD.MesDiaNascimento AND Rejeitado = OLD.Rejeitado;
  INSERT INTO PainelAniversario (EmpresaID, Tipo, MesDia, Rejeitado, Qtd)
  SELECT NEW.EmpresaID, 'N', NEW.MesDiaNascimento, NEW.Rejeitado, 1 WHERE NEW.MesDiaNascimento IS NOT NULL
  ON CONFLICT (EmpresaID, Tipo, MesDia, Rejeitado) DO UPDATE SET Qtd = Qtd + 1;
END;
CREATE TRIGGER TR_PainelColaborador_PainelAniversario_D AFTER DELETE ON PainelColaborador
  WHEN OLD.MesDiaNascimento IS NOT NULL
BEGIN
  UPDATE PainelAniversario SET Qtd = Qtd - 1
   WHERE EmpresaID = OLD.EmpresaID AND Tipo = 'N' AND MesDia = OLD.MesDiaNascimento AND Rejeitado = OLD.Rejeitado;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelAniversario_I AFTER INSERT ON ColaboradorAdmissaoRescisao
  WHEN NEW.DataRescisao IS NULL AND CAST(strftime('%m%d', NEW.DataAdmissao) AS INTEGER) IS NOT NULL
BEGIN
  INSERT INTO PainelAniversario (EmpresaID, Tipo, MesDia, Rejeitado, Qtd)
  SELECT NEW.EmpresaID, 'A', CAST(strftime('%m%d', NEW.DataAdmissao) AS INTEGER), 0, 1 WHERE true
  ON CONFLICT (EmpresaID, Tipo, MesDia, Rejeitado) DO UPDATE SET Qtd = Qtd + 1;
END;
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelAniversario_U
  AFTER UPDATE OF EmpresaID, DataAdmissao, DataRescisao ON ColaboradorAdmissaoRescisao
BEGIN
  UPDATE PainelAniversario SET Qtd = Qtd - 1
   WHERE EmpresaID = OLD.EmpresaID AND Tipo = 'A' AND Rejeitado = 0
     AND MesDia = CAST(strftime('%m%d', OLD.DataAdmissao) AS INTEGER) AND OLD.DataRescisao IS NULL;
  INSERT INTO PainelAniversario (EmpresaID, Tipo, MesDia, Rejeitado, Qtd)
  SELECT NEW.EmpresaID, 'A', CAST(strftime('%m%d', NEW.DataAdmissao) AS INTEGER), 0, 1
   WHERE NEW.DataRescisao IS NULL AND CAST(strftime('%m%d', NEW.DataAdmissao) AS INTEGER) IS NOT NULL
  ON CONFLICT (EmpresaID, Tipo, MesDia, Rejeitado) DO UPDATE SET Qtd = Qtd + 1;
END;
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelAniversario_D AFTER DELETE ON ColaboradorAdmissaoRescisao
  WHEN OLD.DataRescisao IS NULL
BEGIN
  UPDATE PainelAniversario SET Qtd = Qtd - 1
   WHERE EmpresaID = OLD.EmpresaID AND Tipo = 'A' AND Rejeitado = 0
     AND MesDia = CAST(strftime('%m%d', OLD.DataAdmissao) AS INTEGER);
END;

-- @backend postgresql
-- What the rows must be (the migration).
CREATE VIEW PainelAniversarioDefinido AS
SELECT EmpresaID, CAST('N' AS CHAR(1)) AS Tipo, MesDiaNascimento AS MesDia, Rejeitado, CAST(count(*) AS INTEGER) AS Qtd
  FROM PainelColaborador
 WHERE MesDiaNascimento IS NOT NULL GROUP BY EmpresaID, MesDiaNascimento, Rejeitado
UNION ALL
SELECT EmpresaID, 'A', CAST(EXTRACT(MONTH FROM DataAdmissao) * 100 + EXTRACT(DAY FROM DataAdmissao) AS INTEGER),
       CAST(0 AS SMALLINT), CAST(count(*) AS INTEGER)
  FROM ColaboradorAdmissaoRescisao
 WHERE DataRescisao IS NULL AND DataAdmissao IS NOT NULL
 GROUP BY EmpresaID, CAST(EXTRACT(MONTH FROM DataAdmissao) * 100 + EXTRACT(DAY FROM DataAdmissao) AS INTEGER);

INSERT INTO PainelAniversario (EmpresaID, Tipo, MesDia, Rejeitado, Qtd)
SELECT EmpresaID, Tipo, MesDia, Rejeitado, Qtd FROM PainelAniversarioDefinido;

-- Statement triggers over the changed rows: each key a statement touched moves once.
CREATE FUNCTION kv_painel_aniversario_pessoa() RETURNS trigger AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    INSERT INTO PainelAniversario (EmpresaID, Tipo, MesDia, Rejeitado, Qtd)
    SELECT EmpresaID, 'N', MesDiaNascimento, Rejeitado, -count(*) FROM antigas WHERE MesDiaNascimento IS NOT NULL
     GROUP BY EmpresaID, MesDiaNascimento, Rejeitado
    ON CONFLICT (EmpresaID, Tipo, MesDia, Rejeitado) DO UPDATE SET Qtd = PainelAniversario.Qtd + EXCLUDED.Qtd;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    INSERT INTO PainelAniversario (EmpresaID, Tipo, MesDia, Rejeitado, Qtd)
    SELECT EmpresaID, 'N', MesDiaNascimento, Rejeitado, count(*) FROM novas WHERE MesDiaNascimento IS NOT NULL
     GROUP BY EmpresaID, MesDiaNascimento, Rejeitado
    ON CONFLICT (EmpresaID, Tipo, MesDia, Rejeitado) DO UPDATE SET Qtd = PainelAniversario.Qtd + EXCLUDED.Qtd;
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE FUNCTION kv_painel_aniversario_periodo() RETURNS trigger AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    INSERT INTO PainelAniversario (EmpresaID, Tipo, MesDia, Rejeitado, Qtd)
    SELECT EmpresaID, 'A', CAST(EXTRACT(MONTH FROM DataAdmissao) * 100 + EXTRACT(DAY FROM DataAdmissao) AS INTEGER), 0, -count(*)
      FROM antigas WHERE DataRescisao IS NULL AND DataAdmissao IS NOT NULL
     GROUP BY EmpresaID, CAST(EXTRACT(MONTH FROM DataAdmissao) * 100 + EXTRACT(DAY FROM DataAdmissao) AS INTEGER)
    ON CONFLICT (EmpresaID, Tipo, MesDia, Rejeitado) DO UPDATE SET Qtd = PainelAniversario.Qtd + EXCLUDED.Qtd;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    INSERT INTO PainelAniversario (EmpresaID, Tipo, MesDia, Rejeitado, Qtd)
    SELECT EmpresaID, 'A', CAST(EXTRACT(MONTH FROM DataAdmissao) * 100 + EXTRACT(DAY FROM DataAdmissao) AS INTEGER), 0, count(*)
      FROM novas WHERE DataRescisao IS NULL AND DataAdmissao IS NOT NULL
     GROUP BY EmpresaID, CAST(EXTRACT(MONTH FROM DataAdmissao) * 100 + EXTRACT(DAY FROM DataAdmissao) AS INTEGER)
    ON CONFLICT (EmpresaID, Tipo, MesDia, Rejeitado) DO UPDATE SET Qtd = PainelAniversario.Qtd + EXCLUDED.Qtd;
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE TRIGGER TR_PainelColaborador_PainelAniversario_I AFTER INSERT ON PainelColaborador
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_aniversario_pessoa();
CREATE TRIGGER TR_PainelColaborador_PainelAniversario_U AFTER UPDATE ON PainelColaborador
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_aniversario_pessoa();
CREATE TRIGGER TR_PainelColaborador_PainelAniversario_D AFTER DELETE ON PainelColaborador
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_aniversario_pessoa();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelAniversario_I AFTER INSERT ON ColaboradorAdmissaoRescisao
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_aniversario_periodo();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelAniversario_U AFTER UPDATE ON ColaboradorAdmissaoRescisao
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_aniversario_periodo();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_PainelAniversario_D AFTER DELETE ON ColaboradorAdmissaoRescisao
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_aniversario_periodo();
