-- The salary survey as the job structure editor reads it: the surveys (PesquisaSalario, the
-- Referente each participating company points to through Empresa.PesquisaSalarioID), the
-- companies of each survey group (PesquisaSalarioGrupoEmpresa) and the printed form of a
-- benefit (BeneficioAcento, Cabecalho, obs). Filled by the survey's web pages; the program
-- only reads them.
CREATE TABLE PesquisaSalario (
  PesquisaSalarioID {{KEY}},
  Referente VARCHAR(30)
);

CREATE TABLE PesquisaSalarioGrupoEmpresa (
  PesquisaSalarioGrupoEmpresaID {{KEY}},
  PesquisaSalarioGrupoID INTEGER NOT NULL,
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IX_PesquisaSalarioGrupoEmpresa_EmpresaID ON PesquisaSalarioGrupoEmpresa (EmpresaID);
CREATE INDEX IX_PesquisaSalarioGrupoEmpresa_Grupo ON PesquisaSalarioGrupoEmpresa (PesquisaSalarioGrupoID);

ALTER TABLE PesquisaSalarioBeneficio ADD COLUMN BeneficioAcento VARCHAR(150);
ALTER TABLE PesquisaSalarioBeneficio ADD COLUMN Cabecalho VARCHAR(150);
ALTER TABLE PesquisaSalarioBeneficio ADD COLUMN obs VARCHAR(500);
