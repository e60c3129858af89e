-- The sales forecast still to be firmed: one row per company, product and delivery period (a
-- production day). QTDAJUSTADA is what the firming turns into MSV deliveries; FIRME "N" to be
-- firmed, "S" firmed. The forecast belongs to the company (no unit column).
CREATE TABLE DEMANDAMPS (
    CODIGOEMP           CHAR(2)      NOT NULL,
    PRODUTO             CHAR(16)     NOT NULL,
    PERIODO             CHAR(8)      NOT NULL,
    QTDPREVISTA         NUMERIC(18,2),
    QTDAJUSTADA         NUMERIC(18,2),
    SALDOESTOQUE        NUMERIC(18,2),
    SALDOCOMPRAS        NUMERIC(18,2),
    SALDOPRODUCAO       NUMERIC(18,2),
    SALDOVENDAS         NUMERIC(18,2),
    DATAATUAL           CHAR(8),
    CODIGOMATRICULA     CHAR(15),
    FIRME               CHAR(1)      NOT NULL,
    PRIMARY KEY (CODIGOEMP, PRODUTO, PERIODO)
);

-- The firming's selection: the company's rows still to be firmed, by product and period.
CREATE INDEX DEMANDAMPS_FIRMAR ON DEMANDAMPS (CODIGOEMP, FIRME, PRODUTO, PERIODO);
