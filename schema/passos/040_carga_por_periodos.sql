-- Step 40: the MSV routing-demand reload ("Carga Demanda" of the master schedule) keeps every
-- period it compared, not one period per company and unit. CARGADEMANDAPERIODO holds, per table
-- (TABELA: 'DEMANDAMSV'), company and unit, the periods of planned dates whose open deliveries a
-- reload compared whole: there every delivery's rows are what the full reload writes, except
-- those of the keys (and items) the marks of DEMANDAMARCA name. A reload of any period compares
-- the part no row covers whole, the marked deliveries of the rest, and records its period; the
-- periods may overlap (a reload that finds them next to or over its own joins them into one).
-- The period step 38 recorded in CARGADEMANDA for the MSV table becomes the first such row.
CREATE TABLE IF NOT EXISTS CARGADEMANDAPERIODO (
    TABELA              CHAR(10)     NOT NULL,
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    DATA_INI            CHAR(8)      NOT NULL,
    DATA_FIM            CHAR(8)      NOT NULL
);
CREATE INDEX IF NOT EXISTS CARGADEMANDAPERIODO_TABELA ON CARGADEMANDAPERIODO (TABELA, EMPRESA, UNIDADE);
INSERT INTO CARGADEMANDAPERIODO (TABELA, EMPRESA, UNIDADE, DATA_INI, DATA_FIM)
SELECT TABELA, EMPRESA, UNIDADE, DATA_INI, DATA_FIM FROM CARGADEMANDA C
WHERE TABELA = 'DEMANDAMSV' AND DATA_INI <> ' ' AND DATA_FIM <> ' ' AND NOT EXISTS (
    SELECT 1 FROM CARGADEMANDAPERIODO P WHERE P.TABELA = C.TABELA AND P.EMPRESA = C.EMPRESA AND P.UNIDADE = C.UNIDADE);
