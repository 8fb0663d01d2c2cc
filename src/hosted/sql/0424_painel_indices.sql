-- The admission anniversaries of a window of days (the dashboard's birthdays of the company
-- and its calendar) read the admission date and the person of each open period found by
-- the month-and-day key: with both in the index, the periods' rows themselves are never read.
DROP INDEX IX_ColaboradorAdmissaoRescisao_MesDiaAdmissao;

-- @backend sqlite
CREATE INDEX IX_ColaboradorAdmissaoRescisao_MesDiaAdmissao ON ColaboradorAdmissaoRescisao
  (EmpresaID, CAST(strftime('%m%d', DataAdmissao) AS INTEGER), DataAdmissao, ColaboradorID) WHERE DataRescisao IS NULL;

-- @backend postgresql
CREATE INDEX IX_ColaboradorAdmissaoRescisao_MesDiaAdmissao ON ColaboradorAdmissaoRescisao
  (EmpresaID, CAST(EXTRACT(MONTH FROM DataAdmissao) * 100 + EXTRACT(DAY FROM DataAdmissao) AS INTEGER), DataAdmissao, ColaboradorID)
  WHERE DataRescisao IS NULL;
