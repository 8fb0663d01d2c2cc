-- Payroll: the payslips of people for a reference month with their lines, the company's
-- pay-item catalogue, and the INSS, IRRF and FGTS tables the payslip computation reads.
--
-- Amounts and rates are NUMERIC with 4 decimals, read and written as platform::Money;
-- rates are fractions of 1 (0.075 for 7.5 %). The tax tables are reference data shipped
-- with the program (src/hosted/data/README.md names the source of every year); a later
-- year is new rows in those files and a migration that loads them.

-- A payslip belongs to the company of its person; it has no company column of its own.
CREATE TABLE FolhaPagamento (
  FolhaPagamentoID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  Referencia DATE NOT NULL,
  TituloID INTEGER REFERENCES Titulo (TituloID),
  ColaboradorAdmissaoRescisaoID INTEGER REFERENCES ColaboradorAdmissaoRescisao (ColaboradorAdmissaoRescisaoID),
  SalarioBase NUMERIC(19,4) DEFAULT 0 NOT NULL,
  HashNum VARCHAR(20),
  TotalVencimento NUMERIC(19,4) DEFAULT 0 NOT NULL,
  TotalDesconto NUMERIC(19,4) DEFAULT 0 NOT NULL,
  SalarioLiquido NUMERIC(19,4) DEFAULT 0 NOT NULL,
  BaseFGTS NUMERIC(19,4) DEFAULT 0 NOT NULL,
  BaseINSS NUMERIC(19,4) DEFAULT 0 NOT NULL,
  FGTS NUMERIC(19,4) DEFAULT 0 NOT NULL,
  BaseIRRF NUMERIC(19,4) DEFAULT 0 NOT NULL,
  FaixaIRRF NUMERIC(9,4) DEFAULT 0 NOT NULL,
  Validado {{BOOL}} DEFAULT 0 NOT NULL,
  Demissao {{BOOL}} DEFAULT 0 NOT NULL,
  AvisoPrevio NUMERIC(19,4) DEFAULT 0 NOT NULL,
  MultaFGTS NUMERIC(19,4) DEFAULT 0 NOT NULL,
  FeriasProporcional NUMERIC(19,4) DEFAULT 0 NOT NULL,
  DecimoTerceiroProporcional NUMERIC(19,4) DEFAULT 0 NOT NULL,
  Multa NUMERIC(19,4) DEFAULT 0 NOT NULL,
  OutrosEncargos NUMERIC(19,4) DEFAULT 0 NOT NULL,
  Descricao {{MEMO}},
  UsuarioID INTEGER,
  DataHoraRegistro {{DATETIME}}
);
CREATE INDEX IX_FolhaPagamento_Colaborador ON FolhaPagamento (ColaboradorID, Referencia);
CREATE INDEX IX_FolhaPagamento_Referencia ON FolhaPagamento (Referencia, ColaboradorID);
CREATE INDEX IX_FolhaPagamento_Periodo ON FolhaPagamento (ColaboradorAdmissaoRescisaoID);

-- The catalogue: a company's own items, and standard items without a company that every
-- company lists.
CREATE TABLE FolhaPagamentoItem (
  FolhaPagamentoItemID {{KEY}},
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID),
  Padrao {{BOOL}} DEFAULT 0 NOT NULL,
  Codigo INTEGER NOT NULL,
  Descricao VARCHAR(100) NOT NULL,
  TipoValor CHAR(1) NOT NULL CHECK (TipoValor IN ('P', 'N')),
  TipoDesconto CHAR(1) NOT NULL CHECK (TipoDesconto IN ('A', 'D')),
  ValorReferencia NUMERIC(19,4) NOT NULL,
  Bonificacao {{BOOL}} DEFAULT 0 NOT NULL
);
CREATE INDEX IX_FolhaPagamentoItem_EmpresaID ON FolhaPagamentoItem (EmpresaID);

-- The lines go with their payslip. A line taken from the catalogue keeps its item, which
-- can then no longer be deleted. TipoLinha marks the lines the payroll itself wrote
-- ('S' salary, 'I' INSS, 'R' IRRF, 'B' benefit; empty for catalogue and free lines): line
-- codes are not unique, and only the INSS line written at creation is valued as INSS.
CREATE TABLE FolhaPagamentoDetalhe (
  FolhaPagamentoDetalheID {{KEY}},
  FolhaPagamentoID INTEGER NOT NULL REFERENCES FolhaPagamento (FolhaPagamentoID) ON DELETE CASCADE,
  FolhaPagamentoItemID INTEGER REFERENCES FolhaPagamentoItem (FolhaPagamentoItemID),
  Codigo INTEGER NOT NULL,
  Descricao VARCHAR(200) NOT NULL,
  ValorReferencia NUMERIC(19,4) DEFAULT 0 NOT NULL,
  Vencimento NUMERIC(19,4) DEFAULT 0 NOT NULL,
  Desconto NUMERIC(19,4) DEFAULT 0 NOT NULL,
  Porcentagem {{BOOL}} DEFAULT 0 NOT NULL,
  Desconta {{BOOL}} DEFAULT 0 NOT NULL,
  Bonificacao {{BOOL}} DEFAULT 0 NOT NULL,
  Agregar {{BOOL}} DEFAULT 0 NOT NULL,
  TipoLinha CHAR(1) CHECK (TipoLinha IN ('S', 'I', 'R', 'B'))
);
CREATE INDEX IX_FolhaPagamentoDetalhe_Folha ON FolhaPagamentoDetalhe (FolhaPagamentoID, Codigo);
CREATE INDEX IX_FolhaPagamentoDetalhe_Item ON FolhaPagamentoDetalhe (FolhaPagamentoItemID);

-- INSS brackets of a year, in key order; only ValorFinal decides the bracket.
CREATE TABLE INSS (
  INSSID {{KEY}},
  Ano INTEGER NOT NULL,
  ValorInicio NUMERIC(19,4) NOT NULL,
  ValorFinal NUMERIC(19,4) NOT NULL,
  Aliquota NUMERIC(9,4) NOT NULL
);
CREATE INDEX IX_INSS_Ano ON INSS (Ano);

-- IRRF brackets valid from DataInicio to DataTermino (both included).
CREATE TABLE IRRF (
  IRPFID {{KEY}},
  DataInicio DATE NOT NULL,
  DataTermino DATE NOT NULL,
  ValorInicio NUMERIC(19,4) NOT NULL,
  ValorFinal NUMERIC(19,4) NOT NULL,
  Aliquota NUMERIC(9,4) NOT NULL,
  DeduzirIR NUMERIC(19,4) DEFAULT 0 NOT NULL,
  DescontoDependente NUMERIC(19,4) DEFAULT 0 NOT NULL
);
CREATE INDEX IX_IRRF_Datas ON IRRF (DataInicio, DataTermino);

CREATE TABLE FGTS (
  FGTSID {{KEY}},
  Ano INTEGER NOT NULL UNIQUE,
  Aliquota NUMERIC(9,4) NOT NULL
);

-- The INSS and IRRF rows are loaded by 0380, which gives them their validity.
-- @load FGTS fgts.csv
