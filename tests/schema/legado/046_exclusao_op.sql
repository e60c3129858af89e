-- The rows a deleted production order takes with it that no screen of these programs writes
-- (kept by the surrounding system: dispatch, tool, analysis, status and stop rows of the order),
-- and the log of deleted orders.

CREATE TABLE CPRAOPDP (
    AOPDP_EMPRESA       CHAR(2)      NOT NULL,
    AOPDP_UNIDADE       CHAR(8)      NOT NULL,
    AOPDP_NUM_OP        CHAR(10)     NOT NULL,
    AOPDP_LINHA         CHAR(3)      NOT NULL,
    AOPDP_DESCRICAO     CHAR(80),
    PRIMARY KEY (AOPDP_EMPRESA, AOPDP_UNIDADE, AOPDP_NUM_OP, AOPDP_LINHA)
);

CREATE TABLE GATACHSO (
    CODIGO              CHAR(10)     NOT NULL PRIMARY KEY,
    NUMERO_OP           CHAR(10),
    DESCRICAO           CHAR(40)
);

CREATE INDEX GATACHSO_OP ON GATACHSO (NUMERO_OP);

CREATE TABLE CPRAOPAN (
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    NUMERO_OP           CHAR(10)     NOT NULL,
    LINHA               CHAR(3)      NOT NULL,
    TEXTO               CHAR(80),
    PRIMARY KEY (EMPRESA, UNIDADE, NUMERO_OP, LINHA)
);

CREATE TABLE CPRAOPST (
    AOPST_EMPRESA       CHAR(2)      NOT NULL,
    AOPST_UNIDADE       CHAR(8)      NOT NULL,
    AOPST_NUM_OP        CHAR(10)     NOT NULL,
    AOPST_SEQUENCIA     CHAR(3)      NOT NULL,
    AOPST_STATUS        CHAR(2),
    PRIMARY KEY (AOPST_EMPRESA, AOPST_UNIDADE, AOPST_NUM_OP, AOPST_SEQUENCIA)
);

CREATE TABLE CPRAOPDS (
    AOPDS_EMPRESA       CHAR(2)      NOT NULL,
    AOPDS_UNIDADE       CHAR(8)      NOT NULL,
    AOPDS_NUM_OP        CHAR(10)     NOT NULL,
    AOPDS_SEQUENCIA     CHAR(3)      NOT NULL,
    AOPDS_DESCRICAO     CHAR(80),
    PRIMARY KEY (AOPDS_EMPRESA, AOPDS_UNIDADE, AOPDS_NUM_OP, AOPDS_SEQUENCIA)
);

-- One row per deleted order (insert only, no key).
CREATE TABLE LOGEXCOPMPS (
    CODIGOEMP           CHAR(2)      NOT NULL,
    CODIGOUNIDADE       CHAR(8)      NOT NULL,
    OP                  CHAR(10)     NOT NULL,
    PRODUTO             CHAR(16),
    DATAATUAL           CHAR(8),
    CODIGOMATRICULA     CHAR(15)
);

-- The orders of a generation run (deletion of a whole run).
CREATE INDEX GERAOPMPS_ORIGEM ON GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, OPORIGEM);
