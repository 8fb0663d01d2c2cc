-- A function demands a knowledge item or skill once, and a specialist item once under it:
-- two desktops ticking the same item at the same moment cannot both attach it. Rows written
-- twice before this rule are merged into the oldest first, with what hangs under them (the
-- specialist attachments and the career-plan levels' choices), so the rule can hold.
UPDATE AreaAtividadeCHAEspecialista SET AreaAtividadeCHAGenericoID = (
  SELECT MIN(k.AreaAtividadeCHAGenericoID) FROM AreaAtividadeCHAGenerico k, AreaAtividadeCHAGenerico d
  WHERE d.AreaAtividadeCHAGenericoID = AreaAtividadeCHAEspecialista.AreaAtividadeCHAGenericoID
    AND k.AreaAtividadeID = d.AreaAtividadeID AND k.GenericoCHAID = d.GenericoCHAID)
WHERE AreaAtividadeCHAGenericoID IN (SELECT AreaAtividadeCHAGenericoID FROM AreaAtividadeCHAGenerico);

UPDATE TAAAACHAGenerico SET AreaAtividadeCHAGenericoID = (
  SELECT MIN(k.AreaAtividadeCHAGenericoID) FROM AreaAtividadeCHAGenerico k, AreaAtividadeCHAGenerico d
  WHERE d.AreaAtividadeCHAGenericoID = TAAAACHAGenerico.AreaAtividadeCHAGenericoID
    AND k.AreaAtividadeID = d.AreaAtividadeID AND k.GenericoCHAID = d.GenericoCHAID)
WHERE AreaAtividadeCHAGenericoID IN (SELECT AreaAtividadeCHAGenericoID FROM AreaAtividadeCHAGenerico);

DELETE FROM AreaAtividadeCHAGenerico WHERE EXISTS (
  SELECT 1 FROM AreaAtividadeCHAGenerico k
  WHERE k.AreaAtividadeID = AreaAtividadeCHAGenerico.AreaAtividadeID
    AND k.GenericoCHAID = AreaAtividadeCHAGenerico.GenericoCHAID
    AND k.AreaAtividadeCHAGenericoID < AreaAtividadeCHAGenerico.AreaAtividadeCHAGenericoID);

UPDATE TAAAACHAEspecialista SET AreaAtividadeCHAEspecialistaID = (
  SELECT MIN(k.AreaAtividadeCHAEspecialistaID) FROM AreaAtividadeCHAEspecialista k, AreaAtividadeCHAEspecialista d
  WHERE d.AreaAtividadeCHAEspecialistaID = TAAAACHAEspecialista.AreaAtividadeCHAEspecialistaID
    AND k.AreaAtividadeCHAGenericoID = d.AreaAtividadeCHAGenericoID AND k.EspecialistaCHAID = d.EspecialistaCHAID)
WHERE AreaAtividadeCHAEspecialistaID IN (SELECT AreaAtividadeCHAEspecialistaID FROM AreaAtividadeCHAEspecialista);

DELETE FROM AreaAtividadeCHAEspecialista WHERE EXISTS (
  SELECT 1 FROM AreaAtividadeCHAEspecialista k
  WHERE k.AreaAtividadeCHAGenericoID = AreaAtividadeCHAEspecialista.AreaAtividadeCHAGenericoID
    AND k.EspecialistaCHAID = AreaAtividadeCHAEspecialista.EspecialistaCHAID
    AND k.AreaAtividadeCHAEspecialistaID < AreaAtividadeCHAEspecialista.AreaAtividadeCHAEspecialistaID);

DROP INDEX IX_AreaAtividadeCHAGenerico_Funcao;
CREATE UNIQUE INDEX UX_AreaAtividadeCHAGenerico_Item ON AreaAtividadeCHAGenerico (AreaAtividadeID, GenericoCHAID);
DROP INDEX IX_AreaAtividadeCHAEspecialista_Generico;
CREATE UNIQUE INDEX UX_AreaAtividadeCHAEspecialista_Item
  ON AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID, EspecialistaCHAID);
-- Removing an attachment removes the levels' choices of it.
CREATE INDEX IX_TAAAACHAGenerico_Generico ON TAAAACHAGenerico (AreaAtividadeCHAGenericoID);
CREATE INDEX IX_TAAAACHAEspecialista_Especialista ON TAAAACHAEspecialista (AreaAtividadeCHAEspecialistaID);
