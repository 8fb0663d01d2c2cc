-- Company anniversaries of a span of days: the open periods by the month-and-day key of their
-- admission, with the admission date and the person, so that the calendar's statement is
-- answered from the index (the narrower one left SQLite preferring a scan of every open period).
DROP INDEX IX_ColaboradorAdmissaoRescisao_MesDiaAdmissao;

-- @backend sqlite
CREATE INDEX IX_ColaboradorAdmissaoRescisao_MesDiaAdmissao ON ColaboradorAdmissaoRescisao
  (EmpresaID, CAST(strftime('%m%d', DataAdmissao) AS INTEGER), DataAdmissao, ColaboradorID) WHERE DataRescisao IS NULL;

-- @backend postgresql
CREATE INDEX IX_ColaboradorAdmissaoRescisao_MesDiaAdmissao ON ColaboradorAdmissaoRescisao
  (EmpresaID, CAST(EXTRACT(MONTH FROM DataAdmissao) * 100 + EXTRACT(DAY FROM DataAdmissao) AS INTEGER), DataAdmissao, ColaboradorID)
  WHERE DataRescisao IS NULL;
