-- Performance evaluations and satisfaction surveys: questionnaires (groups, questions),
-- reusable answer formats with their options, campaigns with their evaluatees and
-- evaluators, the evaluators' logins to the web questionnaire and the answers the web
-- questionnaire writes. Rows without EmpresaID (evaluations, formats) are shared templates
-- copied into a company, which keeps the source row's id in the ...IDPai columns.
--
-- Deleting an evaluation, a campaign, an evaluatee, an evaluator or a format removes that
-- row only (the screens decide what may go); removing a question group takes its questions.
CREATE TABLE Avaliacao (
  AvaliacaoID {{KEY}},
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID),
  Titulo VARCHAR(150) NOT NULL,
  Obs {{MEMO}},
  TextoIniciar {{MEMO}},
  TextoFinalizar {{MEMO}},
  DataHora {{DATETIME}},
  -- Set by the first campaign started, never reset.
  Iniciado {{BOOL}} DEFAULT 0 NOT NULL,
  DataIniciado DATE,
  Tipo CHAR(1) DEFAULT 'D' NOT NULL CHECK (Tipo IN ('D', 'S')),
  TituloPHP VARCHAR(300),
  TextoIniciarPHP {{MEMO}},
  TextoFinalizarPHP {{MEMO}},
  AutoAvaliar {{BOOL}} DEFAULT 1 NOT NULL,
  AvaliacaoIDPai INTEGER
);
CREATE INDEX IX_Avaliacao_EmpresaID ON Avaliacao (EmpresaID, Iniciado);

CREATE TABLE AvaliacaoQuestaoTitulo (
  AvaliacaoQuestaoTituloID {{KEY}},
  AvaliacaoID INTEGER NOT NULL REFERENCES Avaliacao (AvaliacaoID),
  Ordem INTEGER,
  Titulo {{MEMO}},
  TituloPHP {{MEMO}},
  AvaliacaoQuestaoTituloIDPai INTEGER
);
CREATE INDEX IX_AvaliacaoQuestaoTitulo_Avaliacao ON AvaliacaoQuestaoTitulo (AvaliacaoID, Ordem);

CREATE TABLE FormatoResposta (
  FormatoRespostaID {{KEY}},
  EmpresaID INTEGER REFERENCES Empresa (EmpresaID),
  Titulo VARCHAR(150) NOT NULL,
  Observacao {{MEMO}},
  DataHora {{DATETIME}},
  FormatoRespostaIDPai INTEGER
);
CREATE INDEX IX_FormatoResposta_EmpresaID ON FormatoResposta (EmpresaID);

CREATE TABLE FormatoRespostaResposta (
  FormatoRespostaRespostaID {{KEY}},
  FormatoRespostaID INTEGER NOT NULL REFERENCES FormatoResposta (FormatoRespostaID),
  -- The higher the rank, the higher the value of the answer.
  Ordem INTEGER CHECK (Ordem >= 0),
  Titulo VARCHAR(500) NOT NULL,
  TituloPHP VARCHAR(200),
  FormatoRespostaRespostaIDPai INTEGER
);
CREATE INDEX IX_FormatoRespostaResposta_Formato ON FormatoRespostaResposta (FormatoRespostaID, Ordem);

CREATE TABLE AvaliacaoQuestao (
  AvaliacaoQuestaoID {{KEY}},
  AvaliacaoQuestaoTituloID INTEGER NOT NULL
    REFERENCES AvaliacaoQuestaoTitulo (AvaliacaoQuestaoTituloID) ON DELETE CASCADE,
  Ordem INTEGER,
  Questao VARCHAR(300) NOT NULL,
  QuestaoPHP VARCHAR(500),
  -- U single choice, M multiple choice, S short text, L long text.
  TipoResposta CHAR(1) DEFAULT 'U' NOT NULL CHECK (TipoResposta IN ('U', 'M', 'S', 'L')),
  FormatoRespostaID INTEGER REFERENCES FormatoResposta (FormatoRespostaID),
  -- The minimum option the company expects; only with CalcularAceitacao.
  FormatoRespostaRespostaID INTEGER REFERENCES FormatoRespostaResposta (FormatoRespostaRespostaID),
  Obrigatorio {{BOOL}} DEFAULT 1 NOT NULL,
  PermitirJustificativa {{BOOL}} DEFAULT 0 NOT NULL,
  CalcularAceitacao {{BOOL}} DEFAULT 0 NOT NULL,
  AvaliacaoQuestaoIDPai INTEGER
);
CREATE INDEX IX_AvaliacaoQuestao_Titulo ON AvaliacaoQuestao (AvaliacaoQuestaoTituloID, Ordem);
CREATE INDEX IX_AvaliacaoQuestao_Formato ON AvaliacaoQuestao (FormatoRespostaID);

CREATE TABLE AvaliacaoCampanha (
  AvaliacaoCampanhaID {{KEY}},
  AvaliacaoID INTEGER NOT NULL REFERENCES Avaliacao (AvaliacaoID),
  Titulo VARCHAR(200) NOT NULL,
  Obs {{MEMO}},
  -- Local date on which the campaign was started.
  DataInicio DATE,
  Iniciada {{BOOL}} DEFAULT 0 NOT NULL
);
CREATE INDEX IX_AvaliacaoCampanha_Avaliacao ON AvaliacaoCampanha (AvaliacaoID, DataInicio);

CREATE TABLE AvaliacaoAvaliados (
  AvaliacaoAvaliadosID {{KEY}},
  AvaliacaoID INTEGER NOT NULL REFERENCES Avaliacao (AvaliacaoID),
  AvaliacaoCampanhaID INTEGER NOT NULL REFERENCES AvaliacaoCampanha (AvaliacaoCampanhaID),
  ColaboradorID INTEGER NOT NULL REFERENCES Colaborador (ColaboradorID)
);
CREATE INDEX IX_AvaliacaoAvaliados_Campanha ON AvaliacaoAvaliados (AvaliacaoCampanhaID);
CREATE INDEX IX_AvaliacaoAvaliados_Colaborador ON AvaliacaoAvaliados (ColaboradorID);

CREATE TABLE AvaliacaoAvaliadores (
  AvaliacaoAvaliadoresID {{KEY}},
  AvaliacaoID INTEGER NOT NULL REFERENCES Avaliacao (AvaliacaoID),
  AvaliacaoCampanhaID INTEGER NOT NULL REFERENCES AvaliacaoCampanha (AvaliacaoCampanhaID),
  -- Null for an external evaluator, who is given by name and e-mail.
  ColaboradorID INTEGER REFERENCES Colaborador (ColaboradorID),
  Nome VARCHAR(100),
  Email VARCHAR(100)
);
CREATE INDEX IX_AvaliacaoAvaliadores_Campanha ON AvaliacaoAvaliadores (AvaliacaoCampanhaID);
CREATE INDEX IX_AvaliacaoAvaliadores_Colaborador ON AvaliacaoAvaliadores (ColaboradorID);

CREATE TABLE AvaliacaoAvaliadoresLogin (
  AvaliacaoAvaliadoresLoginID {{KEY}},
  AvaliacaoAvaliadoresID INTEGER NOT NULL REFERENCES AvaliacaoAvaliadores (AvaliacaoAvaliadoresID),
  -- Null for a survey.
  AvaliacaoAvaliadosID INTEGER REFERENCES AvaliacaoAvaliados (AvaliacaoAvaliadosID),
  Login VARCHAR(15) NOT NULL,
  Senha VARCHAR(15) NOT NULL,
  -- 1 once the web questionnaire was submitted.
  Bloqueado {{BOOL}} DEFAULT 0 NOT NULL,
  DataRespondido {{DATETIME}},
  -- 0 e-mail requested, 1 sent by the mailer; null until first requested.
  Enviado {{BOOL}},
  Contador INTEGER DEFAULT 0 NOT NULL,
  IDUnico VARCHAR(120)
);
CREATE UNIQUE INDEX UX_AvaliacaoAvaliadoresLogin_Login ON AvaliacaoAvaliadoresLogin (Login, Senha);
CREATE INDEX IX_AvaliacaoAvaliadoresLogin_Avaliador ON AvaliacaoAvaliadoresLogin (AvaliacaoAvaliadoresID);
CREATE INDEX IX_AvaliacaoAvaliadoresLogin_Avaliado ON AvaliacaoAvaliadoresLogin (AvaliacaoAvaliadosID);

-- Written by the web questionnaire, only read by the program: one row per answer (each
-- chosen option of a multiple-choice question is a row).
CREATE TABLE AvaliacaoQuestaoResposta (
  AvaliacaoQuestaoRespostaID {{KEY}},
  AvaliacaoQuestaoID INTEGER NOT NULL REFERENCES AvaliacaoQuestao (AvaliacaoQuestaoID),
  AvaliacaoAvaliadoresLoginID INTEGER NOT NULL REFERENCES AvaliacaoAvaliadoresLogin (AvaliacaoAvaliadoresLoginID),
  FormatoRespostaRespostaID INTEGER REFERENCES FormatoRespostaResposta (FormatoRespostaRespostaID),
  TextoSimples VARCHAR(300),
  TextoLongo {{MEMO}}
);
CREATE INDEX IX_AvaliacaoQuestaoResposta_Questao ON AvaliacaoQuestaoResposta (AvaliacaoQuestaoID);
CREATE INDEX IX_AvaliacaoQuestaoResposta_Login ON AvaliacaoQuestaoResposta (AvaliacaoAvaliadoresLoginID);
CREATE INDEX IX_AvaliacaoQuestaoResposta_Opcao ON AvaliacaoQuestaoResposta (FormatoRespostaRespostaID);
