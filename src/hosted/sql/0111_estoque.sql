-- Stock: the items a company holds (material, uniforms, tools, protective equipment) and
-- every entry and exit. The current stock of an item is never stored: it is the sum of its
-- entries minus the sum of its exits, over all movements.
CREATE TABLE EstoqueItem (
  EstoqueItemID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Titulo VARCHAR(150) NOT NULL,
  Obs {{MEMO}},
  EstoqueMinimo INTEGER NOT NULL CHECK (EstoqueMinimo > 0),
  -- Stored in upper case.
  Unidade VARCHAR(10) NOT NULL,
  EPI {{BOOL}} DEFAULT 0 NOT NULL,
  -- Both set exactly when EPI is: the equipment's code and its useful life in days
  -- (0 = no useful life).
  CodigoEPI VARCHAR(50),
  VidaEPI INTEGER CHECK (VidaEPI >= 0),
  -- A stock category of the company (Categoria of type 'E'); null = none.
  CategoriaID INTEGER,
  Patrimonio VARCHAR(25)
);
CREATE INDEX IX_EstoqueItem_EmpresaID ON EstoqueItem (EmpresaID);

-- Movements are inserted in batches and deleted by the stock form, never updated. They go
-- with their item.
CREATE TABLE EstoqueItemOperacao (
  EstoqueItemOperacaoID {{KEY}},
  EstoqueItemID INTEGER NOT NULL REFERENCES EstoqueItem (EstoqueItemID) ON DELETE CASCADE,
  -- E entry, S exit.
  Operacao CHAR(1) NOT NULL CHECK (Operacao IN ('E', 'S')),
  Qtd INTEGER NOT NULL CHECK (Qtd >= 1),
  -- For an exit, the employee who received the items (a delivery of protective equipment).
  ColaboradorID INTEGER REFERENCES Colaborador (ColaboradorID),
  UsuarioID INTEGER,
  -- The moment of recording, from the server's clock.
  DataHora {{DATETIME}} NOT NULL,
  Titulo VARCHAR(100),
  Obs {{MEMO}},
  -- Unit price of an entry; null for exits.
  ValorUnitario NUMERIC(19,4),
  -- The movement's date as typed.
  Data DATE
);
-- The balance of an item reads its movements from the index alone.
CREATE INDEX IX_EstoqueItemOperacao_Item ON EstoqueItemOperacao (EstoqueItemID, Operacao, Qtd);
CREATE INDEX IX_EstoqueItemOperacao_DataHora ON EstoqueItemOperacao (DataHora, EstoqueItemID);
CREATE INDEX IX_EstoqueItemOperacao_Colaborador ON EstoqueItemOperacao (ColaboradorID);
