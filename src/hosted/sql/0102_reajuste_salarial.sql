-- Salary adjustments of people (collective and single) and the log of the collective ones.
-- Amounts and percentages are exact decimals with 4 places (platform::Money). Each row
-- carries its company, so that every list of adjustments is limited to the session's.
CREATE TABLE ColaboradorReajuste (
  ColaboradorReajusteID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  ColaboradorAdmissaoRescisaoID INTEGER NOT NULL REFERENCES ColaboradorAdmissaoRescisao (ColaboradorAdmissaoRescisaoID),
  SalarioAnterior NUMERIC(19,4),
  PorcentReajuste NUMERIC(19,4),
  TipoAnterior CHAR(1) CHECK (TipoAnterior IN ('M', 'H')),
  TipoPosterior CHAR(1) CHECK (TipoPosterior IN ('M', 'H')),
  SalarioPosterior NUMERIC(19,4),
  -- D Dissídio, M Meritismo, O Outros.
  Motivo CHAR(1) NOT NULL CHECK (Motivo IN ('D', 'M', 'O')),
  Obs {{MEMO}},
  DataReajuste DATE NOT NULL,
  TituloIDDe INTEGER,
  TituloIDPara INTEGER,
  TituloPlanoCarreiraIDDe INTEGER,
  TituloPlanoCarreiraIDPara INTEGER
);
CREATE INDEX IX_ColaboradorReajuste_Colaborador ON ColaboradorReajuste (EmpresaID, ColaboradorID, DataReajuste);
CREATE INDEX IX_ColaboradorReajuste_Periodo ON ColaboradorReajuste (ColaboradorAdmissaoRescisaoID);

CREATE TABLE ReajusteLog (
  ReajusteLogID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  UsuarioIDResp INTEGER,
  DataReajuste {{DATETIME}} NOT NULL,
  Porcentagem NUMERIC(19,4),
  TipoReajuste CHAR(1) NOT NULL CHECK (TipoReajuste IN ('D', 'M', 'O'))
);
CREATE INDEX IX_ReajusteLog_EmpresaID ON ReajusteLog (EmpresaID, TipoReajuste, DataReajuste);
