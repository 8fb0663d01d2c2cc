-- Protections of the data: CNPJs kept as their 14 digits, links only between rows of one
-- company (a user's access group, a job title's family), and a first password that is
-- forgotten as soon as the user sets one of their own.
UPDATE EmpresaSolicitando SET CNPJ = REPLACE(REPLACE(REPLACE(CNPJ, '.', ''), '/', ''), '-', '');
UPDATE Empresa SET CNPJ = REPLACE(REPLACE(REPLACE(CNPJ, '.', ''), '/', ''), '-', '') WHERE CNPJ IS NOT NULL;

-- @backend postgresql
-- A row with a company points only at a row of the same company (a row without company
-- is not checked). NOT VALID: enforced from now on without reading every older row.
ALTER TABLE GrupoAcesso ADD CONSTRAINT UQ_GrupoAcesso_Empresa UNIQUE (GrupoAcessoID, EmpresaID);
ALTER TABLE Usuario ADD CONSTRAINT FK_Usuario_GrupoAcesso_Empresa FOREIGN KEY (GrupoAcessoID, EmpresaID)
  REFERENCES GrupoAcesso (GrupoAcessoID, EmpresaID) NOT VALID;
ALTER TABLE Familia ADD CONSTRAINT UQ_Familia_Empresa UNIQUE (FamiliaID, EmpresaID);
ALTER TABLE Titulo ADD CONSTRAINT FK_Titulo_Familia_Empresa FOREIGN KEY (FamiliaID, EmpresaID)
  REFERENCES Familia (FamiliaID, EmpresaID) NOT VALID;

CREATE FUNCTION kv_esquece_senha_inicial() RETURNS trigger AS $$
BEGIN
  UPDATE LoginAcessoLog SET Senha = NULL
   WHERE EmpresaID = NEW.EmpresaID AND LOWER(Login) = LOWER(NEW.Email) AND Senha IS NOT NULL;
  RETURN NEW;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;
CREATE TRIGGER TR_Usuario_SenhaAlterada AFTER UPDATE OF Senha ON Usuario
  FOR EACH ROW WHEN (OLD.Senha IS DISTINCT FROM NEW.Senha) EXECUTE FUNCTION kv_esquece_senha_inicial();

-- @backend sqlite
-- The same rules as the composite keys of the servers, as triggers (SQLite cannot add
-- constraints to a table).
CREATE TRIGGER TR_Usuario_GrupoDaEmpresa_I BEFORE INSERT ON Usuario
WHEN NEW.GrupoAcessoID IS NOT NULL
 AND NOT EXISTS (SELECT 1 FROM GrupoAcesso g WHERE g.GrupoAcessoID = NEW.GrupoAcessoID AND g.EmpresaID = NEW.EmpresaID)
BEGIN
  SELECT RAISE(ABORT, 'kv_outra_empresa: Usuario.GrupoAcessoID');
END;
CREATE TRIGGER TR_Usuario_GrupoDaEmpresa_U BEFORE UPDATE OF GrupoAcessoID, EmpresaID ON Usuario
WHEN NEW.GrupoAcessoID IS NOT NULL
 AND NOT EXISTS (SELECT 1 FROM GrupoAcesso g WHERE g.GrupoAcessoID = NEW.GrupoAcessoID AND g.EmpresaID = NEW.EmpresaID)
BEGIN
  SELECT RAISE(ABORT, 'kv_outra_empresa: Usuario.GrupoAcessoID');
END;
CREATE TRIGGER TR_GrupoAcesso_EmpresaDosUsuarios BEFORE UPDATE OF EmpresaID ON GrupoAcesso
WHEN EXISTS (SELECT 1 FROM Usuario u WHERE u.GrupoAcessoID = OLD.GrupoAcessoID AND u.EmpresaID IS NOT NEW.EmpresaID)
BEGIN
  SELECT RAISE(ABORT, 'kv_outra_empresa: Usuario.GrupoAcessoID');
END;
CREATE TRIGGER TR_Titulo_FamiliaDaEmpresa_I BEFORE INSERT ON Titulo
WHEN NEW.EmpresaID IS NOT NULL AND NEW.FamiliaID IS NOT NULL
 AND NOT EXISTS (SELECT 1 FROM Familia f WHERE f.FamiliaID = NEW.FamiliaID AND f.EmpresaID = NEW.EmpresaID)
BEGIN
  SELECT RAISE(ABORT, 'kv_outra_empresa: Titulo.FamiliaID');
END;
CREATE TRIGGER TR_Titulo_FamiliaDaEmpresa_U BEFORE UPDATE OF FamiliaID, EmpresaID ON Titulo
WHEN NEW.EmpresaID IS NOT NULL AND NEW.FamiliaID IS NOT NULL
 AND NOT EXISTS (SELECT 1 FROM Familia f WHERE f.FamiliaID = NEW.FamiliaID AND f.EmpresaID = NEW.EmpresaID)
BEGIN
  SELECT RAISE(ABORT, 'kv_outra_empresa: Titulo.FamiliaID');
END;
CREATE TRIGGER TR_Familia_EmpresaDosTitulos BEFORE UPDATE OF EmpresaID ON Familia
WHEN EXISTS (SELECT 1 FROM Titulo t WHERE t.FamiliaID = OLD.FamiliaID AND t.EmpresaID IS NOT NULL
             AND t.EmpresaID IS NOT NEW.EmpresaID)
BEGIN
  SELECT RAISE(ABORT, 'kv_outra_empresa: Titulo.FamiliaID');
END;

CREATE TRIGGER TR_Usuario_SenhaAlterada AFTER UPDATE OF Senha ON Usuario
WHEN OLD.Senha IS NOT NEW.Senha
BEGIN
  UPDATE LoginAcessoLog SET Senha = NULL
   WHERE EmpresaID = NEW.EmpresaID AND LOWER(Login) = LOWER(NEW.Email) AND Senha IS NOT NULL;
END;
