-- Users and their logins, the access log of each company and user, the access requests
-- of companies that register themselves, the first logins waiting for the mailer, and
-- the access items of the forms.
CREATE TABLE Usuario (
  UsuarioID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  ColaboradorID INTEGER,
  GrupoAcessoID INTEGER REFERENCES GrupoAcesso (GrupoAcessoID),
  Nome VARCHAR(150),
  Email VARCHAR(150) NOT NULL,
  Senha VARCHAR(255),
  CriadoEm DATE,
  Ativo {{BOOL}},
  GrupoPermissaoID INTEGER,
  Diretor {{BOOL}}
);
CREATE INDEX IX_Usuario_EmpresaID ON Usuario (EmpresaID);
CREATE INDEX IX_Usuario_GrupoAcessoID ON Usuario (GrupoAcessoID);
-- The login is kept in lower case; the index also refuses the same address in another
-- letter case, whoever writes it.
CREATE UNIQUE INDEX UX_Usuario_Email ON Usuario (LOWER(Email));

CREATE TABLE LogAcesso (
  LogAcessoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  UsuarioID INTEGER NOT NULL REFERENCES Usuario (UsuarioID),
  VersaoAplicativo VARCHAR(50),
  VersaoUpdate INTEGER,
  ultimoAcesso {{DATETIME}}
);
CREATE UNIQUE INDEX UX_LogAcesso_EmpresaUsuario ON LogAcesso (EmpresaID, UsuarioID);
CREATE INDEX IX_LogAcesso_UsuarioID ON LogAcesso (UsuarioID);

CREATE TABLE EmpresaSolicitando (
  EmpresaSolicitandoID {{KEY}},
  CNPJ VARCHAR(30) NOT NULL,
  RazaoSocial VARCHAR(150),
  NomeFantasia VARCHAR(150),
  Email VARCHAR(100),
  NomeContato VARCHAR(100),
  Telefone VARCHAR(25),
  Telefone2 VARCHAR(25),
  CidadeID INTEGER REFERENCES Cidade (CidadeID),
  EstadoID INTEGER REFERENCES Estado (EstadoID),
  Obs {{MEMO}},
  Tipo VARCHAR(1),
  EmailEnviado {{BOOL}},
  Analisado {{BOOL}},
  DataSolicitacao {{DATETIME}},
  AfiliadoUMBRA {{BOOL}}
);
-- One request per CNPJ, even when two arrive at the same moment.
CREATE UNIQUE INDEX UX_EmpresaSolicitando_CNPJ ON EmpresaSolicitando (CNPJ);

-- First logins of self-registered companies; the mailer sends each one, sets Enviado
-- and blanks Senha.
CREATE TABLE LoginAcessoLog (
  LoginAcessoLogID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Login VARCHAR(150),
  Senha VARCHAR(10),
  Enviado {{BOOL}},
  TipoSistema VARCHAR(10)
);
CREATE INDEX IX_LoginAcessoLog_EmpresaID ON LoginAcessoLog (EmpresaID);
CREATE INDEX IX_LoginAcessoLog_Enviado ON LoginAcessoLog (Enviado);

-- @load Item item_formularios.csv
