-- Product-use orders of a company (team-development meetings effected or requested). The
-- rows are written outside the program; the user form reads who effected or requested one,
-- since such a user may only be made inactive, never deleted.
CREATE TABLE EmpresaPlanoPedido (
  EmpresaPlanoPedidoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  GestaoEncontroID INTEGER,
  EncontroNum INTEGER,
  UsuarioIDSolicitado INTEGER,
  UsuarioIDEfetivado INTEGER
);
CREATE INDEX IX_EmpresaPlanoPedido_EmpresaID ON EmpresaPlanoPedido (EmpresaID);
CREATE INDEX IX_EmpresaPlanoPedido_Efetivado ON EmpresaPlanoPedido (UsuarioIDEfetivado);
CREATE INDEX IX_EmpresaPlanoPedido_Solicitado ON EmpresaPlanoPedido (UsuarioIDSolicitado);
-- The users who rejected a person, and who validated an ideal profile, are looked up
-- before a user is deleted.
CREATE INDEX IX_Colaborador_UsuarioID ON Colaborador (UsuarioID);
CREATE INDEX IX_AreaAtividadePerfilIdeal_Validado ON AreaAtividadePerfilIdeal (UsuarioIDValidado);
