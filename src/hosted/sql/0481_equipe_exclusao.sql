-- A team's memberships, job-title links and budget links go with the team: whoever deletes
-- an Equipe row (the team register, team building), the same statement deletes them and
-- detaches the budgets, so nobody counts as a member of a team that is gone. A later table
-- that names a team adds its rule here (a new migration replacing the function/trigger).

-- What earlier deletions left behind.
DELETE FROM EquipeMembro WHERE EquipeID NOT IN (SELECT EquipeID FROM Equipe);
DELETE FROM EquipeTitulo WHERE EquipeID NOT IN (SELECT EquipeID FROM Equipe);

-- @backend postgresql
CREATE FUNCTION kv_equipe_excluida() RETURNS trigger AS $$
BEGIN
  DELETE FROM EquipeMembro WHERE EquipeID = OLD.EquipeID;
  DELETE FROM EquipeTitulo WHERE EquipeID = OLD.EquipeID;
  UPDATE Budget SET EquipeID = NULL WHERE EquipeID = OLD.EquipeID;
  RETURN NULL;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;
CREATE TRIGGER TR_Equipe_Exclusao AFTER DELETE ON Equipe
  FOR EACH ROW EXECUTE FUNCTION kv_equipe_excluida();

-- @backend sqlite
CREATE TRIGGER TR_Equipe_Exclusao AFTER DELETE ON Equipe
BEGIN
  DELETE FROM EquipeMembro WHERE EquipeID = OLD.EquipeID;
  DELETE FROM EquipeTitulo WHERE EquipeID = OLD.EquipeID;
  UPDATE Budget SET EquipeID = NULL WHERE EquipeID = OLD.EquipeID;
END;
