-- The example pay items were created for the company (null or 0: not yet).
ALTER TABLE Empresa ADD COLUMN FolhaPagamentoItemExemplo {{BOOL}};
