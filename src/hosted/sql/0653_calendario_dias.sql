-- The calendar month of a whole company (every branch chosen) shows a day's first events and
-- the count of all: a day whose tiles earlier kinds already fill only needs how many events
-- of the later kinds fall on it. The database keeps those counts here per company, kind and
-- day, so such a day reads one row, not every event with its person.
--
-- Tipo 'E': loan instalments due (the loan's company, its person still of that company);
-- 'S' and 'R': vacation portions starting and returning (the person's company); 'X': exams
-- expiring, the day done plus the type's DiasValidade (the type's company, its person still
-- of that company); 'P': trial periods ending in open employment periods (the period's
-- company, its person still of that company); 'C': career-plan steps ending, the admission
-- of an open period plus the person's step's MesFim months (a day past the end of a shorter
-- month is its last day), the step's title existing.
--
-- What counts is one view per kind (the *Definido views below, each row with its event's
-- key, its parent's key and its person), used by the migration's fill and by every trigger:
-- a change takes the rows it touches out of the counts before it happens (as the view sees
-- them then) and puts them back after it (as the view sees them now), row by row. So the
-- events and everything they depend on (the person's company and career step, the loan's
-- company and person, the portion's period, the exam type's company and validity, the
-- employment period, the step's months and title) move the counts the same way. A parent
-- deleted takes its children out before the cascade deletes them (they then find no parent
-- and move nothing). Rows may stay with a count of 0.
--
-- On SQLite only: PostgreSQL reads these kinds row by row (a company generated in bulk into
-- tables the planner holds no statistics of yet made the triggers' joins scan whole tables
-- per statement).
-- @backend sqlite
CREATE TABLE CalendarioDia (
  EmpresaID INTEGER NOT NULL,
  Tipo CHAR(1) NOT NULL,
  Data DATE NOT NULL,
  Qtd INTEGER NOT NULL,
  PRIMARY KEY (EmpresaID, Tipo, Data)
);

CREATE VIEW CalendarioEmprestimoDefinido AS
SELECT E.EmpresaID, 'E' AS Tipo, date(P.DataVencimento) AS Data, P.EmprestimoParcelaID AS Chave,
       E.EmprestimoID AS Pai, E.ColaboradorID
  FROM EmprestimoParcela P
  JOIN Emprestimo E ON E.EmprestimoID = P.EmprestimoID
  JOIN Colaborador C ON C.ColaboradorID = E.ColaboradorID AND C.EmpresaID = E.EmpresaID
 WHERE date(P.DataVencimento) IS NOT NULL;

CREATE VIEW CalendarioFeriasDefinido AS
SELECT C.EmpresaID, 'S' AS Tipo, date(G.PeriodoGozoInicio) AS Data, G.ColaboradorFeriasGozoID AS Chave,
       F.ColaboradorFeriasID AS Pai, F.ColaboradorID
  FROM ColaboradorFeriasGozo G
  JOIN ColaboradorFerias F ON F.ColaboradorFeriasID = G.ColaboradorFeriasID
  JOIN Colaborador C ON C.ColaboradorID = F.ColaboradorID
 WHERE date(G.PeriodoGozoInicio) IS NOT NULL
UNION ALL
SELECT C.EmpresaID, 'R', date(G.DataRetorno), G.ColaboradorFeriasGozoID, F.ColaboradorFeriasID, F.ColaboradorID
  FROM ColaboradorFeriasGozo G
  JOIN ColaboradorFerias F ON F.ColaboradorFeriasID = G.ColaboradorFeriasID
  JOIN Colaborador C ON C.ColaboradorID = F.ColaboradorID
 WHERE date(G.DataRetorno) IS NOT NULL;

CREATE VIEW CalendarioExameDefinido AS
SELECT M.EmpresaID, 'X' AS Tipo, date(X.DataRealizado, printf('%+d days', M.DiasValidade)) AS Data,
       X.MedicinaOcupacionalExamID AS Chave, M.MedicinaOcupacionalID AS Pai, X.ColaboradorID
  FROM MedicinaOcupacionalExam X
  JOIN MedicinaOcupacional M ON M.MedicinaOcupacionalID = X.MedicinaOcupacionalID AND M.DiasValidade > 0
  JOIN Colaborador C ON C.ColaboradorID = X.ColaboradorID AND C.EmpresaID = M.EmpresaID
 WHERE date(X.DataRealizado) IS NOT NULL;

CREATE VIEW CalendarioExperienciaDefinido AS
SELECT C.EmpresaID, 'P' AS Tipo, date(X.DataTermino) AS Data, X.CARExperienciaID AS Chave,
       A.ColaboradorAdmissaoRescisaoID AS Pai, A.ColaboradorID
  FROM ColaboradorAdmissaoRescisaoExp X
  JOIN ColaboradorAdmissaoRescisao A ON A.ColaboradorAdmissaoRescisaoID = X.ColaboradorAdmissaoRescisaoID AND A.DataRescisao IS NULL
  JOIN Colaborador C ON C.ColaboradorID = A.ColaboradorID AND C.EmpresaID = A.EmpresaID
 WHERE date(X.DataTermino) IS NOT NULL;

CREATE VIEW CalendarioCarreiraDefinido AS
SELECT C.EmpresaID, 'C' AS Tipo,
       min(date(A.DataAdmissao, 'start of month', printf('%+d months', P.MesFim),
                printf('%+d days', CAST(strftime('%d', A.DataAdmissao) AS INTEGER) - 1)),
           date(A.DataAdmissao, 'start of month', printf('%+d months', P.MesFim + 1), '-1 day')) AS Data,
       A.ColaboradorAdmissaoRescisaoID AS Chave, P.TituloPlanoCarreiraID AS Pai, A.ColaboradorID, P.TituloID
  FROM ColaboradorAdmissaoRescisao A
  JOIN Colaborador C ON C.ColaboradorID = A.ColaboradorID AND C.EmpresaID = A.EmpresaID
  JOIN TituloPlanoCarreira P ON P.TituloPlanoCarreiraID = C.TituloPlanoCarreiraID AND P.MesFim IS NOT NULL
  JOIN Titulo T ON T.TituloID = P.TituloID
 WHERE A.DataRescisao IS NULL AND date(A.DataAdmissao) IS NOT NULL;

INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
SELECT EmpresaID, Tipo, Data, count(*)
  FROM (SELECT EmpresaID, Tipo, Data FROM CalendarioEmprestimoDefinido
        UNION ALL SELECT EmpresaID, Tipo, Data FROM CalendarioFeriasDefinido
        UNION ALL SELECT EmpresaID, Tipo, Data FROM CalendarioExameDefinido
        UNION ALL SELECT EmpresaID, Tipo, Data FROM CalendarioExperienciaDefinido
        UNION ALL SELECT EmpresaID, Tipo, Data FROM CalendarioCarreiraDefinido) T
 WHERE true GROUP BY EmpresaID, Tipo, Data;

CREATE TRIGGER TR_EmprestimoParcela_CalendarioEmprestimo_I AFTER INSERT ON EmprestimoParcela
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioEmprestimoDefinido WHERE Chave = NEW.EmprestimoParcelaID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_EmprestimoParcela_CalendarioEmprestimo_UA BEFORE UPDATE OF EmprestimoID, DataVencimento ON EmprestimoParcela
  WHEN OLD.EmprestimoID IS NOT NEW.EmprestimoID OR OLD.DataVencimento IS NOT NEW.DataVencimento
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioEmprestimoDefinido WHERE Chave = OLD.EmprestimoParcelaID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_EmprestimoParcela_CalendarioEmprestimo_UN AFTER UPDATE OF EmprestimoID, DataVencimento ON EmprestimoParcela
  WHEN OLD.EmprestimoID IS NOT NEW.EmprestimoID OR OLD.DataVencimento IS NOT NEW.DataVencimento
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioEmprestimoDefinido WHERE Chave = NEW.EmprestimoParcelaID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_EmprestimoParcela_CalendarioEmprestimo_D BEFORE DELETE ON EmprestimoParcela
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioEmprestimoDefinido WHERE Chave = OLD.EmprestimoParcelaID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Emprestimo_CalendarioEmprestimo_UA BEFORE UPDATE OF EmpresaID, ColaboradorID ON Emprestimo
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID OR OLD.ColaboradorID IS NOT NEW.ColaboradorID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioEmprestimoDefinido WHERE Pai = OLD.EmprestimoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Emprestimo_CalendarioEmprestimo_UN AFTER UPDATE OF EmpresaID, ColaboradorID ON Emprestimo
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID OR OLD.ColaboradorID IS NOT NEW.ColaboradorID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioEmprestimoDefinido WHERE Pai = NEW.EmprestimoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Emprestimo_CalendarioEmprestimo_D BEFORE DELETE ON Emprestimo
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioEmprestimoDefinido WHERE Pai = OLD.EmprestimoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorFeriasGozo_CalendarioFerias_I AFTER INSERT ON ColaboradorFeriasGozo
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioFeriasDefinido WHERE Chave = NEW.ColaboradorFeriasGozoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorFeriasGozo_CalendarioFerias_UA BEFORE UPDATE OF ColaboradorFeriasID, PeriodoGozoInicio, DataRetorno ON ColaboradorFeriasGozo
  WHEN OLD.ColaboradorFeriasID IS NOT NEW.ColaboradorFeriasID OR OLD.PeriodoGozoInicio IS NOT NEW.PeriodoGozoInicio OR OLD.DataRetorno IS NOT NEW.DataRetorno
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioFeriasDefinido WHERE Chave = OLD.ColaboradorFeriasGozoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorFeriasGozo_CalendarioFerias_UN AFTER UPDATE OF ColaboradorFeriasID, PeriodoGozoInicio, DataRetorno ON ColaboradorFeriasGozo
  WHEN OLD.ColaboradorFeriasID IS NOT NEW.ColaboradorFeriasID OR OLD.PeriodoGozoInicio IS NOT NEW.PeriodoGozoInicio OR OLD.DataRetorno IS NOT NEW.DataRetorno
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioFeriasDefinido WHERE Chave = NEW.ColaboradorFeriasGozoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorFeriasGozo_CalendarioFerias_D BEFORE DELETE ON ColaboradorFeriasGozo
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioFeriasDefinido WHERE Chave = OLD.ColaboradorFeriasGozoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorFerias_CalendarioFerias_UA BEFORE UPDATE OF ColaboradorID ON ColaboradorFerias
  WHEN OLD.ColaboradorID IS NOT NEW.ColaboradorID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioFeriasDefinido WHERE Pai = OLD.ColaboradorFeriasID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorFerias_CalendarioFerias_UN AFTER UPDATE OF ColaboradorID ON ColaboradorFerias
  WHEN OLD.ColaboradorID IS NOT NEW.ColaboradorID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioFeriasDefinido WHERE Pai = NEW.ColaboradorFeriasID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorFerias_CalendarioFerias_D BEFORE DELETE ON ColaboradorFerias
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioFeriasDefinido WHERE Pai = OLD.ColaboradorFeriasID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_MedicinaOcupacionalExam_CalendarioExame_I AFTER INSERT ON MedicinaOcupacionalExam
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioExameDefinido WHERE Chave = NEW.MedicinaOcupacionalExamID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_MedicinaOcupacionalExam_CalendarioExame_UA BEFORE UPDATE OF MedicinaOcupacionalID, ColaboradorID, DataRealizado ON MedicinaOcupacionalExam
  WHEN OLD.MedicinaOcupacionalID IS NOT NEW.MedicinaOcupacionalID OR OLD.ColaboradorID IS NOT NEW.ColaboradorID OR OLD.DataRealizado IS NOT NEW.DataRealizado
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExameDefinido WHERE Chave = OLD.MedicinaOcupacionalExamID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_MedicinaOcupacionalExam_CalendarioExame_UN AFTER UPDATE OF MedicinaOcupacionalID, ColaboradorID, DataRealizado ON MedicinaOcupacionalExam
  WHEN OLD.MedicinaOcupacionalID IS NOT NEW.MedicinaOcupacionalID OR OLD.ColaboradorID IS NOT NEW.ColaboradorID OR OLD.DataRealizado IS NOT NEW.DataRealizado
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioExameDefinido WHERE Chave = NEW.MedicinaOcupacionalExamID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_MedicinaOcupacionalExam_CalendarioExame_D BEFORE DELETE ON MedicinaOcupacionalExam
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExameDefinido WHERE Chave = OLD.MedicinaOcupacionalExamID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_MedicinaOcupacional_CalendarioExame_UA BEFORE UPDATE OF EmpresaID, DiasValidade ON MedicinaOcupacional
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID OR OLD.DiasValidade IS NOT NEW.DiasValidade
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExameDefinido WHERE Pai = OLD.MedicinaOcupacionalID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_MedicinaOcupacional_CalendarioExame_UN AFTER UPDATE OF EmpresaID, DiasValidade ON MedicinaOcupacional
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID OR OLD.DiasValidade IS NOT NEW.DiasValidade
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioExameDefinido WHERE Pai = NEW.MedicinaOcupacionalID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_MedicinaOcupacional_CalendarioExame_D BEFORE DELETE ON MedicinaOcupacional
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExameDefinido WHERE Pai = OLD.MedicinaOcupacionalID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisaoExp_CalendarioExperiencia_I AFTER INSERT ON ColaboradorAdmissaoRescisaoExp
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioExperienciaDefinido WHERE Chave = NEW.CARExperienciaID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisaoExp_CalendarioExperiencia_UA BEFORE UPDATE OF ColaboradorAdmissaoRescisaoID, DataTermino ON ColaboradorAdmissaoRescisaoExp
  WHEN OLD.ColaboradorAdmissaoRescisaoID IS NOT NEW.ColaboradorAdmissaoRescisaoID OR OLD.DataTermino IS NOT NEW.DataTermino
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExperienciaDefinido WHERE Chave = OLD.CARExperienciaID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisaoExp_CalendarioExperiencia_UN AFTER UPDATE OF ColaboradorAdmissaoRescisaoID, DataTermino ON ColaboradorAdmissaoRescisaoExp
  WHEN OLD.ColaboradorAdmissaoRescisaoID IS NOT NEW.ColaboradorAdmissaoRescisaoID OR OLD.DataTermino IS NOT NEW.DataTermino
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioExperienciaDefinido WHERE Chave = NEW.CARExperienciaID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisaoExp_CalendarioExperiencia_D BEFORE DELETE ON ColaboradorAdmissaoRescisaoExp
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExperienciaDefinido WHERE Chave = OLD.CARExperienciaID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_CalendarioExperiencia_UA BEFORE UPDATE OF EmpresaID, ColaboradorID, DataRescisao ON ColaboradorAdmissaoRescisao
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID OR OLD.ColaboradorID IS NOT NEW.ColaboradorID OR OLD.DataRescisao IS NOT NEW.DataRescisao
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExperienciaDefinido WHERE Pai = OLD.ColaboradorAdmissaoRescisaoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_CalendarioExperiencia_UN AFTER UPDATE OF EmpresaID, ColaboradorID, DataRescisao ON ColaboradorAdmissaoRescisao
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID OR OLD.ColaboradorID IS NOT NEW.ColaboradorID OR OLD.DataRescisao IS NOT NEW.DataRescisao
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioExperienciaDefinido WHERE Pai = NEW.ColaboradorAdmissaoRescisaoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_CalendarioExperiencia_D BEFORE DELETE ON ColaboradorAdmissaoRescisao
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExperienciaDefinido WHERE Pai = OLD.ColaboradorAdmissaoRescisaoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_CalendarioCarreira_I AFTER INSERT ON ColaboradorAdmissaoRescisao
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioCarreiraDefinido WHERE Chave = NEW.ColaboradorAdmissaoRescisaoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_CalendarioCarreira_UA BEFORE UPDATE OF EmpresaID, ColaboradorID, DataAdmissao, DataRescisao ON ColaboradorAdmissaoRescisao
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID OR OLD.ColaboradorID IS NOT NEW.ColaboradorID OR OLD.DataAdmissao IS NOT NEW.DataAdmissao OR OLD.DataRescisao IS NOT NEW.DataRescisao
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioCarreiraDefinido WHERE Chave = OLD.ColaboradorAdmissaoRescisaoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_CalendarioCarreira_UN AFTER UPDATE OF EmpresaID, ColaboradorID, DataAdmissao, DataRescisao ON ColaboradorAdmissaoRescisao
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID OR OLD.ColaboradorID IS NOT NEW.ColaboradorID OR OLD.DataAdmissao IS NOT NEW.DataAdmissao OR OLD.DataRescisao IS NOT NEW.DataRescisao
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioCarreiraDefinido WHERE Chave = NEW.ColaboradorAdmissaoRescisaoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_ColaboradorAdmissaoRescisao_CalendarioCarreira_D BEFORE DELETE ON ColaboradorAdmissaoRescisao
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioCarreiraDefinido WHERE Chave = OLD.ColaboradorAdmissaoRescisaoID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_TituloPlanoCarreira_CalendarioCarreira_UA BEFORE UPDATE OF MesFim, TituloID ON TituloPlanoCarreira
  WHEN OLD.MesFim IS NOT NEW.MesFim OR OLD.TituloID IS NOT NEW.TituloID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioCarreiraDefinido WHERE Pai = OLD.TituloPlanoCarreiraID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_TituloPlanoCarreira_CalendarioCarreira_UN AFTER UPDATE OF MesFim, TituloID ON TituloPlanoCarreira
  WHEN OLD.MesFim IS NOT NEW.MesFim OR OLD.TituloID IS NOT NEW.TituloID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioCarreiraDefinido WHERE Pai = NEW.TituloPlanoCarreiraID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_TituloPlanoCarreira_CalendarioCarreira_D BEFORE DELETE ON TituloPlanoCarreira
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioCarreiraDefinido WHERE Pai = OLD.TituloPlanoCarreiraID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Titulo_CalendarioCarreira_D BEFORE DELETE ON Titulo
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioCarreiraDefinido WHERE TituloID = OLD.TituloID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioEmprestimo_UA BEFORE UPDATE OF EmpresaID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioEmprestimoDefinido WHERE ColaboradorID = OLD.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioEmprestimo_UN AFTER UPDATE OF EmpresaID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioEmprestimoDefinido WHERE ColaboradorID = NEW.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioEmprestimo_D BEFORE DELETE ON Colaborador
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioEmprestimoDefinido WHERE ColaboradorID = OLD.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioFerias_UA BEFORE UPDATE OF EmpresaID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioFeriasDefinido WHERE ColaboradorID = OLD.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioFerias_UN AFTER UPDATE OF EmpresaID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioFeriasDefinido WHERE ColaboradorID = NEW.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioFerias_D BEFORE DELETE ON Colaborador
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioFeriasDefinido WHERE ColaboradorID = OLD.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioExame_UA BEFORE UPDATE OF EmpresaID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExameDefinido WHERE ColaboradorID = OLD.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioExame_UN AFTER UPDATE OF EmpresaID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioExameDefinido WHERE ColaboradorID = NEW.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioExame_D BEFORE DELETE ON Colaborador
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExameDefinido WHERE ColaboradorID = OLD.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioExperiencia_UA BEFORE UPDATE OF EmpresaID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExperienciaDefinido WHERE ColaboradorID = OLD.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioExperiencia_UN AFTER UPDATE OF EmpresaID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioExperienciaDefinido WHERE ColaboradorID = NEW.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioExperiencia_D BEFORE DELETE ON Colaborador
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioExperienciaDefinido WHERE ColaboradorID = OLD.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioCarreira_UA BEFORE UPDATE OF EmpresaID, TituloPlanoCarreiraID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID OR OLD.TituloPlanoCarreiraID IS NOT NEW.TituloPlanoCarreiraID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioCarreiraDefinido WHERE ColaboradorID = OLD.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioCarreira_UN AFTER UPDATE OF EmpresaID, TituloPlanoCarreiraID ON Colaborador
  WHEN OLD.EmpresaID IS NOT NEW.EmpresaID OR OLD.TituloPlanoCarreiraID IS NOT NEW.TituloPlanoCarreiraID
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, count(*) FROM CalendarioCarreiraDefinido WHERE ColaboradorID = NEW.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;

CREATE TRIGGER TR_Colaborador_CalendarioCarreira_D BEFORE DELETE ON Colaborador
BEGIN
  INSERT INTO CalendarioDia (EmpresaID, Tipo, Data, Qtd)
  SELECT EmpresaID, Tipo, Data, -count(*) FROM CalendarioCarreiraDefinido WHERE ColaboradorID = OLD.ColaboradorID GROUP BY EmpresaID, Tipo, Data
  ON CONFLICT (EmpresaID, Tipo, Data) DO UPDATE SET Qtd = Qtd + excluded.Qtd;
END;
