-- Trainings: the record, its dates, its participants and its classes with their members.
-- A training with a validity (Validade > 0, in days, months or years) has participants
-- who renew it; one without is held in classes and can be concluded.
CREATE TABLE Treinamento (
  TreinamentoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Codigo VARCHAR(40),
  Titulo VARCHAR(300) NOT NULL,
  Descricao {{MEMO}},
  Local VARCHAR(300),
  -- The local clock at the first save, to the second: finds the new row again after saving.
  DataHora {{DATETIME}},
  Concluido {{BOOL}} DEFAULT 0 NOT NULL,
  TipoValidade CHAR(1) CHECK (TipoValidade IN ('D', 'M', 'A')),
  -- Null or 0: no validity.
  Validade INTEGER,
  EmpresaIDFilial INTEGER
);
CREATE INDEX IX_Treinamento_EmpresaID ON Treinamento (EmpresaID);

CREATE TABLE TreinamentoData (
  TreinamentoDataID {{KEY}},
  TreinamentoID INTEGER NOT NULL REFERENCES Treinamento (TreinamentoID),
  Data DATE NOT NULL,
  Inicio TIME,
  Termino TIME,
  -- Length of the day's break, written as a time of day.
  Intervalo TIME
);
CREATE INDEX IX_TreinamentoData_Data ON TreinamentoData (Data, TreinamentoID);
CREATE INDEX IX_TreinamentoData_Treinamento ON TreinamentoData (TreinamentoID, Data);

CREATE TABLE TreinamentoColaborador (
  TreinamentoColaboradorID {{KEY}},
  TreinamentoID INTEGER NOT NULL REFERENCES Treinamento (TreinamentoID),
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID)
);
CREATE INDEX IX_TreinamentoColaborador_Treinamento ON TreinamentoColaborador (TreinamentoID);
CREATE INDEX IX_TreinamentoColaborador_Colaborador ON TreinamentoColaborador (ColaboradorID);

CREATE TABLE TreinamentoTurma (
  TreinamentoTurmaID {{KEY}},
  TreinamentoID INTEGER NOT NULL REFERENCES Treinamento (TreinamentoID),
  Titulo VARCHAR(20) NOT NULL,
  -- From the server's clock.
  DataCadastro DATE,
  Concluido {{BOOL}} DEFAULT 0 NOT NULL,
  Obs {{MEMO}},
  DataConclusao {{DATETIME}}
);
CREATE INDEX IX_TreinamentoTurma_Treinamento ON TreinamentoTurma (TreinamentoID);

CREATE TABLE TreinamentoTurmaColaborador (
  TreinamentoTurmaColaboradorID {{KEY}},
  TreinamentoTurmaID INTEGER NOT NULL REFERENCES TreinamentoTurma (TreinamentoTurmaID) ON DELETE CASCADE,
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID)
);
CREATE INDEX IX_TreinamentoTurmaColaborador_Turma ON TreinamentoTurmaColaborador (TreinamentoTurmaID);
CREATE INDEX IX_TreinamentoTurmaColaborador_Colaborador ON TreinamentoTurmaColaborador (ColaboradorID);
