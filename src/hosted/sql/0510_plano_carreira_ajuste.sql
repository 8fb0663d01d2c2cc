-- Raises of career-plan pay ranges: one row per level per simulation. A row is pending
-- (Gerado false or null) until it is applied to its level and title; applied rows are the
-- history and are never changed again. Pays and the percentage are exact decimals.
CREATE TABLE PlanoCarreiraAjuste (
  PlanoCarreiraAjusteID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  TituloID INTEGER,
  TituloPlanoCarreiraID INTEGER,
  UsuarioID INTEGER,
  DataAjuste {{DATETIME}},
  Motivo VARCHAR(700),
  Percentual NUMERIC(18,5),
  SalarioInicioAnterior NUMERIC(18,5),
  SalarioFimAnterior NUMERIC(18,5),
  SalarioInicioAtualizado NUMERIC(18,5),
  SalarioFimAtualizado NUMERIC(18,5),
  Revisao INTEGER,
  Gerado {{BOOL}}
);
CREATE INDEX IX_PlanoCarreiraAjuste_Empresa ON PlanoCarreiraAjuste (EmpresaID, Gerado, DataAjuste);
