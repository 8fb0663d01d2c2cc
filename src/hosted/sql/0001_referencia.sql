-- States, municipalities and banks: reference data shared by every company.
CREATE TABLE Estado (
  EstadoID {{KEY}},
  Estado VARCHAR(80),
  Sigla VARCHAR(2)
);

CREATE TABLE Cidade (
  CidadeID {{KEY}},
  EstadoID INTEGER NOT NULL REFERENCES Estado (EstadoID),
  Cidade VARCHAR(120),
  CidadeHTML VARCHAR(120)
);

CREATE INDEX IX_Cidade_EstadoID ON Cidade (EstadoID);

CREATE TABLE Banco (
  BancoID {{KEY}},
  Numero VARCHAR(5),
  Nome VARCHAR(250)
);

-- @load Estado estados.csv
-- @load Cidade cidades.csv
-- @load Banco bancos.csv
