-- The attitude keywords of the employee record's page "A - Atitude": one row per factor and
-- sign ("A+", "A-", "C+", … "R-"), a text per band of the factor's absolute value (0 to 10,
-- 11 to 20, 21 to 30, above 30). Reference data of the profile method, with no writer in the
-- program; no row ships (see data/README.md).
CREATE TABLE PalavraChavePerfil (
  PalavraChavePerfilID {{KEY}},
  Fator VARCHAR(250) NOT NULL,
  F_0_10 {{MEMO}},
  F_11_20 {{MEMO}},
  F_21_30 {{MEMO}},
  F_31_40 {{MEMO}}
);
CREATE UNIQUE INDEX UX_PalavraChavePerfil_Fator ON PalavraChavePerfil (Fator);
