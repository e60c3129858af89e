-- Step 38: the routing-demand reloads follow marks of what changed since the last reload.
-- CARGADEMANDA keeps, per routing-demand table (TABELA: 'DEMANDAMSV') and company and unit, the
-- period of the last differential reload (blank until the first one ran); DEMANDAMARCA holds a
-- row for each source row written since then: a delivery or a routing-demand row (its delivery
-- key: application, product, revision, contractual date) or a routing row (the item and revision,
-- the application and date NULL). The triggers write marks only for the tables, companies and
-- units CARGADEMANDA names, so a database whose reloads never ran keeps none. A reload of the
-- period recorded compares only the rows of the marked keys, takes the marks it saw away in its
-- own transaction and leaves those written after it began for the next one; a reload of another
-- period compares every row of it and records it.
CREATE TABLE IF NOT EXISTS CARGADEMANDA (
    TABELA              CHAR(10)     NOT NULL,
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    DATA_INI            CHAR(8)      NOT NULL,
    DATA_FIM            CHAR(8)      NOT NULL,
    PRIMARY KEY (TABELA, EMPRESA, UNIDADE)
);
CREATE TABLE IF NOT EXISTS DEMANDAMARCA (
    TABELA              CHAR(10)     NOT NULL,
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    APLICACAO           CHAR(15),
    PRODUTO             CHAR(16),
    REVISAO             CHAR(2),
    PERIODO             CHAR(8)
);
CREATE INDEX IF NOT EXISTS DEMANDAMARCA_TABELA ON DEMANDAMARCA (TABELA, EMPRESA, UNIDADE);
