-- Step 19: the status change of sales-order instalments. Its selection work table (one row per
-- instalment a user selected; rows are inserted without a column list, so the column order is
-- binding) and the observation lines of an order line, to which every status change adds one.

CREATE TABLE IF NOT EXISTS AuxSLPPedASt (
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    PEDIDO              CHAR(10)     NOT NULL,
    LINHA               CHAR(2)      NOT NULL,
    PARCELA             CHAR(2)      NOT NULL,
    MATRMOV             CHAR(15)     NOT NULL,
    DATAMOV             CHAR(8),
    PRIMARY KEY (EMPRESA, UNIDADE, PEDIDO, LINHA, PARCELA, MATRMOV)
);

CREATE TABLE IF NOT EXISTS VNDAPEOB (
    APEOB_EMPRESA       CHAR(2)      NOT NULL,
    APEOB_UNIDADE       CHAR(8)      NOT NULL,
    APEOB_PEDIDO        CHAR(10)     NOT NULL,
    APEOB_LINHA_PED     CHAR(2)      NOT NULL,
    APEOB_LINHA         CHAR(2)      NOT NULL,
    APEOB_DESCRICAO     CHAR(55),
    PRIMARY KEY (APEOB_EMPRESA, APEOB_UNIDADE, APEOB_PEDIDO, APEOB_LINHA_PED, APEOB_LINHA)
);
