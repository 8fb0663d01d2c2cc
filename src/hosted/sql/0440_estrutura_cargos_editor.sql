-- The job structure editor lists the teams in which a job title is exercised and the
-- titles a title reports to; the deletion of a title looks for the titles reporting to it.
CREATE INDEX IX_EquipeTitulo_Titulo ON EquipeTitulo (TituloID);
CREATE INDEX IX_TituloReporte_Reporte ON TituloReporte (TituloIDReporte);
