-- Master-plan versions: saved pictures of the open MSV deliveries, one row per delivery of a
-- version; a version is every row of one company, unit and version code.

CREATE TABLE VERSAOPMMPS (
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    APLICACAO           CHAR(15)     NOT NULL,
    PRODUTO             CHAR(16)     NOT NULL,
    REV                 CHAR(2)      NOT NULL,
    ENTRE_CONT          CHAR(8)      NOT NULL,
    PRIORIDADE          CHAR(1)      NOT NULL,
    QTD_ORIGINAL        NUMERIC(18,2),
    QTD_ENC             NUMERIC(18,2),
    QTD_ENTREGUE        NUMERIC(18,2),
    ENTREG_PREV         CHAR(8),
    CODIGOVERSAO        CHAR(10)     NOT NULL,
    DATAVERSAO          CHAR(8),
    HORAVERSAO          CHAR(4),
    DATAATUAL           CHAR(8),
    CODIGOMATRICULA     CHAR(15),
    PRIMARY KEY (EMPRESA, UNIDADE, CODIGOVERSAO, APLICACAO, PRODUTO, REV, ENTRE_CONT, PRIORIDADE)
);
