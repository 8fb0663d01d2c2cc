-- Vacations: the collective vacations of a company, the acquisition periods of each person
-- (12 months that earn 30 days) and the portions that use a period's days.
--
-- A period belongs to its person (no company column: the person's company is the period's);
-- the portions of a period go with it when it is deleted. The amounts are NUMERIC with
-- 4 decimals, read and written as platform::Money.
CREATE TABLE ColaboradorFeriasColetiva (
  ColaboradorFeriasColetivaID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  DataInicio DATE NOT NULL,
  DataFim DATE NOT NULL,
  DataRetorno DATE,
  Obs {{MEMO}},
  -- Creation stamp "yyyyMMddhhmmss" of the local clock, by which the new row is read back.
  Hash VARCHAR(14)
);
CREATE INDEX IX_ColaboradorFeriasColetiva_EmpresaID ON ColaboradorFeriasColetiva (EmpresaID);

CREATE TABLE ColaboradorFerias (
  ColaboradorFeriasID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  PeriodoAquisitivoInicio DATE NOT NULL,
  PeriodoAquisitivoFim DATE NOT NULL,
  -- The day from which the period's days may be enjoyed: the day after its end.
  DataSistema DATE NOT NULL,
  DataPrevista DATE,
  -- The collective vacation that restarted the person's count with this period.
  ColaboradorFeriasColetivaID INTEGER REFERENCES ColaboradorFeriasColetiva (ColaboradorFeriasColetivaID),
  -- The older one- or two-part planning, read only by the older reports.
  DataSaida DATE,
  DataRetorno DATE,
  DataPrevistaSegunda DATE,
  DataSaidaSegunda DATE,
  DataRetornoSegunda DATE,
  RetornoPrevistoPrimeira DATE,
  RetornoPrevistoSegunda DATE,
  DiasPrimeiraFerias INTEGER,
  DiasSegundaFerias INTEGER,
  EmendaFeriados INTEGER,
  DiasAbonoPecuniario INTEGER,
  ValorParcial1 NUMERIC(19,4),
  ValorParcial2 NUMERIC(19,4),
  ValorAbono NUMERIC(19,4),
  Obs {{MEMO}},
  CHECK (PeriodoAquisitivoFim >= PeriodoAquisitivoInicio)
);
-- One period of a person per first day: the period generator relies on it, so that two
-- runs at the same moment (two desktops) never write a period twice.
CREATE UNIQUE INDEX UX_ColaboradorFerias_Inicio ON ColaboradorFerias (ColaboradorID, PeriodoAquisitivoInicio);
CREATE INDEX IX_ColaboradorFerias_Coletiva ON ColaboradorFerias (ColaboradorFeriasColetivaID);

CREATE TABLE ColaboradorFeriasGozo (
  ColaboradorFeriasGozoID {{KEY}},
  ColaboradorFeriasID INTEGER NOT NULL REFERENCES ColaboradorFerias (ColaboradorFeriasID) ON DELETE CASCADE,
  DiasAbonoPecuniario INTEGER NOT NULL CHECK (DiasAbonoPecuniario IN (0, 10)),
  -- 0 no abono, 1 the sold days after the vacation, 2 before it.
  AbonoPecuniario INTEGER NOT NULL CHECK (AbonoPecuniario IN (0, 1, 2)),
  DiasDescontar INTEGER NOT NULL CHECK (DiasDescontar >= 0),
  DiasConceder INTEGER NOT NULL CHECK (DiasConceder >= 0),
  PeriodoGozoInicio DATE,
  PeriodoGozoFim DATE,
  AbonoPecuniarioInicio DATE,
  AbonoPecuniarioFim DATE,
  DataRetorno DATE,
  DataEmissao DATE NOT NULL,
  DataPagamento DATE NOT NULL,
  ValorPagamento NUMERIC(19,4),
  obs {{MEMO}},
  -- A portion a collective vacation created; only undoing that collective removes it.
  ColaboradorFeriasColetivaID INTEGER REFERENCES ColaboradorFeriasColetiva (ColaboradorFeriasColetivaID)
);
CREATE INDEX IX_ColaboradorFeriasGozo_Periodo ON ColaboradorFeriasGozo (ColaboradorFeriasID);
CREATE INDEX IX_ColaboradorFeriasGozo_Coletiva ON ColaboradorFeriasGozo (ColaboradorFeriasColetivaID);

-- A company's vacation rows change (periods, portions): its counter goes up. The vacation
-- rules keep the company's periods and portions in memory and read them again only when
-- the counter moved since their last load, so the dashboard's reload every half hour costs
-- one query while nothing changed. Kept by the database, so every writer counts, other
-- desktops included.
CREATE TABLE FeriasVersao (
  EmpresaID INTEGER NOT NULL PRIMARY KEY REFERENCES Empresa (EmpresaID),
  Versao INTEGER NOT NULL
);

-- @backend postgresql
CREATE FUNCTION kv_ferias_versao(pessoa INTEGER) RETURNS void AS $$
BEGIN
  INSERT INTO FeriasVersao (EmpresaID, Versao)
  SELECT EmpresaID, 1 FROM Colaborador WHERE ColaboradorID = pessoa AND EmpresaID IS NOT NULL
  ON CONFLICT (EmpresaID) DO UPDATE SET Versao = FeriasVersao.Versao + 1;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;
CREATE FUNCTION kv_ferias_versao_periodo() RETURNS trigger AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    PERFORM kv_ferias_versao(OLD.ColaboradorID);
  END IF;
  IF TG_OP <> 'DELETE' AND (TG_OP = 'INSERT' OR NEW.ColaboradorID IS DISTINCT FROM OLD.ColaboradorID) THEN
    PERFORM kv_ferias_versao(NEW.ColaboradorID);
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;
CREATE FUNCTION kv_ferias_versao_parcela() RETURNS trigger AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    PERFORM kv_ferias_versao(CF.ColaboradorID) FROM ColaboradorFerias CF WHERE CF.ColaboradorFeriasID = OLD.ColaboradorFeriasID;
  END IF;
  IF TG_OP <> 'DELETE' THEN
    PERFORM kv_ferias_versao(CF.ColaboradorID) FROM ColaboradorFerias CF WHERE CF.ColaboradorFeriasID = NEW.ColaboradorFeriasID;
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;
CREATE TRIGGER TR_ColaboradorFerias_Versao AFTER INSERT OR UPDATE OR DELETE ON ColaboradorFerias
  FOR EACH ROW EXECUTE FUNCTION kv_ferias_versao_periodo();
CREATE TRIGGER TR_ColaboradorFeriasGozo_Versao AFTER INSERT OR UPDATE OR DELETE ON ColaboradorFeriasGozo
  FOR EACH ROW EXECUTE FUNCTION kv_ferias_versao_parcela();

-- @backend sqlite
CREATE TRIGGER TR_ColaboradorFerias_Versao_I AFTER INSERT ON ColaboradorFerias
BEGIN
  INSERT OR IGNORE INTO FeriasVersao (EmpresaID, Versao)
  SELECT EmpresaID, 0 FROM Colaborador WHERE ColaboradorID = NEW.ColaboradorID AND EmpresaID IS NOT NULL;
  UPDATE FeriasVersao SET Versao = Versao + 1
   WHERE EmpresaID = (SELECT EmpresaID FROM Colaborador WHERE ColaboradorID = NEW.ColaboradorID);
END;
CREATE TRIGGER TR_ColaboradorFerias_Versao_U AFTER UPDATE ON ColaboradorFerias
BEGIN
  INSERT OR IGNORE INTO FeriasVersao (EmpresaID, Versao)
  SELECT EmpresaID, 0 FROM Colaborador WHERE ColaboradorID IN (OLD.ColaboradorID, NEW.ColaboradorID) AND EmpresaID IS NOT NULL;
  UPDATE FeriasVersao SET Versao = Versao + 1
   WHERE EmpresaID IN (SELECT EmpresaID FROM Colaborador WHERE ColaboradorID IN (OLD.ColaboradorID, NEW.ColaboradorID));
END;
CREATE TRIGGER TR_ColaboradorFerias_Versao_D AFTER DELETE ON ColaboradorFerias
BEGIN
  UPDATE FeriasVersao SET Versao = Versao + 1
   WHERE EmpresaID = (SELECT EmpresaID FROM Colaborador WHERE ColaboradorID = OLD.ColaboradorID);
END;
CREATE TRIGGER TR_ColaboradorFeriasGozo_Versao_I AFTER INSERT ON ColaboradorFeriasGozo
BEGIN
  UPDATE FeriasVersao SET Versao = Versao + 1
   WHERE EmpresaID = (SELECT C.EmpresaID FROM ColaboradorFerias CF JOIN Colaborador C ON C.ColaboradorID = CF.ColaboradorID
                       WHERE CF.ColaboradorFeriasID = NEW.ColaboradorFeriasID);
END;
CREATE TRIGGER TR_ColaboradorFeriasGozo_Versao_U AFTER UPDATE ON ColaboradorFeriasGozo
BEGIN
  UPDATE FeriasVersao SET Versao = Versao + 1
   WHERE EmpresaID IN (SELECT C.EmpresaID FROM ColaboradorFerias CF JOIN Colaborador C ON C.ColaboradorID = CF.ColaboradorID
                        WHERE CF.ColaboradorFeriasID IN (OLD.ColaboradorFeriasID, NEW.ColaboradorFeriasID));
END;
CREATE TRIGGER TR_ColaboradorFeriasGozo_Versao_D AFTER DELETE ON ColaboradorFeriasGozo
BEGIN
  UPDATE FeriasVersao SET Versao = Versao + 1
   WHERE EmpresaID = (SELECT C.EmpresaID FROM ColaboradorFerias CF JOIN Colaborador C ON C.ColaboradorID = CF.ColaboradorID
                       WHERE CF.ColaboradorFeriasID = OLD.ColaboradorFeriasID);
END;
