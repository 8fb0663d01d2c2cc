-- Budgets of a company, each for a period and optionally for one of its teams. The team
-- register lists a team's budgets; the budget form keeps them (with their allotments,
-- operations and change log). Deleting a team detaches its budgets (EquipeID null).
CREATE TABLE IF NOT EXISTS Budget (
  BudgetID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Titulo VARCHAR(300),
  Obs {{MEMO}},
  DataInicio DATE,
  DataTermino DATE,
  EquipeID INTEGER,
  DataHora {{DATETIME}},
  UsuarioIDAlter INTEGER
);
CREATE INDEX IF NOT EXISTS IX_Budget_EmpresaID ON Budget (EmpresaID, EquipeID);
CREATE INDEX IF NOT EXISTS IX_Budget_EquipeID ON Budget (EquipeID);
