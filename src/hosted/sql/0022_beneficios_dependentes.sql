-- Benefits (types, benefits, month values of variable benefits, health-plan prices), the
-- benefits given to people, and people's dependants, which health plans and the payroll read.
--
-- Amounts and percentages are NUMERIC with 4 decimals, read and written as platform::Money;
-- null and 0 mean different things in the deduction columns, so they stay nullable.
CREATE TABLE BeneficioTipo (
  BeneficioTipoID {{KEY}},
  -- Null for the standard types shared by every company.
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID),
  Titulo VARCHAR(150) NOT NULL,
  Obs {{MEMO}}
);
CREATE INDEX IX_BeneficioTipo_EmpresaID ON BeneficioTipo (EmpresaID);

-- A benefit belongs to the company of its type.
CREATE TABLE Beneficio (
  BeneficioID {{KEY}},
  BeneficioTipoID INTEGER NOT NULL REFERENCES BeneficioTipo (BeneficioTipoID),
  Nome VARCHAR(150) NOT NULL,
  CustoEmpresa NUMERIC(19,4),
  Desconto NUMERIC(19,4),
  ValorDesconto NUMERIC(19,4),
  TipoValor VARCHAR(6) DEFAULT 'Mensal' CHECK (TipoValor IN ('Mensal', 'Diário')),
  AgregarSalario {{BOOL}},
  Obs {{MEMO}},
  VidasInicio INTEGER,
  VidasFim INTEGER
);
CREATE INDEX IX_Beneficio_Tipo ON Beneficio (BeneficioTipoID);

CREATE TABLE BeneficioVariavel (
  BeneficioVariavelID {{KEY}},
  BeneficioID INTEGER NOT NULL REFERENCES Beneficio (BeneficioID),
  Ano INTEGER NOT NULL,
  Mes INTEGER NOT NULL CHECK (Mes BETWEEN 1 AND 12),
  CustoEmpresa NUMERIC(19,4),
  Desconto NUMERIC(19,4),
  ValorDesconto NUMERIC(19,4)
);
CREATE INDEX IX_BeneficioVariavel_Beneficio ON BeneficioVariavel (BeneficioID, Ano, Mes);

CREATE TABLE PlanoSaude (
  PlanoSaudeID {{KEY}},
  BeneficioID INTEGER NOT NULL REFERENCES Beneficio (BeneficioID),
  Plano VARCHAR(10),
  Acomodacao VARCHAR(20),
  IdadeInicio INTEGER CHECK (IdadeInicio BETWEEN 0 AND 99),
  IdadeFim INTEGER CHECK (IdadeFim BETWEEN 0 AND 99),
  Valor NUMERIC(19,4)
);
CREATE INDEX IX_PlanoSaude_Beneficio ON PlanoSaude (BeneficioID);

CREATE TABLE ColaboradorDependente (
  ColaboradorDependenteID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  Nome VARCHAR(150),
  Parentesco VARCHAR(30),
  DataNascimento DATE,
  Sexo VARCHAR(20),
  TelefoneFixo VARCHAR(20),
  Celular VARCHAR(20),
  CPF VARCHAR(15),
  RG VARCHAR(100),
  DeclaracaoNascidosVivos VARCHAR(100),
  Filiacao INTEGER,
  flag_PagaPensao {{BOOL}},
  ValorPensao NUMERIC(19,4),
  PensaoFavorecido VARCHAR(300),
  PensaoBanco VARCHAR(100),
  PensaoAgencia VARCHAR(100),
  PensaoConta VARCHAR(100),
  PensaoFavorecidoCPF VARCHAR(100),
  Observacoes {{MEMO}},
  Altura {{FLOAT}},
  Peso {{FLOAT}}
);
CREATE INDEX IX_ColaboradorDependente_Colaborador ON ColaboradorDependente (ColaboradorID);

-- The row keeps its own copy of the money fields, copied from the benefit when given and
-- then editable per person.
CREATE TABLE ColaboradorBeneficio (
  ColaboradorBeneficioID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  BeneficioID INTEGER NOT NULL REFERENCES Beneficio (BeneficioID),
  CustoEmpresa NUMERIC(19,4),
  Desconto NUMERIC(19,4),
  ValorDesconto NUMERIC(19,4),
  TipoValor VARCHAR(6) DEFAULT 'Mensal' CHECK (TipoValor IN ('Mensal', 'Diário')),
  AgregarSalario {{BOOL}},
  Obs {{MEMO}},
  PlanoSaudeID INTEGER REFERENCES PlanoSaude (PlanoSaudeID),
  ColaboradorDependenteID INTEGER REFERENCES ColaboradorDependente (ColaboradorDependenteID),
  BeneficioVariavelID INTEGER REFERENCES BeneficioVariavel (BeneficioVariavelID)
);
CREATE INDEX IX_ColaboradorBeneficio_Colaborador ON ColaboradorBeneficio (ColaboradorID);
CREATE INDEX IX_ColaboradorBeneficio_Beneficio ON ColaboradorBeneficio (BeneficioID);
