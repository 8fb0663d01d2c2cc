-- Screens whose cost follows what they show: the dashboard's counters and the calendar read
-- the rows of their window of days through these indexes, never every person.
--
-- Anniversaries (birthdays, admissions) and the vacation periods' first days are found by
-- their month and day: an index on the key month × 100 + day (Dialect::monthDayKey, which
-- writes the expression exactly as here, so that the planner uses the index) serves the
-- key ranges of a window of days. Only open employment periods have anniversaries and new
-- vacation periods, so those two indexes hold only them.

-- @backend sqlite
CREATE INDEX IX_Colaborador_MesDiaNascimento ON Colaborador (EmpresaID, CAST(strftime('%m%d', DataNascimento) AS INTEGER));
CREATE INDEX IX_ColaboradorAdmissaoRescisao_MesDiaAdmissao ON ColaboradorAdmissaoRescisao
  (EmpresaID, CAST(strftime('%m%d', DataAdmissao) AS INTEGER)) WHERE DataRescisao IS NULL;
CREATE INDEX IX_ColaboradorAdmissaoRescisao_MesDiaFerias ON ColaboradorAdmissaoRescisao
  (EmpresaID, CAST(strftime('%m%d', DataInicioFerias) AS INTEGER)) WHERE DataRescisao IS NULL;

-- @backend postgresql
CREATE INDEX IX_Colaborador_MesDiaNascimento ON Colaborador
  (EmpresaID, CAST(EXTRACT(MONTH FROM DataNascimento) * 100 + EXTRACT(DAY FROM DataNascimento) AS INTEGER));
CREATE INDEX IX_ColaboradorAdmissaoRescisao_MesDiaAdmissao ON ColaboradorAdmissaoRescisao
  (EmpresaID, CAST(EXTRACT(MONTH FROM DataAdmissao) * 100 + EXTRACT(DAY FROM DataAdmissao) AS INTEGER))
  WHERE DataRescisao IS NULL;
CREATE INDEX IX_ColaboradorAdmissaoRescisao_MesDiaFerias ON ColaboradorAdmissaoRescisao
  (EmpresaID, CAST(EXTRACT(MONTH FROM DataInicioFerias) * 100 + EXTRACT(DAY FROM DataInicioFerias) AS INTEGER))
  WHERE DataRescisao IS NULL;

-- @backend all
-- A person's periods looked up person by person ("is hired": exists … where the period's
-- ColaboradorID is the person's): the person's key first, then the columns those tests
-- compare, so the planner prefers it to the company's index, which would read every open
-- period of the company for each person.
DROP INDEX IX_ColaboradorAdmissaoRescisao_Colaborador;
CREATE INDEX IX_ColaboradorAdmissaoRescisao_Colaborador ON ColaboradorAdmissaoRescisao
  (ColaboradorID, EmpresaID, DataRescisao, DataAdmissao);
-- Admissions of a window (the trial-period counters, the career-plan step ends).
CREATE INDEX IX_ColaboradorAdmissaoRescisao_Admissao ON ColaboradorAdmissaoRescisao (EmpresaID, DataAdmissao);
-- Occurrences by the day they were registered and the day they happened.
CREATE INDEX IX_ColaboradorOcorrencia_DataCadastro ON ColaboradorOcorrencia (DataCadastro, ColaboradorID);
CREATE INDEX IX_ColaboradorOcorrencia_DataOcorrencia ON ColaboradorOcorrencia (DataOcorrencia, ColaboradorID);
-- Exam renewals by their new date.
CREATE INDEX IX_MedicinaOcupacionalExamLog_DataNova ON MedicinaOcupacionalExamLog (DataNova, MedicinaOcupacionalExamID);

-- The server's date up to which a company's acquisition periods are complete: the periods
-- are brought up to date when what they depend on changes (an admission or termination, a
-- portion, for that person) and once on each new day (only the people whose period begins
-- on one of the days since), never by reading every person at each dashboard fill.
CREATE TABLE FeriasAtualizacao (
  EmpresaID INTEGER NOT NULL PRIMARY KEY REFERENCES Empresa (EmpresaID),
  DataAtualizacao DATE NOT NULL
);

-- The vacation rules hold the company's periods with whether their person is hired (an
-- open employment period): admissions and terminations move FeriasVersao as well.
-- @backend sqlite
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_FeriasVersao_I AFTER INSERT ON ColaboradorAdmissaoRescisao
BEGIN
  INSERT OR IGNORE INTO FeriasVersao (EmpresaID, Versao) VALUES (NEW.EmpresaID, 0);
  UPDATE FeriasVersao SET Versao = Versao + 1 WHERE EmpresaID = NEW.EmpresaID;
END;
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_FeriasVersao_U
  AFTER UPDATE OF EmpresaID, ColaboradorID, DataAdmissao, DataRescisao ON ColaboradorAdmissaoRescisao
BEGIN
  INSERT OR IGNORE INTO FeriasVersao (EmpresaID, Versao) VALUES (NEW.EmpresaID, 0);
  UPDATE FeriasVersao SET Versao = Versao + 1 WHERE EmpresaID IN (OLD.EmpresaID, NEW.EmpresaID);
END;
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_FeriasVersao_D AFTER DELETE ON ColaboradorAdmissaoRescisao
BEGIN
  UPDATE FeriasVersao SET Versao = Versao + 1 WHERE EmpresaID = OLD.EmpresaID;
END;

-- @backend postgresql
-- On PostgreSQL every update of the counter row leaves a version of it that the next update
-- of the same transaction walks past, so one update per written row made a long
-- transaction slower with every row (the generator of a large company never ended). The
-- counter moves once per statement here, once per company the statement touched; the
-- period generator turns these off for its own transaction (kavelta.ferias_em_lote) and
-- moves it once itself.
DROP TRIGGER TR_ColaboradorFerias_Versao ON ColaboradorFerias;
DROP TRIGGER TR_ColaboradorFeriasGozo_Versao ON ColaboradorFeriasGozo;
DROP FUNCTION kv_ferias_versao_periodo();
DROP FUNCTION kv_ferias_versao_parcela();
DROP FUNCTION kv_ferias_versao(INTEGER);

CREATE FUNCTION kv_ferias_versao_empresas(empresas INTEGER[]) RETURNS void AS $$
BEGIN
  IF COALESCE(current_setting('kavelta.ferias_em_lote', true), '') = '1' THEN
    RETURN;
  END IF;
  INSERT INTO FeriasVersao (EmpresaID, Versao)
  SELECT DISTINCT E, 1 FROM unnest(empresas) AS E WHERE E IS NOT NULL
  ON CONFLICT (EmpresaID) DO UPDATE SET Versao = FeriasVersao.Versao + 1;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE FUNCTION kv_ferias_versao_periodos() RETURNS trigger AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    PERFORM kv_ferias_versao_empresas(ARRAY(SELECT DISTINCT C.EmpresaID FROM novas N JOIN Colaborador C ON C.ColaboradorID = N.ColaboradorID));
  ELSIF TG_OP = 'DELETE' THEN
    PERFORM kv_ferias_versao_empresas(ARRAY(SELECT DISTINCT C.EmpresaID FROM antigas A JOIN Colaborador C ON C.ColaboradorID = A.ColaboradorID));
  ELSE
    PERFORM kv_ferias_versao_empresas(ARRAY(
      SELECT C.EmpresaID FROM novas N JOIN Colaborador C ON C.ColaboradorID = N.ColaboradorID
      UNION SELECT C.EmpresaID FROM antigas A JOIN Colaborador C ON C.ColaboradorID = A.ColaboradorID));
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE FUNCTION kv_ferias_versao_parcelas() RETURNS trigger AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    PERFORM kv_ferias_versao_empresas(ARRAY(
      SELECT DISTINCT C.EmpresaID FROM novas N JOIN ColaboradorFerias CF ON CF.ColaboradorFeriasID = N.ColaboradorFeriasID
      JOIN Colaborador C ON C.ColaboradorID = CF.ColaboradorID));
  ELSIF TG_OP = 'DELETE' THEN
    PERFORM kv_ferias_versao_empresas(ARRAY(
      SELECT DISTINCT C.EmpresaID FROM antigas A JOIN ColaboradorFerias CF ON CF.ColaboradorFeriasID = A.ColaboradorFeriasID
      JOIN Colaborador C ON C.ColaboradorID = CF.ColaboradorID));
  ELSE
    PERFORM kv_ferias_versao_empresas(ARRAY(
      SELECT C.EmpresaID FROM novas N JOIN ColaboradorFerias CF ON CF.ColaboradorFeriasID = N.ColaboradorFeriasID
      JOIN Colaborador C ON C.ColaboradorID = CF.ColaboradorID
      UNION SELECT C.EmpresaID FROM antigas A JOIN ColaboradorFerias CF ON CF.ColaboradorFeriasID = A.ColaboradorFeriasID
      JOIN Colaborador C ON C.ColaboradorID = CF.ColaboradorID));
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

-- Only the columns that make a person hired or not move the counter.
CREATE FUNCTION kv_ferias_versao_admissoes() RETURNS trigger AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    PERFORM kv_ferias_versao_empresas(ARRAY(SELECT DISTINCT EmpresaID FROM novas));
  ELSIF TG_OP = 'DELETE' THEN
    PERFORM kv_ferias_versao_empresas(ARRAY(SELECT DISTINCT EmpresaID FROM antigas));
  ELSE
    PERFORM kv_ferias_versao_empresas(ARRAY(
      SELECT unnest(ARRAY[A.EmpresaID, N.EmpresaID]) FROM antigas A JOIN novas N
          ON N.ColaboradorAdmissaoRescisaoID = A.ColaboradorAdmissaoRescisaoID
       WHERE N.EmpresaID IS DISTINCT FROM A.EmpresaID OR N.ColaboradorID IS DISTINCT FROM A.ColaboradorID
          OR N.DataAdmissao IS DISTINCT FROM A.DataAdmissao OR N.DataRescisao IS DISTINCT FROM A.DataRescisao));
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;

CREATE TRIGGER TR_ColaboradorFerias_Versao_I AFTER INSERT ON ColaboradorFerias
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_ferias_versao_periodos();
CREATE TRIGGER TR_ColaboradorFerias_Versao_U AFTER UPDATE ON ColaboradorFerias
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_ferias_versao_periodos();
CREATE TRIGGER TR_ColaboradorFerias_Versao_D AFTER DELETE ON ColaboradorFerias
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_ferias_versao_periodos();
CREATE TRIGGER TR_ColaboradorFeriasGozo_Versao_I AFTER INSERT ON ColaboradorFeriasGozo
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_ferias_versao_parcelas();
CREATE TRIGGER TR_ColaboradorFeriasGozo_Versao_U AFTER UPDATE ON ColaboradorFeriasGozo
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_ferias_versao_parcelas();
CREATE TRIGGER TR_ColaboradorFeriasGozo_Versao_D AFTER DELETE ON ColaboradorFeriasGozo
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_ferias_versao_parcelas();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_FeriasVersao_I AFTER INSERT ON ColaboradorAdmissaoRescisao
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_ferias_versao_admissoes();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_FeriasVersao_U AFTER UPDATE ON ColaboradorAdmissaoRescisao
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION kv_ferias_versao_admissoes();
CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_FeriasVersao_D AFTER DELETE ON ColaboradorAdmissaoRescisao
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION kv_ferias_versao_admissoes();
