-- Step 4: the purchasing side of an item's drill-down. The monthly requisition statistics and
-- the approvers' monthly approval totals that purchase requisitions move, the item cost
-- components those totals are valued with, the requests to change a purchase-order
-- instalment's contractual date, and the unit's default requisitioner.

CREATE TABLE IF NOT EXISTS SUPARCEC (
    ARCEC_EMPRESA       CHAR(2)      NOT NULL,
    ARCEC_UNIDADE       CHAR(8)      NOT NULL,
    ARCEC_ANO           CHAR(4)      NOT NULL,
    ARCEC_MES           CHAR(2)      NOT NULL,
    ARCEC_COMPRADOR     CHAR(10)     NOT NULL,
    ARCEC_REQUISITANTE  CHAR(10)     NOT NULL,
    ARCEC_COMMC_CODE    CHAR(10)     NOT NULL,
    ARCEC_APLICACAO     CHAR(15)     NOT NULL,
    ARCEC_EMITIDO       INTEGER,
    ARCEC_ATENDIDO      INTEGER,
    ARCEC_EFET_CANC     INTEGER,
    ARCEC_N_EFET_CANC   INTEGER,
    ARCEC_TMP_ABERTO    INTEGER,
    ARCEC_TMP_ATENDIDO  INTEGER,
    PRIMARY KEY (ARCEC_EMPRESA, ARCEC_UNIDADE, ARCEC_ANO, ARCEC_MES, ARCEC_COMPRADOR, ARCEC_REQUISITANTE,
                 ARCEC_COMMC_CODE, ARCEC_APLICACAO)
);

CREATE TABLE IF NOT EXISTS SUPALIAP (
    ALIAP_MATRICULA     CHAR(15)     NOT NULL,
    ALIAP_ANO           CHAR(4)      NOT NULL,
    ALIAP_MES           CHAR(2)      NOT NULL,
    ALIAP_APROV_RC_01   NUMERIC(18,2),
    ALIAP_APROV_RC_02   NUMERIC(18,2),
    ALIAP_APROV_RC_03   NUMERIC(18,2),
    PRIMARY KEY (ALIAP_MATRICULA, ALIAP_ANO, ALIAP_MES)
);

CREATE TABLE IF NOT EXISTS CSTACITM (
    ACITM_EMPRESA       CHAR(2)      NOT NULL,
    ACITM_UNIDADE       CHAR(8)      NOT NULL,
    ACITM_COD_ITEM      CHAR(16)     NOT NULL,
    ACITM_VALOR_MAP_01  NUMERIC(18,4),
    ACITM_VALOR_MOD_01  NUMERIC(18,4),
    ACITM_VALOR_CIF_01  NUMERIC(18,4),
    ACITM_VALOR_BEN_01  NUMERIC(18,4),
    ACITM_VALOR_CEP_01  NUMERIC(18,4),
    ACITM_VALOR_CEI_01  NUMERIC(18,4),
    ACITM_VALOR_CGQ_01  NUMERIC(18,4),
    ACITM_VALOR_DBD_01  NUMERIC(18,4),
    ACITM_VALOR_MAP_02  NUMERIC(18,4),
    ACITM_VALOR_MOD_02  NUMERIC(18,4),
    ACITM_VALOR_CIF_02  NUMERIC(18,4),
    ACITM_VALOR_BEN_02  NUMERIC(18,4),
    ACITM_VALOR_CEP_02  NUMERIC(18,4),
    ACITM_VALOR_CEI_02  NUMERIC(18,4),
    ACITM_VALOR_CGQ_02  NUMERIC(18,4),
    ACITM_VALOR_DBD_02  NUMERIC(18,4),
    ACITM_VALOR_MAP_03  NUMERIC(18,4),
    ACITM_VALOR_MOD_03  NUMERIC(18,4),
    ACITM_VALOR_CIF_03  NUMERIC(18,4),
    ACITM_VALOR_BEN_03  NUMERIC(18,4),
    ACITM_VALOR_CEP_03  NUMERIC(18,4),
    ACITM_VALOR_CEI_03  NUMERIC(18,4),
    ACITM_VALOR_CGQ_03  NUMERIC(18,4),
    ACITM_VALOR_DBD_03  NUMERIC(18,4),
    PRIMARY KEY (ACITM_EMPRESA, ACITM_UNIDADE, ACITM_COD_ITEM)
);

-- One request per instalment, contractual date it was made under and requested date; open
-- while DataConclusao is NULL (purchasing concludes it outside the suite).
CREATE TABLE IF NOT EXISTS RegAltOC (
    CodigoEmp           CHAR(2)      NOT NULL,
    CodigoUnidade       CHAR(8)      NOT NULL,
    TipoOC              CHAR(2)      NOT NULL,
    OC                  CHAR(10)     NOT NULL,
    Linha               CHAR(3)      NOT NULL,
    Parcela             CHAR(2)      NOT NULL,
    DataContAnt         CHAR(8)      NOT NULL,
    DataContAtu         CHAR(8)      NOT NULL,
    Planejador          CHAR(10),
    Comprador           CHAR(10),
    Observacao          VARCHAR(1000),
    DataSolicita        TIMESTAMP,
    MatriculaSol        CHAR(15),
    DataConclusao       TIMESTAMP,
    MatriculaCon        CHAR(15),
    DataRegistro        TIMESTAMP,
    MatriculaReg        CHAR(15),
    PRIMARY KEY (CodigoEmp, CodigoUnidade, TipoOC, OC, Linha, Parcela, DataContAnt, DataContAtu)
);

-- GRLAPPLN.REQUISITANTE CHAR(10) is added by the step's code (only where it is missing).
