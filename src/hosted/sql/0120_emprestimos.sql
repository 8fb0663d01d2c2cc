-- Loans a company makes to its employees and their instalments. An instalment is paid when
-- DataPagamento is filled; a loan's amount is the sum of its instalments. The month
-- calendar places each instalment on its due date.
CREATE TABLE Emprestimo (
  EmprestimoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  Titulo VARCHAR(100),
  Obs {{MEMO}},
  DataCadastro {{DATETIME}},
  UltimaAlteracao {{DATETIME}},
  UsuarioIDAlteracao INTEGER
);
CREATE INDEX IX_Emprestimo_EmpresaID ON Emprestimo (EmpresaID, ColaboradorID);
CREATE INDEX IX_Emprestimo_Colaborador ON Emprestimo (ColaboradorID);

CREATE TABLE EmprestimoParcela (
  EmprestimoParcelaID {{KEY}},
  EmprestimoID INTEGER NOT NULL REFERENCES Emprestimo (EmprestimoID) ON DELETE CASCADE,
  Descricao VARCHAR(100),
  Valor NUMERIC(19,4),
  DataVencimento DATE,
  DataPagamento DATE,
  FormaPag VARCHAR(200),
  Obs VARCHAR(500)
);
CREATE INDEX IX_EmprestimoParcela_Emprestimo ON EmprestimoParcela (EmprestimoID);
CREATE INDEX IX_EmprestimoParcela_Vencimento ON EmprestimoParcela (DataVencimento, EmprestimoID);

-- The calendar's date lookups of the other kinds.
CREATE INDEX IX_ColaboradorAdmissaoRescisaoExp_Termino ON ColaboradorAdmissaoRescisaoExp (DataTermino);
CREATE INDEX IX_ColaboradorFeriasGozo_Inicio ON ColaboradorFeriasGozo (PeriodoGozoInicio);
CREATE INDEX IX_ColaboradorFeriasGozo_Retorno ON ColaboradorFeriasGozo (DataRetorno);
CREATE INDEX IX_ColaboradorDocumento_CNHValidade ON ColaboradorDocumento (CNHValidade);
