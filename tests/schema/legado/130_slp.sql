-- Instalment selection of the sales-planning program's MSV update: one row per instalment a
-- user selected. Rows are inserted without a column list, so the column order is binding.
CREATE TABLE AuxSLPPedMsv (
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    PEDIDO              CHAR(10)     NOT NULL,
    LINHA               CHAR(2)      NOT NULL,
    PARCELA             CHAR(2)      NOT NULL,
    MATRMOV             CHAR(15)     NOT NULL,
    DATAMOV             CHAR(8),
    PRIMARY KEY (EMPRESA, UNIDADE, PEDIDO, LINHA, PARCELA, MATRMOV)
);
