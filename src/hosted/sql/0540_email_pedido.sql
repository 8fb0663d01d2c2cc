-- A queued e-mail of any text the program writes (a meeting's weekly tasks, files sent to
-- people): the desktop stores the whole message here, inside the transaction of the work
-- that asks for it, and the mail jobs send it with the installation's mail account, so
-- no desktop holds an SMTP account or password. Sending state as on EnviarEmail:
-- 0 waiting, 1 sent, 2 claimed by a runner (Reservado since when, Reserva its token),
-- 3 given up (Erro says why).
CREATE TABLE EmailPedido (
  EmailPedidoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  UsuarioID INTEGER,
  Para {{MEMO}},
  CC {{MEMO}},
  CCO {{MEMO}},
  Assunto VARCHAR(250) NOT NULL,
  CorpoHtml {{MEMO}},
  CorpoTexto {{MEMO}},
  DataPedido {{DATETIME}},
  Enviado {{BOOL}} DEFAULT 0 NOT NULL,
  DataEnvio {{DATETIME}},
  Reservado {{DATETIME}},
  Reserva VARCHAR(32),
  Tentativas INTEGER DEFAULT 0 NOT NULL,
  ProximaTentativa {{DATETIME}},
  Erro VARCHAR(500)
);
CREATE INDEX IX_EmailPedido_Enviado ON EmailPedido (Enviado, ProximaTentativa);
CREATE INDEX IX_EmailPedido_EmpresaID ON EmailPedido (EmpresaID);

-- The files that go with a queued e-mail, in their order; they go with it.
CREATE TABLE EmailPedidoAnexo (
  EmailPedidoAnexoID {{KEY}},
  EmailPedidoID INTEGER NOT NULL REFERENCES EmailPedido (EmailPedidoID) ON DELETE CASCADE,
  Ordem INTEGER NOT NULL,
  NomeArquivo VARCHAR(255) NOT NULL,
  TipoConteudo VARCHAR(100) NOT NULL,
  Arquivo {{BLOB}} NOT NULL
);
CREATE INDEX IX_EmailPedidoAnexo_Pedido ON EmailPedidoAnexo (EmailPedidoID, Ordem);
