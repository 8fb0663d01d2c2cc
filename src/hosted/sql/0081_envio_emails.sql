-- The e-mails the program asks for and the mail jobs send: a queued e-mail of the company's
-- contact data, the scheduled notifications of a training with their recipients, the
-- company's reminder settings, and the sending state the jobs keep on each request row.
--
-- Sending state (Enviado on the request tables, AvisoEnviado on occurrences):
--   0 waiting, 1 sent, 2 claimed by a runner (Reservado says since when), 3 given up.
-- Tentativas counts failed sends, ProximaTentativa is the earliest next try, Erro the last
-- failure's reason.
CREATE TABLE EnviarEmail (
  EnviarEmailID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Para {{MEMO}} NOT NULL,
  CC {{MEMO}},
  CCO {{MEMO}},
  Enviado {{BOOL}} DEFAULT 0 NOT NULL,
  DataPedido {{DATETIME}},
  DataEnvio {{DATETIME}},
  Reservado {{DATETIME}},
  Tentativas INTEGER DEFAULT 0 NOT NULL,
  ProximaTentativa {{DATETIME}},
  Erro VARCHAR(500)
);
CREATE INDEX IX_EnviarEmail_Enviado ON EnviarEmail (Enviado, ProximaTentativa);
CREATE INDEX IX_EnviarEmail_EmpresaID ON EnviarEmail (EmpresaID);

-- TreinamentoID names a training of the training register, which comes with its own tables.
CREATE TABLE TreinamentoEmail (
  TreinamentoEmailID {{KEY}},
  TreinamentoID INTEGER NOT NULL,
  Data DATE NOT NULL,
  Hora TIME,
  CC {{MEMO}},
  CCO {{MEMO}},
  Assunto VARCHAR(200) NOT NULL,
  Mensagem {{MEMO}} NOT NULL,
  Descricao {{MEMO}},
  Enviado {{BOOL}} DEFAULT 0 NOT NULL,
  DataEnvio {{DATETIME}},
  Reservado {{DATETIME}},
  Tentativas INTEGER DEFAULT 0 NOT NULL,
  ProximaTentativa {{DATETIME}},
  Erro VARCHAR(500)
);
CREATE INDEX IX_TreinamentoEmail_Treinamento ON TreinamentoEmail (TreinamentoID);
CREATE INDEX IX_TreinamentoEmail_Enviado ON TreinamentoEmail (Enviado, Data);

-- The people who receive a notification; they go with it.
CREATE TABLE TreinamentoEmailColaborador (
  TreinamentoEmailColaborador {{KEY}},
  TreinamentoEmailID INTEGER NOT NULL REFERENCES TreinamentoEmail (TreinamentoEmailID) ON DELETE CASCADE,
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID)
);
CREATE UNIQUE INDEX UX_TreinamentoEmailColaborador ON TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID);
CREATE INDEX IX_TreinamentoEmailColaborador_Colaborador ON TreinamentoEmailColaborador (ColaboradorID);

-- Exactly one row per company (the unique key).
CREATE TABLE EmpresaNotificacaoConfig (
  EmpresaNotificacaoConfigID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Ferias {{BOOL}} DEFAULT 0,
  FeriasDiasAntes INTEGER DEFAULT 0,
  FeriasEmails {{MEMO}},
  CNH {{BOOL}} DEFAULT 0,
  CNHDiasAntes INTEGER DEFAULT 0,
  CNHEmails {{MEMO}},
  AniverCasa {{BOOL}} DEFAULT 0,
  AniverCasaDiasAntes INTEGER DEFAULT 0,
  AniverCasaEmails {{MEMO}},
  Aniver {{BOOL}},
  AniverDiasAntes INTEGER,
  AniverEmails {{MEMO}},
  Exp1 {{BOOL}} DEFAULT 0,
  Exp1De INTEGER DEFAULT 0,
  Exp1Ate INTEGER DEFAULT 45,
  Exp1Emails {{MEMO}},
  Exp2 {{BOOL}} DEFAULT 0,
  Exp2De INTEGER DEFAULT 46,
  Exp2Ate INTEGER DEFAULT 90,
  Exp2Emails {{MEMO}},
  Exp3 {{BOOL}} DEFAULT 0,
  Exp3De INTEGER DEFAULT 150,
  Exp3Ate INTEGER DEFAULT 195,
  Exp3Emails {{MEMO}}
);
CREATE UNIQUE INDEX UX_EmpresaNotificacaoConfig_EmpresaID ON EmpresaNotificacaoConfig (EmpresaID);

-- One row per reminder of the company settings sent (or being sent) for one person and
-- one occasion: inserting it claims the reminder, so two runners never send it twice.
CREATE TABLE NotificacaoEnviada (
  NotificacaoEnviadaID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Tipo VARCHAR(20) NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  DataReferencia DATE NOT NULL,
  Enviado {{BOOL}} DEFAULT 0 NOT NULL,
  DataEnvio {{DATETIME}},
  Reservado {{DATETIME}},
  Tentativas INTEGER DEFAULT 0 NOT NULL,
  ProximaTentativa {{DATETIME}},
  Erro VARCHAR(500)
);
CREATE UNIQUE INDEX UX_NotificacaoEnviada ON NotificacaoEnviada (EmpresaID, Tipo, ColaboradorID, DataReferencia);

ALTER TABLE ColaboradorOcorrencia ADD AvisoEnviado {{BOOL}} DEFAULT 0 NOT NULL;
ALTER TABLE ColaboradorOcorrencia ADD AvisoDataEnvio {{DATETIME}};
ALTER TABLE ColaboradorOcorrencia ADD AvisoReservado {{DATETIME}};
ALTER TABLE ColaboradorOcorrencia ADD AvisoTentativas INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE ColaboradorOcorrencia ADD AvisoProximaTentativa {{DATETIME}};
ALTER TABLE ColaboradorOcorrencia ADD AvisoErro VARCHAR(500);
CREATE INDEX IX_ColaboradorOcorrencia_Aviso ON ColaboradorOcorrencia (AviseMe, AvisoEnviado, DataAviso);

ALTER TABLE LoginAcessoLog ADD DataEnvio {{DATETIME}};
ALTER TABLE LoginAcessoLog ADD Reservado {{DATETIME}};
ALTER TABLE LoginAcessoLog ADD Tentativas INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE LoginAcessoLog ADD ProximaTentativa {{DATETIME}};
ALTER TABLE LoginAcessoLog ADD Erro VARCHAR(500);
