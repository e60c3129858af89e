-- Step 39: a recalculation of the daily capacity rows that would write nothing is not run again
-- while nothing it reads has changed. CAPACIDADEVERSAO holds one number (its row ID 1, written
-- again when missing; on PostgreSQL a sequence, the row what the writers lock), raised by
-- triggers on every write of what the recalculation reads: the shift rows' machine, date and
-- shifts (CPRACTCT), the machines' work centre, subcentre and utilisation (CPRACCTR), the
-- calendar's productive days and hours (CPRACALE) and the capacity rows' keys and gross,
-- unproductive and capacity hours (CPRACCMO). CAPACIDADECALCULO keeps, per selection (company,
-- unit, period, work-centre range and subcentre), the number under which a recalculation of it
-- found every row right, and how many machine-days it went through; the rows of another number
-- are of no use and are taken away when a new one is kept.
CREATE TABLE IF NOT EXISTS CAPACIDADEVERSAO (
    ID                  INTEGER      NOT NULL PRIMARY KEY,
    VERSAO              INTEGER      NOT NULL
);
INSERT INTO CAPACIDADEVERSAO (ID, VERSAO) SELECT 1, 0 WHERE NOT EXISTS (SELECT 1 FROM CAPACIDADEVERSAO);
CREATE TABLE IF NOT EXISTS CAPACIDADECALCULO (
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    DATA_INI            CHAR(8)      NOT NULL,
    DATA_FIM            CHAR(8)      NOT NULL,
    CENTRO_INI          CHAR(15)     NOT NULL,
    CENTRO_FIM          CHAR(15)     NOT NULL,
    SUBCENTRO           CHAR(15)     NOT NULL,
    VERSAO              INTEGER      NOT NULL,
    MAQUINAS_DIA        INTEGER      NOT NULL,
    PRIMARY KEY (EMPRESA, UNIDADE, DATA_INI, DATA_FIM, CENTRO_INI, CENTRO_FIM, SUBCENTRO)
);
