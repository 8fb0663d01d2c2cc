-- The standard texts of the behavioural-treatment report (how to hand tasks, innovation and
-- follow-up by profile shape). Reference data filled outside the program, never written by
-- it; the report takes the row of the lowest key.
CREATE TABLE TratativaComportamental (
  TratativaComportamentalID {{KEY}},
  InovacaoAltoR {{MEMO}},
  InovacaoBaixoR {{MEMO}},
  PassarTarefaGeneralista {{MEMO}},
  PassarTarefaEspecialista {{MEMO}},
  ReferenciaPlanejador {{MEMO}},
  ReferenciaInovador {{MEMO}},
  FollowUpLivre {{MEMO}},
  FollowUpPreocupado {{MEMO}}
);
