-- The salary survey's answers that the benefits register counts: which companies finished
-- the survey (UsuarioPCWeb, md5config 1 at step 4) and the benefits each one offers
-- (PesquisaSalarioBeneficio, the name with HTML entities for accented letters). Written by
-- the survey's web pages; the program only reads them.
CREATE TABLE UsuarioPCWeb (
  UsuarioPCWebID {{KEY}},
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID),
  md5config INTEGER,
  Etapa INTEGER
);
CREATE INDEX IX_UsuarioPCWeb_EmpresaID ON UsuarioPCWeb (EmpresaID);

CREATE TABLE PesquisaSalarioBeneficio (
  PesquisaSalarioBeneficioID {{KEY}},
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID),
  Beneficio VARCHAR(150),
  Visible {{BOOL}}
);
CREATE INDEX IX_PesquisaSalarioBeneficio_EmpresaID ON PesquisaSalarioBeneficio (EmpresaID);
