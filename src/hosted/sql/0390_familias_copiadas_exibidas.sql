-- The families a company received from the templates at its first access were copied
-- without being shown, so the shared job-title lookup offered none of their titles and a
-- new company could record nobody. Those copies become shown; a family the company has
-- shown or hidden itself keeps its choice.
UPDATE Familia SET flag_Exibir = 1
WHERE EmpresaID IS NOT NULL AND flag_Exibir IS NULL
  AND FamiliaIDPai IN (SELECT FamiliaID FROM Familia WHERE EmpresaID IS NULL);
