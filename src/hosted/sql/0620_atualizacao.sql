-- Builds published for the installation's updater (rows written outside the program) and
-- the failed hand-offs of a downloaded package.
--
-- Atualizacao: one row per published build of a module ('T' this program, 'R' the
-- recruitment module); Atualizar 'true' while it is published. Sha256 is the digest of
-- the package published with the build (64 hexadecimal digits): the program hands a
-- downloaded package to the updater only when its digest is this one.
CREATE TABLE Atualizacao (
  AtualizacaoID {{KEY}},
  Arquivo VARCHAR(250),
  Atualizar VARCHAR(5),
  modulo VARCHAR(1),
  versao INTEGER,
  Sha256 VARCHAR(64)
);
CREATE INDEX IX_Atualizacao_Modulo ON Atualizacao (modulo, Atualizar, versao);

-- A package that arrived empty or with another digest: written when it is removed.
CREATE TABLE AtualizacaoErroLog (
  AtualizacaoErroLogID {{KEY}},
  Validado {{BOOL}} DEFAULT 0 NOT NULL,
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  UsuarioID INTEGER,
  Modulo VARCHAR(1),
  DataHora {{DATETIME}}
);
CREATE INDEX IX_AtualizacaoErroLog_EmpresaID ON AtualizacaoErroLog (EmpresaID, DataHora);
