-- Occupational health: the company's exam types, the clinics that perform exams, the exams
-- each person took and the history of their renewals.
--
-- Expiry: an exam expires DiasValidade days after DataRealizado; a type with 0 days, or an
-- exam without DataRealizado, never expires.
CREATE TABLE MedicinaOcupacional (
  MedicinaOcupacionalID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  Titulo VARCHAR(100),
  Obs {{MEMO}},
  DiasValidade INTEGER DEFAULT 0 NOT NULL CHECK (DiasValidade >= 0),
  -- An exam of this type records the person's job title.
  MudaCargo {{BOOL}} DEFAULT 0 NOT NULL
);
CREATE INDEX IX_MedicinaOcupacional_EmpresaID ON MedicinaOcupacional (EmpresaID, DiasValidade);

CREATE TABLE Clinicas (
  ClinicasID {{KEY}},
  EmpresaID INTEGER NOT NULL REFERENCES Empresa (EmpresaID),
  RazaoSocial VARCHAR(100) NOT NULL,
  NomeFantasia VARCHAR(100) NOT NULL,
  CNPJ VARCHAR(15),
  WebSite VARCHAR(50),
  Email VARCHAR(100),
  -- Typed through the mask "(99) 99999-9999", kept with its characters.
  Telefone1 VARCHAR(15),
  Telefone2 VARCHAR(15),
  Endereco VARCHAR(100),
  Numero INTEGER,
  Complemento VARCHAR(100),
  Bairro VARCHAR(100),
  CEP VARCHAR(20),
  EstadoID INTEGER,
  CidadeID INTEGER
);
CREATE INDEX IX_Clinicas_EmpresaID ON Clinicas (EmpresaID);

CREATE TABLE MedicinaOcupacionalExam (
  MedicinaOcupacionalExamID {{KEY}},
  MedicinaOcupacionalID INTEGER NOT NULL REFERENCES MedicinaOcupacional (MedicinaOcupacionalID),
  ColaboradorID INTEGER REFERENCES Colaborador (ColaboradorID),
  ClinicasID INTEGER REFERENCES Clinicas (ClinicasID),
  CRM VARCHAR(15),
  -- A renewal moves it forward.
  DataRealizado DATE,
  NomeMedico VARCHAR(100),
  -- Kept only for admission and dismissal exams.
  TituloID INTEGER
);
CREATE INDEX IX_MedicinaOcupacionalExam_Tipo ON MedicinaOcupacionalExam (MedicinaOcupacionalID, DataRealizado);
CREATE INDEX IX_MedicinaOcupacionalExam_Colaborador ON MedicinaOcupacionalExam (ColaboradorID);
CREATE INDEX IX_MedicinaOcupacionalExam_Clinica ON MedicinaOcupacionalExam (ClinicasID);

-- One row per change of an exam's DataRealizado, with the values the exam had before it.
-- Written by the database (the triggers below), read and deleted by the program; the rows
-- go with their exam.
CREATE TABLE MedicinaOcupacionalExamLog (
  MedicinaOcupacionalExamLogID {{KEY}},
  MedicinaOcupacionalExamID INTEGER NOT NULL
    REFERENCES MedicinaOcupacionalExam (MedicinaOcupacionalExamID) ON DELETE CASCADE,
  DataNova DATE NOT NULL,
  DataAntiga DATE,
  CRM VARCHAR(15),
  NomeMedico VARCHAR(100),
  TituloID INTEGER
);
CREATE INDEX IX_MedicinaOcupacionalExamLog_Exame ON MedicinaOcupacionalExamLog (MedicinaOcupacionalExamID, DataNova);

-- @backend postgresql
CREATE FUNCTION kv_exame_renovado() RETURNS trigger AS $$
BEGIN
  IF NEW.DataRealizado IS NOT NULL AND NEW.DataRealizado IS DISTINCT FROM OLD.DataRealizado THEN
    INSERT INTO MedicinaOcupacionalExamLog (MedicinaOcupacionalExamID, DataNova, DataAntiga, CRM, NomeMedico, TituloID)
    VALUES (NEW.MedicinaOcupacionalExamID, NEW.DataRealizado, OLD.DataRealizado, OLD.CRM, OLD.NomeMedico, OLD.TituloID);
  END IF;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;
CREATE TRIGGER TR_MedicinaOcupacionalExam_Log AFTER UPDATE ON MedicinaOcupacionalExam
  FOR EACH ROW EXECUTE FUNCTION kv_exame_renovado();

-- @backend sqlite
CREATE TRIGGER TR_MedicinaOcupacionalExam_Log AFTER UPDATE OF DataRealizado ON MedicinaOcupacionalExam
  WHEN NEW.DataRealizado IS NOT NULL AND (OLD.DataRealizado IS NULL OR NEW.DataRealizado <> OLD.DataRealizado)
BEGIN
  INSERT INTO MedicinaOcupacionalExamLog (MedicinaOcupacionalExamID, DataNova, DataAntiga, CRM, NomeMedico, TituloID)
  VALUES (NEW.MedicinaOcupacionalExamID, NEW.DataRealizado, OLD.DataRealizado, OLD.CRM, OLD.NomeMedico, OLD.TituloID);
END;
