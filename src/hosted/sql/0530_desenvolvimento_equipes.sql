-- Team development: packages (a goal of a group of employees with a target date), their
-- participants, indicators and numbered meetings, each meeting with its tasks and lessons.
-- Deleting a package or a meeting deletes its own rows first (the foreign keys refuse
-- otherwise); a package with meetings cannot be deleted.

-- The product balance a company's meetings are written off from. The desktop only reads
-- it; effecting, reversing and deleting a meeting change it in one transaction with the
-- meeting's flags (hosted/EncontrosDesenvolvimento.h).
CREATE TABLE EmpresaProdutoSaldo (
  EmpresaProdutoSaldoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Saldo INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IX_EmpresaProdutoSaldo_EmpresaID ON EmpresaProdutoSaldo (EmpresaID);

-- What an effected meeting wrote off, so that a reversal or a deletion gives back exactly
-- that, once.
ALTER TABLE EmpresaPlanoPedido ADD EmpresaProdutoSaldoID INTEGER;
ALTER TABLE EmpresaPlanoPedido ADD QtdProduto INTEGER;
CREATE INDEX IX_EmpresaPlanoPedido_Encontro ON EmpresaPlanoPedido (GestaoEncontroID, EncontroNum);

-- EmpresaProdutoSaldoID is -1 for a package without a balance, so it is no foreign key.
CREATE TABLE GestaoEncontro (
  GestaoEncontroID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  EmpresaProdutoSaldoID INTEGER,
  Titulo VARCHAR(100),
  Objetivo {{MEMO}},
  DataMeta DATE,
  EncontroFinalizado {{BOOL}} DEFAULT 0,
  AnalistaNexicoID INTEGER,
  UsuarioID INTEGER
);
CREATE INDEX IX_GestaoEncontro_EmpresaID ON GestaoEncontro (EmpresaID);
CREATE INDEX IX_GestaoEncontro_UsuarioID ON GestaoEncontro (UsuarioID);

-- EmpresaID: the package's company when the person was added; every read filters by it.
CREATE TABLE GestaoEncontroColaborador (
  GestaoEncontroColaboradorID {{KEY}},
  GestaoEncontroID INTEGER NOT NULL REFERENCES GestaoEncontro (GestaoEncontroID),
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IX_GestaoEncontroColaborador_Pacote ON GestaoEncontroColaborador (GestaoEncontroID, EmpresaID);
CREATE INDEX IX_GestaoEncontroColaborador_Colaborador ON GestaoEncontroColaborador (ColaboradorID);
CREATE INDEX IX_GestaoEncontroColaborador_EmpresaID ON GestaoEncontroColaborador (EmpresaID);

CREATE TABLE GestaoEncontroIndicador (
  GestaoEncontroIndicadorID {{KEY}},
  GestaoEncontroID INTEGER NOT NULL REFERENCES GestaoEncontro (GestaoEncontroID),
  Indicador VARCHAR(500),
  Feito {{BOOL}} DEFAULT 0
);
CREATE INDEX IX_GestaoEncontroIndicador_Pacote ON GestaoEncontroIndicador (GestaoEncontroID);

-- Meetings are numbered 1..n within their package; only meeting n may be deleted.
CREATE TABLE GestaoEncontroEncontro (
  GestaoEncontroEncontroID {{KEY}},
  GestaoEncontroID INTEGER NOT NULL REFERENCES GestaoEncontro (GestaoEncontroID),
  EncontroNum INTEGER NOT NULL,
  Data DATE,
  HoraInicio TIME,
  HoraFim TIME,
  Tema VARCHAR(100),
  Passos INTEGER DEFAULT 0,
  QtdProduto INTEGER DEFAULT 1,
  Detalhes {{MEMO}},
  Script {{MEMO}},
  Efetivado {{BOOL}} DEFAULT 0,
  Preparar {{BOOL}} DEFAULT 0
);
CREATE UNIQUE INDEX UX_GestaoEncontroEncontro_Num ON GestaoEncontroEncontro (GestaoEncontroID, EncontroNum);

CREATE TABLE GestaoEncontroEncontroTarefa (
  GestaoEncontroEncontroTarefaID {{KEY}},
  GestaoEncontroEncontroID INTEGER NOT NULL REFERENCES GestaoEncontroEncontro (GestaoEncontroEncontroID),
  Tarefa VARCHAR(500),
  Feita {{BOOL}} DEFAULT 0
);
CREATE INDEX IX_GestaoEncontroEncontroTarefa_Encontro ON GestaoEncontroEncontroTarefa (GestaoEncontroEncontroID);

CREATE TABLE GestaoEncontroEncontroLicao (
  GestaoEncontroEncontroLicaoID {{KEY}},
  GestaoEncontroEncontroID INTEGER NOT NULL REFERENCES GestaoEncontroEncontro (GestaoEncontroEncontroID),
  Licao VARCHAR(200)
);
CREATE INDEX IX_GestaoEncontroEncontroLicao_Encontro ON GestaoEncontroEncontroLicao (GestaoEncontroEncontroID);
