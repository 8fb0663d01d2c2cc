-- The company's own categories (courses and education, budget lines, stock items) and the
-- occurrences of its people: their types, the default-types marker of each company and the
-- occurrences themselves with their e-mail reminder.
CREATE TABLE Categoria (
  CategoriaID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Titulo VARCHAR(150) NOT NULL,
  Obs {{MEMO}},
  -- C courses and education, B budget, E stock.
  Tipo CHAR(1) NOT NULL CHECK (Tipo IN ('C', 'B', 'E')),
  -- The shared template row a copied category came from.
  CategoriaIDPai INTEGER
);
CREATE INDEX IX_Categoria_EmpresaID ON Categoria (EmpresaID, Tipo);

CREATE TABLE ColaboradorOcorrenciaTipo (
  ColaboradorOcorrenciaTipoID {{KEY}},
  Tipo VARCHAR(100) NOT NULL,
  -- A default type of the company: it cannot be renamed (it can be deleted).
  Padrao {{BOOL}} DEFAULT 0 NOT NULL,
  -- Null for an old type shared by every company.
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IX_ColaboradorOcorrenciaTipo_EmpresaID ON ColaboradorOcorrenciaTipo (EmpresaID);

-- One row per company once its default types were created and its occurrences moved off
-- the shared types.
CREATE TABLE ColaboradorOcorrenciaTipoControl (
  EmpresaID INTEGER NOT NULL PRIMARY KEY REFERENCES Empresa (EmpresaID),
  JaInserido {{BOOL}} DEFAULT 0 NOT NULL
);

-- The company of an occurrence is its person's. Deleting a type deletes its occurrences
-- first (the types form asks twice), so the type key is a plain reference.
CREATE TABLE ColaboradorOcorrencia (
  ColaboradorOcorrenciaID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  Ocorrencia VARCHAR(400) NOT NULL,
  ColaboradorOcorrenciaTipoID INTEGER NOT NULL REFERENCES ColaboradorOcorrenciaTipo (ColaboradorOcorrenciaTipoID),
  -- The responsible user: who recorded it (no key to Usuario: the user's table keeps its
  -- own life, and an occurrence outlives the account that recorded it).
  UsuarioID INTEGER,
  DataCadastro {{DATETIME}},
  DataOcorrencia DATE,
  DataFim DATE,
  Validado {{BOOL}} DEFAULT 0 NOT NULL,
  -- An e-mail reminder on DataAviso to the comma-separated addresses of EmailAviso.
  AviseMe {{BOOL}} DEFAULT 0 NOT NULL,
  DataAviso DATE,
  EmailAviso VARCHAR(300),
  Obs {{MEMO}}
);
CREATE INDEX IX_ColaboradorOcorrencia_Colaborador ON ColaboradorOcorrencia (ColaboradorID, DataOcorrencia);
CREATE INDEX IX_ColaboradorOcorrencia_Tipo ON ColaboradorOcorrencia (ColaboradorOcorrenciaTipoID);
CREATE INDEX IX_ColaboradorOcorrencia_Usuario ON ColaboradorOcorrencia (UsuarioID, DataAviso);
