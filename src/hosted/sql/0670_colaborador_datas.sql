-- A person's record shows when it was created and last changed (`CriadoEm`, `AtualizadoEm`).
-- The database stamps them, whichever screen or import writes the row; a value the writer
-- gives itself (an offline copy brought back) is kept.

-- @backend postgresql
CREATE FUNCTION kv_colaborador_datas() RETURNS trigger AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.CriadoEm := COALESCE(NEW.CriadoEm, LOCALTIMESTAMP(0));
    NEW.AtualizadoEm := COALESCE(NEW.AtualizadoEm, NEW.CriadoEm);
  ELSIF NEW.AtualizadoEm IS NOT DISTINCT FROM OLD.AtualizadoEm THEN
    NEW.AtualizadoEm := LOCALTIMESTAMP(0);
  END IF;
  RETURN NEW;
END
$$ LANGUAGE plpgsql SET search_path FROM CURRENT;
CREATE TRIGGER TR_Colaborador_Datas BEFORE INSERT OR UPDATE ON Colaborador
  FOR EACH ROW EXECUTE FUNCTION kv_colaborador_datas();

-- @backend sqlite
CREATE TRIGGER TR_Colaborador_Datas_I AFTER INSERT ON Colaborador
  WHEN NEW.CriadoEm IS NULL OR NEW.AtualizadoEm IS NULL
BEGIN
  UPDATE Colaborador
     SET CriadoEm = COALESCE(CriadoEm, datetime('now','localtime')),
         AtualizadoEm = COALESCE(AtualizadoEm, CriadoEm, datetime('now','localtime'))
   WHERE ColaboradorID = NEW.ColaboradorID;
END;
CREATE TRIGGER TR_Colaborador_Datas_U AFTER UPDATE ON Colaborador
  WHEN NEW.AtualizadoEm IS OLD.AtualizadoEm
BEGIN
  UPDATE Colaborador SET AtualizadoEm = datetime('now','localtime') WHERE ColaboradorID = NEW.ColaboradorID;
END;
