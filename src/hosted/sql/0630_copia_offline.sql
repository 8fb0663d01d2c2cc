-- Tables the offline copy of a company reads that no other part of the program writes yet.

-- The profile factors' texts (reference data filled outside the program). Made only when
-- missing: the profile-analysis files make the same table.
CREATE TABLE IF NOT EXISTS FatorPIF (
  FatorPIFID {{KEY}},
  Fator CHAR(2),
  NomeFator VARCHAR(30),
  Resumo {{MEMO}},
  Descritivo {{MEMO}},
  Risco {{MEMO}}
);
CREATE INDEX IF NOT EXISTS IX_FatorPIF_Fator ON FatorPIF (Fator);

-- The products a company buys (reference data filled outside the program).
CREATE TABLE Produto (
  ProdutoID {{KEY}},
  Nome VARCHAR(100),
  Ativo {{BOOL}},
  Tipo VARCHAR(1),
  TipoUso VARCHAR(1)
);

-- What a balance is of: the purchase it came from, its product, its kind and discount.
ALTER TABLE EmpresaProdutoSaldo ADD EmpresaPlanoID INTEGER;
ALTER TABLE EmpresaProdutoSaldo ADD ProdutoID INTEGER;
ALTER TABLE EmpresaProdutoSaldo ADD Tipo VARCHAR(1);
ALTER TABLE EmpresaProdutoSaldo ADD Desconto NUMERIC(9,4);

-- The projects module's contact kinds and clients (the module keeps its own copy offline).
CREATE TABLE prjContato (
  prjContatoID {{KEY}},
  Tipo VARCHAR(50)
);

CREATE TABLE prjCliente (
  prjClienteID {{KEY}},
  EstadoID INTEGER REFERENCES Estado (EstadoID),
  CidadeID INTEGER REFERENCES Cidade (CidadeID)
);
CREATE INDEX IX_prjCliente_EstadoID ON prjCliente (EstadoID);
CREATE INDEX IX_prjCliente_CidadeID ON prjCliente (CidadeID);
