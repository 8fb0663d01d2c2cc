-- The dashboard's counts of people (hired people in no team, birthdays of hired people in a
-- window of days) read one row per hired person, kept here by the database itself, so that
-- each count is a range of a plain index (no test of the person's periods or teams per row)
-- and costs what it shows, whatever the size of the company.
--
-- One row per person who is hired: an open employment period (admission date set, no
-- termination date) of the person's own company. SemEquipe is 1 when the person is a member
-- of no team; Rejeitado 1 when the person is rejected (a null flag is not); MesDiaNascimento
-- the birthday's key month × 100 + day (null without a birth date). Every change to a
-- person, a period or a team membership rebuilds the rows of the people it names from
-- those tables, so the rows never drift from them; the migration builds them from scratch.
CREATE TABLE PainelColaborador (
  ColaboradorID INTEGER NOT NULL PRIMARY KEY,
  EmpresaID INTEGER NOT NULL,
  SemEquipe SMALLINT NOT NULL,
  Rejeitado SMALLINT NOT NULL,
  MesDiaNascimento INTEGER
);
CREATE INDEX IX_PainelColaborador_SemEquipe ON PainelColaborador (EmpresaID, SemEquipe);
CREATE INDEX IX_PainelColaborador_Nascimento ON PainelColaborador (EmpresaID, MesDiaNascimento, Rejeitado);

-- @backend sqlite
-- What the rows must be, person by person (the triggers ask it for the people they name).
CREATE VIEW PainelColaboradorDefinido AS
SELECT C.ColaboradorID, C.EmpresaID,
       CASE WHEN EXISTS (SELECT 1 FROM EquipeMembro EM WHERE EM.ColaboradorID = C.ColaboradorID) THEN 0 ELSE 1 END AS SemEquipe,
       CASE WHEN COALESCE(C.Rejeitado, 0) = 0 THEN 0 ELSE 1 END AS Rejeitado,
       CAST(strftime('%m%d', C.DataNascimento) AS INTEGER) AS MesDiaNascimento
  FROM Colaborador C
 WHERE EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao P WHERE P.ColaboradorID = C.ColaboradorID
                  AND P.EmpresaID = C.EmpresaID AND P.DataAdmissao IS NOT NULL AND P.DataRescisao IS NULL);

INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento) SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido;

-- Each trigger rebuilds the rows of the people the changed row names (old and new).
CREATE TRIGGER TR_Colaborador_Painel_I AFTER INSERT ON Colaborador
BEGIN
  DELETE FROM PainelColaborador WHERE ColaboradorID IN (NEW.ColaboradorID);
  INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento)
  SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido WHERE ColaboradorID IN (NEW.ColaboradorID);
END;
CREATE TRIGGER TR_Colaborador_Painel_U
  AFTER UPDATE OF ColaboradorID, EmpresaID, Rejeitado, DataNascimento ON Colaborador
BEGIN
  DELETE FROM PainelColaborador WHERE ColaboradorID IN (OLD.ColaboradorID, NEW.ColaboradorID);
  INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento)
  SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido WHERE ColaboradorID IN (OLD.ColaboradorID, NEW.ColaboradorID);
END;
CREATE TRIGGER TR_Colaborador_Painel_D AFTER DELETE ON Colaborador
BEGIN
  DELETE FROM PainelColaborador WHERE ColaboradorID = OLD.ColaboradorID;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Painel_I AFTER INSERT ON ColaboradorAdmissaoRescisao
BEGIN
  DELETE FROM PainelColaborador WHERE ColaboradorID IN (NEW.ColaboradorID);
  INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento)
  SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido WHERE ColaboradorID IN (NEW.ColaboradorID);
END;
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Painel_U
  AFTER UPDATE OF EmpresaID, ColaboradorID, DataAdmissao, DataRescisao ON ColaboradorAdmissaoRescisao
BEGIN
  DELETE FROM PainelColaborador WHERE ColaboradorID IN (OLD.ColaboradorID, NEW.ColaboradorID);
  INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento)
  SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido WHERE ColaboradorID IN (OLD.ColaboradorID, NEW.ColaboradorID);
END;
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Painel_D AFTER DELETE ON ColaboradorAdmissaoRescisao
BEGIN
  DELETE FROM PainelColaborador WHERE ColaboradorID IN (OLD.ColaboradorID);
  INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento)
  SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido WHERE ColaboradorID IN (OLD.ColaboradorID);
END;

CREATE TRIGGER TR_EquipeMembro_Painel_I AFTER INSERT ON EquipeMembro
BEGIN
  DELETE FROM PainelColaborador WHERE ColaboradorID IN (NEW.ColaboradorID);
  INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento)
  SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido WHERE ColaboradorID IN (NEW.ColaboradorID);
END;
CREATE TRIGGER TR_EquipeMembro_Painel_U AFTER UPDATE OF ColaboradorID ON EquipeMembro
BEGIN
  DELETE FROM PainelColaborador WHERE ColaboradorID IN (OLD.ColaboradorID, NEW.ColaboradorID);
  INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento)
  SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido WHERE ColaboradorID IN (OLD.ColaboradorID, NEW.ColaboradorID);
END;
CREATE TRIGGER TR_EquipeMembro_Painel_D AFTER DELETE ON EquipeMembro
BEGIN
  DELETE FROM PainelColaborador WHERE ColaboradorID IN (OLD.ColaboradorID);
  INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento)
  SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido WHERE ColaboradorID IN (OLD.ColaboradorID);
END;

-- @backend postgresql
-- Statement triggers over the changed rows (transition tables): a statement that writes many
-- rows rebuilds its people in one pass.
-- What the rows must be, person by person (the triggers ask it for the people they name).
CREATE VIEW PainelColaboradorDefinido AS
SELECT C.ColaboradorID, C.EmpresaID,
       CASE WHEN EXISTS (SELECT 1 FROM EquipeMembro EM WHERE EM.ColaboradorID = C.ColaboradorID) THEN 0 ELSE 1 END AS SemEquipe,
       CASE WHEN COALESCE(C.Rejeitado, 0) = 0 THEN 0 ELSE 1 END AS Rejeitado,
       CAST(EXTRACT(MONTH FROM C.DataNascimento) * 100 + EXTRACT(DAY FROM C.DataNascimento) AS INTEGER) AS MesDiaNascimento
  FROM Colaborador C
 WHERE EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao P WHERE P.ColaboradorID = C.ColaboradorID
                  AND P.EmpresaID = C.EmpresaID AND P.DataAdmissao IS NOT NULL AND P.DataRescisao IS NULL);

CREATE FUNCTION kv_painel_colaborador_refaz(pessoas INTEGER[]) RETURNS void AS $$
BEGIN
  DELETE FROM PainelColaborador WHERE ColaboradorID = ANY (pessoas);
  INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento)
  SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido WHERE ColaboradorID = ANY (pessoas);
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

-- The people named by the rows a statement wrote (ColaboradorID in each of the three tables).
CREATE FUNCTION kv_painel_colaborador() RETURNS trigger AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    PERFORM kv_painel_colaborador_refaz(ARRAY(SELECT DISTINCT ColaboradorID FROM novas));
  ELSIF TG_OP = 'DELETE' THEN
    PERFORM kv_painel_colaborador_refaz(ARRAY(SELECT DISTINCT ColaboradorID FROM antigas));
  ELSE
    PERFORM kv_painel_colaborador_refaz(ARRAY(SELECT ColaboradorID FROM novas UNION SELECT ColaboradorID FROM antigas));
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

-- An update of a person rebuilds only the people whose company, flag or birth date moved
-- (the employee record saves every column).
CREATE FUNCTION kv_painel_colaborador_pessoa() RETURNS trigger AS $$
BEGIN
  PERFORM kv_painel_colaborador_refaz(ARRAY(
    SELECT N.ColaboradorID FROM antigas A JOIN novas N ON N.ColaboradorID = A.ColaboradorID
     WHERE N.EmpresaID IS DISTINCT FROM A.EmpresaID OR N.Rejeitado IS DISTINCT FROM A.Rejeitado
        OR N.DataNascimento IS DISTINCT FROM A.DataNascimento));
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

INSERT INTO PainelColaborador (ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento) SELECT ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento FROM PainelColaboradorDefinido;

CREATE TRIGGER TR_Colaborador_Painel_I AFTER INSERT ON Colaborador
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_colaborador();
CREATE TRIGGER TR_Colaborador_Painel_U AFTER UPDATE ON Colaborador
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_colaborador_pessoa();
CREATE TRIGGER TR_Colaborador_Painel_D AFTER DELETE ON Colaborador
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_colaborador();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Painel_I AFTER INSERT ON ColaboradorAdmissaoRescisao
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_colaborador();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Painel_U AFTER UPDATE ON ColaboradorAdmissaoRescisao
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_colaborador();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_Painel_D AFTER DELETE ON ColaboradorAdmissaoRescisao
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_colaborador();
CREATE TRIGGER TR_EquipeMembro_Painel_I AFTER INSERT ON EquipeMembro
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_colaborador();
CREATE TRIGGER TR_EquipeMembro_Painel_U AFTER UPDATE ON EquipeMembro
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_colaborador();
CREATE TRIGGER TR_EquipeMembro_Painel_D AFTER DELETE ON EquipeMembro
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_painel_colaborador();
