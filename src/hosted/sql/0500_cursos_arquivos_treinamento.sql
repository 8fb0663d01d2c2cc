-- A person's courses and trainings, and the files attached to a training.
--
-- ColaboradorCursos: rows typed in the employee record (TreinamentoID null) and rows the
-- training form writes for its participants (TreinamentoID set): the course records of a
-- training with a validity carry the last renewal, from which the due date follows; a
-- concluded training without validity records its course load. One row per person and
-- training (the unique index), so saving or concluding again never duplicates one.
CREATE TABLE ColaboradorCursos (
  ColaboradorCursosID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  CategoriaID INTEGER REFERENCES Categoria (CategoriaID),
  -- Hours.
  CargaHoraria {{FLOAT}},
  AtualizadoEm {{DATETIME}},
  Obs {{MEMO}},
  Titulo VARCHAR(150),
  Situacao VARCHAR(50) CHECK (Situacao IN ('Parado', 'Em Andamento', 'Concluído')),
  TreinamentoID INTEGER REFERENCES Treinamento (TreinamentoID),
  DataRenovacao DATE,
  DataConclusao DATE
);
CREATE INDEX IX_ColaboradorCursos_Colaborador ON ColaboradorCursos (ColaboradorID);
CREATE INDEX IX_ColaboradorCursos_Categoria ON ColaboradorCursos (CategoriaID);
CREATE UNIQUE INDEX UX_ColaboradorCursos_Treinamento ON ColaboradorCursos (TreinamentoID, ColaboradorID);

-- One file attached to a training, its contents in the row.
CREATE TABLE Arquivos (
  ArquivosID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  TreinamentoID INTEGER NOT NULL REFERENCES Treinamento (TreinamentoID),
  Titulo VARCHAR(100) NOT NULL,
  -- The file's name without its folder.
  NomeArquivo VARCHAR(100) NOT NULL,
  Bytes BIGINT NOT NULL,
  Obs {{MEMO}},
  -- The local clock when it was added.
  DataHora {{DATETIME}},
  -- Who added it (as the other authors' columns, no key: deleting a user keeps his files).
  UsuarioID INTEGER,
  Arquivo {{BLOB}} NOT NULL
);
CREATE INDEX IX_Arquivos_EmpresaID ON Arquivos (EmpresaID, TreinamentoID);
CREATE INDEX IX_Arquivos_Treinamento ON Arquivos (TreinamentoID);
CREATE INDEX IX_Arquivos_Usuario ON Arquivos (UsuarioID);

-- A person takes part in a training once.
DELETE FROM TreinamentoColaborador WHERE TreinamentoColaboradorID NOT IN (
  SELECT MIN(TreinamentoColaboradorID) FROM TreinamentoColaborador GROUP BY TreinamentoID, ColaboradorID);
DROP INDEX IX_TreinamentoColaborador_Treinamento;
CREATE UNIQUE INDEX UX_TreinamentoColaborador ON TreinamentoColaborador (TreinamentoID, ColaboradorID);
