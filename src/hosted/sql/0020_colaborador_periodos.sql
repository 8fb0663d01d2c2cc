-- The employment periods of a person and their trial periods, which give every person's
-- status (an open period: hired; only closed periods: dismissed; none: a candidate), the
-- person's weekly working hours and work-card updates, and the indexes the employee
-- record's lists and lookups use.
--
-- Amounts are NUMERIC with 4 decimals, read and written through platform::Money (exact
-- decimal text in, shortest decimal form out). SQLite stores them as 8-byte floats
-- (numeric affinity), exact up to 15 significant digits; PostgreSQL stores them exactly.
CREATE TABLE ColaboradorAdmissaoRescisao (
  ColaboradorAdmissaoRescisaoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  Salario NUMERIC(19,4),
  -- Required by the admission dialog; rows without it (older data) give the person no status.
  DataAdmissao DATE,
  DataRescisao DATE,
  Observacao {{MEMO}},
  Tipo CHAR(1) NOT NULL CHECK (Tipo IN ('M', 'H')),
  DataInicioFerias DATE NOT NULL,
  ValorDemissao NUMERIC(19,4) DEFAULT 0 NOT NULL,
  TipoDemissao CHAR(1) CHECK (TipoDemissao IN ('S', 'J', 'P', 'A')),
  Ativo {{BOOL}},
  ValorPorFora NUMERIC(18,5),
  TemValeTransporte {{BOOL}},
  TemExperiencia {{BOOL}},
  DescontaVTFolha {{BOOL}},
  TempoExperiencia VARCHAR(100),
  TipoPagamento INTEGER CHECK (TipoPagamento IN (0, 1)),
  DataInicioFeriasOld DATE,
  UsuarioID INTEGER,
  DataHoraRegistro {{DATETIME}}
);
-- The company's periods by their state, holding the person: the status lists read the
-- people of a state from the index alone.
CREATE INDEX IX_ColaboradorAdmissaoRescisao_EmpresaID ON ColaboradorAdmissaoRescisao (EmpresaID, DataRescisao, DataAdmissao, ColaboradorID);
CREATE INDEX IX_ColaboradorAdmissaoRescisao_Colaborador ON ColaboradorAdmissaoRescisao (ColaboradorID, DataRescisao);

-- The first trial period of an employment period and its one permitted extension (the
-- admission dialog refuses a third). They go with their period when it is deleted.
CREATE TABLE ColaboradorAdmissaoRescisaoExp (
  CARExperienciaID {{KEY}},
  ColaboradorAdmissaoRescisaoID INTEGER NOT NULL
    REFERENCES ColaboradorAdmissaoRescisao (ColaboradorAdmissaoRescisaoID) ON DELETE CASCADE,
  DataInicio DATE NOT NULL,
  DataTermino DATE NOT NULL
);
CREATE INDEX IX_ColaboradorAdmissaoRescisaoExp_Periodo ON ColaboradorAdmissaoRescisaoExp (ColaboradorAdmissaoRescisaoID);

-- Hours to work on each weekday and the breaks; read by the time sheet.
CREATE TABLE ColaboradorHorario (
  ColaboradorHorarioID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Domingo TIME,
  Segunda TIME,
  Terca TIME,
  Quarta TIME,
  Quinta TIME,
  Sexta TIME,
  Sabado TIME,
  Almoco TIME,
  Cafe TIME,
  Obs {{MEMO}}
);
CREATE INDEX IX_ColaboradorHorario_EmpresaID ON ColaboradorHorario (EmpresaID);
CREATE INDEX IX_ColaboradorHorario_ColaboradorID ON ColaboradorHorario (ColaboradorID);

-- Updates of a person's work card, one row each (the list shows the latest).
CREATE TABLE ColaboradorCarteiraAtualizacao (
  ColaboradorCarteiraAtualizacaoID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  DataAtualizacao {{DATETIME}},
  Motivo {{MEMO}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID)
);
-- The latest update of each person of a company, read from the index alone.
CREATE INDEX IX_ColaboradorCarteiraAtualizacao_EmpresaID ON ColaboradorCarteiraAtualizacao (EmpresaID, ColaboradorID, DataAtualizacao);
CREATE INDEX IX_ColaboradorCarteiraAtualizacao_ColaboradorID ON ColaboradorCarteiraAtualizacao (ColaboradorID);

-- The person's foreign keys that lists and deletions look up.
CREATE INDEX IX_Colaborador_EmpresaIDFilial ON Colaborador (EmpresaIDFilial);
CREATE INDEX IX_Colaborador_TituloID ON Colaborador (TituloID);
CREATE INDEX IX_Colaborador_TituloPlanoCarreiraID ON Colaborador (TituloPlanoCarreiraID);
