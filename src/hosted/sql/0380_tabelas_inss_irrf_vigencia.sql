-- The payroll's tax tables as the law had them month by month: an INSS table is in force
-- from DataInicio to DataTermino (a year could have two: January–February 2020 and
-- January–April 2023), and an IRRF table carries the monthly simplified discount (from May
-- 2023) and the monthly reduction of Lei nº 15.270/2025 (from January 2026). The acts are
-- named in src/hosted/data/README.md. An INSS row without dates stays in force for its
-- whole year Ano.
ALTER TABLE INSS ADD COLUMN DataInicio DATE;
ALTER TABLE INSS ADD COLUMN DataTermino DATE;
CREATE INDEX IX_INSS_Datas ON INSS (DataInicio, DataTermino);

ALTER TABLE IRRF ADD COLUMN DescontoSimplificado NUMERIC(19,4) DEFAULT 0 NOT NULL;
ALTER TABLE IRRF ADD COLUMN ReducaoAte NUMERIC(19,4) DEFAULT 0 NOT NULL;
ALTER TABLE IRRF ADD COLUMN ReducaoLimite NUMERIC(19,4) DEFAULT 0 NOT NULL;
ALTER TABLE IRRF ADD COLUMN ReducaoParcela NUMERIC(19,4) DEFAULT 0 NOT NULL;
-- A percent with 4 decimals (13,3145 for the law's 0,133145).
ALTER TABLE IRRF ADD COLUMN ReducaoPercentual NUMERIC(9,4) DEFAULT 0 NOT NULL;

-- The first tables shipped (one per year, without these columns) are replaced; keys of
-- the new rows start at 101, clear of rows added by hand after those.
DELETE FROM INSS WHERE Ano BETWEEN 2016 AND 2026 AND INSSID <= 40;
DELETE FROM IRRF WHERE IRPFID <= 20 AND DataInicio >= '2015-04-01' AND DataTermino <= '2026-12-31';

-- @load INSS inss.csv
-- @load IRRF irrf.csv
