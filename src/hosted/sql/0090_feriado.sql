-- The holidays of each company, year by year. A holiday is national ('N'), state ('E',
-- with its state) or municipal ('M', with its state and city); the kind stays empty
-- until the holiday is classified. Ano is the year of Data, kept by every writer.
CREATE TABLE Feriado (
  FeriadoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Feriado VARCHAR(200),
  Data DATE,
  Obs {{MEMO}},
  Ano INTEGER,
  Tipo VARCHAR(1) CHECK (Tipo IN ('N', 'E', 'M')),
  EstadoID INTEGER REFERENCES Estado (EstadoID),
  CidadeID INTEGER REFERENCES Cidade (CidadeID)
);
CREATE INDEX IX_Feriado_EmpresaID ON Feriado (EmpresaID, Ano, Data);
