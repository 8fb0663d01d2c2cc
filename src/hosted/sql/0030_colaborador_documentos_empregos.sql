-- A person's documents (one row per person), previous jobs, and the indexes that let a
-- person be deleted with every row of his own.
CREATE TABLE ColaboradorDocumento (
  ColaboradorDocumentoID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  CPF VARCHAR(15),
  RGNumero VARCHAR(18),
  RGOrgaoExpedidor VARCHAR(80),
  RGEmissaoEstadoID INTEGER REFERENCES Estado (EstadoID),
  RGEmissao DATE,
  RGDocOrigem1 VARCHAR(100),
  RGDocOrigem2 VARCHAR(100),
  CTPSNumero VARCHAR(25),
  CTPSSerie VARCHAR(25),
  CTPSDigito VARCHAR(20),
  CTPSEstadoID INTEGER REFERENCES Estado (EstadoID),
  CTPSEmissao {{DATETIME}},
  CNHNumero VARCHAR(25),
  CNHCategoria VARCHAR(10),
  CNHValidade DATE,
  CNHEmissao DATE,
  PISTipo VARCHAR(30),
  PISnumero VARCHAR(25),
  PISDataCadastro DATE,
  PISBancoID INTEGER REFERENCES Banco (BancoID),
  TENumero VARCHAR(25),
  TEZonaEleitoral VARCHAR(10),
  TESecao VARCHAR(10),
  TEEstadoID INTEGER REFERENCES Estado (EstadoID),
  TECidadeID INTEGER REFERENCES Cidade (CidadeID),
  TEEmissao DATE,
  ReservistaRA VARCHAR(100),
  ReservistaMotivoDispensa VARCHAR(700),
  DocumentoMilitar VARCHAR(20),
  RNENumero VARCHAR(100),
  RNEOrgaoEmissor VARCHAR(20),
  RNEDataExpedicao {{DATETIME}},
  RNEValidade {{DATETIME}},
  PassaporteNumero VARCHAR(100),
  PassaporteOrgaoEmissor VARCHAR(20),
  PassaportePais VARCHAR(200),
  PassaporteEmissao {{DATETIME}},
  PassaporteValidade {{DATETIME}},
  CertidaoCivilTipo VARCHAR(50),
  CertidaoCivilNum VARCHAR(50),
  CertidaoCivilData DATE,
  CertidaoCivilLivro VARCHAR(20),
  CertidaoCivilFLS VARCHAR(20),
  CertidaoCivilCartorio VARCHAR(100),
  CertidaoCivilEstadoID INTEGER REFERENCES Estado (EstadoID),
  CertidaoCivilCidadeID INTEGER REFERENCES Cidade (CidadeID),
  -- The CI, PASEP or SUS number, and the cards the person carries.
  Numero VARCHAR(25),
  DataCadastro DATE,
  Tipo VARCHAR(10),
  BancoID INTEGER REFERENCES Banco (BancoID),
  CartaoPonto VARCHAR(50),
  CartaoAssistenciaMedica VARCHAR(50),
  CartaoValeTransporte VARCHAR(50),
  CartaoFarmacia VARCHAR(50),
  CartaoCondominio VARCHAR(50),
  CartaoValeRefeicao VARCHAR(50)
);
-- One row per person.
CREATE UNIQUE INDEX UX_ColaboradorDocumento_Colaborador ON ColaboradorDocumento (ColaboradorID);

CREATE TABLE ColaboradorEmprego (
  ColaboradorEmpregoID {{KEY}},
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID),
  RazaoSocial VARCHAR(700),
  CNPJ VARCHAR(100),
  MatriculaCadastro VARCHAR(100),
  Cargo VARCHAR(300),
  Admissao {{DATETIME}},
  Demissao {{DATETIME}},
  Experiencia VARCHAR(100),
  CargaHoraria VARCHAR(100),
  Intervalo VARCHAR(100)
);
CREATE INDEX IX_ColaboradorEmprego_Colaborador ON ColaboradorEmprego (ColaboradorID, Admissao);

-- Deleting a person looks these up by the person.
CREATE INDEX IX_ColaboradorBeneficio_ColaboradorDependente ON ColaboradorBeneficio (ColaboradorDependenteID);
CREATE INDEX IX_Equipe_Lider ON Equipe (ColaboradorID);
CREATE INDEX IX_Usuario_Colaborador ON Usuario (ColaboradorID);
