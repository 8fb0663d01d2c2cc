-- Companies, the job-structure keys every subsystem reads, profile analyses and ideal
-- profiles (filled from outside the program), and access control.
CREATE TABLE Empresa (
  EmpresaID {{KEY}},
  PesquisaSalarioID INTEGER,
  ExibirPesquisaSalario {{BOOL}},
  TipoPesquisaSalario VARCHAR(1),
  EstadoID INTEGER REFERENCES Estado (EstadoID),
  CidadeID INTEGER REFERENCES Cidade (CidadeID),
  RazaoSocial VARCHAR(150),
  NomeFantasia VARCHAR(150),
  CNPJ VARCHAR(30),
  Endereco VARCHAR(250),
  Bairro VARCHAR(150),
  CEP VARCHAR(15),
  Telefone VARCHAR(15),
  Email VARCHAR(120),
  WebSite VARCHAR(120),
  Logotipo {{BLOB}},
  CriadoEm DATE,
  AtualizadoEm {{DATETIME}},
  Numero VARCHAR(100),
  Contato VARCHAR(120),
  Observacao {{MEMO}},
  CPF VARCHAR(15),
  RG VARCHAR(15),
  Tipo CHAR(1),
  Missao {{MEMO}},
  Visao {{MEMO}},
  Valores {{MEMO}},
  Administradora {{BOOL}},
  EnviarAniversariantes {{BOOL}},
  EmpresaMatrizID INTEGER REFERENCES Empresa (EmpresaID),
  AnoFundacao INTEGER,
  NumFuncionario INTEGER,
  EmpresaIDPai INTEGER,
  Mercado VARCHAR(1),
  MercadoTipo VARCHAR(1),
  AfiliadoUmbra {{BOOL}},
  PrimeiroAcesso {{BOOL}},
  LimiteHorasExtraFalta TIME
);
CREATE INDEX IX_Empresa_EmpresaMatrizID ON Empresa (EmpresaMatrizID);
CREATE INDEX IX_Empresa_CNPJ ON Empresa (CNPJ);

CREATE TABLE EmpresaBanco (
  EmpresaBancoID {{KEY}},
  BancoID INTEGER REFERENCES Banco (BancoID),
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Agencia VARCHAR(10),
  ContaCorrente VARCHAR(15),
  Observacao {{MEMO}}
);
CREATE INDEX IX_EmpresaBanco_EmpresaID ON EmpresaBanco (EmpresaID);

CREATE TABLE Familia (
  FamiliaID {{KEY}},
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID),
  Codigo VARCHAR(6),
  Familia VARCHAR(120),
  Descricao {{MEMO}},
  Matriz {{BOOL}},
  UltimaAtualizacao {{DATETIME}},
  UltimaAtualizacaoCliente {{DATETIME}},
  FamiliaIDPai INTEGER,
  flag_Exibir {{BOOL}}
);
CREATE INDEX IX_Familia_EmpresaID ON Familia (EmpresaID);

CREATE TABLE Titulo (
  TituloID {{KEY}},
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID),
  FamiliaID INTEGER NOT NULL REFERENCES Familia (FamiliaID),
  Codigo VARCHAR(15),
  Titulo VARCHAR(120),
  Descricao {{MEMO}},
  Ocultar {{BOOL}}
);
CREATE INDEX IX_Titulo_EmpresaID ON Titulo (EmpresaID);
CREATE INDEX IX_Titulo_FamiliaID ON Titulo (FamiliaID);

CREATE TABLE HistoricoAPR (
  HistoricoAPRID {{KEY}},
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID),
  AnalistaNexicoID INTEGER,
  ColaboradorID INTEGER,
  PessoaFisicaID INTEGER,
  A VARCHAR(3),
  C VARCHAR(3),
  E VARCHAR(3),
  R VARCHAR(3),
  IF_A NUMERIC(5,1),
  IF_C NUMERIC(5,1),
  IF_E NUMERIC(5,1),
  IF_R NUMERIC(5,1),
  ECP INTEGER,
  ENS INTEGER,
  ED INTEGER,
  EDMAX INTEGER,
  EDMIN INTEGER,
  RealizadoEm {{DATETIME}},
  Observacao {{MEMO}},
  UsuarioID INTEGER,
  DataHora {{DATETIME}}
);
CREATE INDEX IX_HistoricoAPR_Colaborador ON HistoricoAPR (EmpresaID, ColaboradorID, RealizadoEm);

CREATE TABLE AreaAtividadePerfilIdeal (
  AreaAtividadePerfilIdealID {{KEY}},
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID),
  AAPIIDPai INTEGER,
  UltimaAtualizacao {{DATETIME}},
  FamiliaID INTEGER,
  AreaAtividadeID INTEGER,
  PermitirValidar {{BOOL}},
  ValidadoCliente {{BOOL}},
  UsuarioIDValidado INTEGER,
  ValidadoNaData {{DATETIME}},
  AprovadoCliente {{BOOL}},
  ObsAprovadoCliente {{MEMO}},
  Orientacao VARCHAR(120),
  Estilo VARCHAR(120),
  FollowUp VARCHAR(120),
  ObsParaCliente {{MEMO}},
  ObsParaAdmin {{MEMO}},
  AnalistaNexicoID INTEGER,
  APos INTEGER, ANeg INTEGER, CPos INTEGER, CNeg INTEGER,
  EPos INTEGER, ENeg INTEGER, RPos INTEGER, RNeg INTEGER,
  ATipoPos VARCHAR(50), ATipoNeg VARCHAR(50), CTipoPos VARCHAR(50), CTipoNeg VARCHAR(50),
  ETipoPos VARCHAR(50), ETipoNeg VARCHAR(50), RTipoPos VARCHAR(50), RTipoNeg VARCHAR(50)
);
CREATE INDEX IX_AreaAtividadePerfilIdeal_Area ON AreaAtividadePerfilIdeal (EmpresaID, AreaAtividadeID);

CREATE TABLE PerfilIdealCargo (
  PerfilIdealCargoID {{KEY}},
  AreaAtividadePerfilIdealID INTEGER NOT NULL REFERENCES AreaAtividadePerfilIdeal (AreaAtividadePerfilIdealID),
  Opcao INTEGER,
  A INTEGER,
  C INTEGER,
  E INTEGER,
  R INTEGER,
  Observacao {{MEMO}},
  RelatorioPerfil {{MEMO}},
  UltimaAtualizacao {{DATETIME}},
  PerfilIdealCargoIDPai INTEGER
);
CREATE INDEX IX_PerfilIdealCargo_Perfil ON PerfilIdealCargo (AreaAtividadePerfilIdealID);

CREATE TABLE Item (
  ItemID {{KEY}},
  Nome VARCHAR(50),
  Recurso VARCHAR(50),
  Descricao VARCHAR(100),
  Observacao {{MEMO}},
  FormularioPai VARCHAR(50),
  NomeFormPai VARCHAR(50),
  CampoLogico {{BOOL}},
  Tipo VARCHAR(50),
  TipoSys VARCHAR(1)
);

CREATE TABLE GrupoAcesso (
  GrupoAcessoID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Grupo VARCHAR(50),
  Descricao {{MEMO}}
);
CREATE INDEX IX_GrupoAcesso_EmpresaID ON GrupoAcesso (EmpresaID);

CREATE TABLE GrupoAcessoItem (
  GrupoAcessoItemID {{KEY}},
  GrupoAcessoID INTEGER NOT NULL REFERENCES GrupoAcesso (GrupoAcessoID),
  ItemID INTEGER NOT NULL REFERENCES Item (ItemID),
  NivelAcesso INTEGER
);
CREATE INDEX IX_GrupoAcessoItem_Grupo ON GrupoAcessoItem (GrupoAcessoID);
