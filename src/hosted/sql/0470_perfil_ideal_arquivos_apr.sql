-- Texts of the profile factors ("+A" … "-R": sign and letter) that the ideal-profile
-- screens and the behavioural reports show; reference data filled outside the program,
-- none ships with it (see src/hosted/data/README.md).
CREATE TABLE FatorPIF (
  FatorPIFID {{KEY}},
  Fator CHAR(2),
  NomeFator VARCHAR(30),
  Resumo {{MEMO}},
  Descritivo {{MEMO}},
  Risco {{MEMO}}
);
CREATE INDEX IX_FatorPIF_Fator ON FatorPIF (Fator);

-- The report files published for a profile analysis (a web path on the profile-file
-- repository); only released ones (Liberado = 1) are shown to the customer. One file per
-- analysis and type.
CREATE TABLE HistoricoAprArquivo (
  HistoricoAprArquivoID {{KEY}},
  HistoricoAPRID INTEGER NOT NULL REFERENCES HistoricoAPR (HistoricoAPRID),
  Arquivo VARCHAR(120),
  Tipo VARCHAR(80),
  Liberado {{BOOL}}
);
CREATE UNIQUE INDEX UX_HistoricoAprArquivo_Tipo ON HistoricoAprArquivo (HistoricoAPRID, Tipo);

-- The two groups of the employee record's analyses page, each may be taken away.
-- @load Item item_analises_perfil.csv
