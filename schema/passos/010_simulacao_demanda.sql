-- Step 10: the demand simulation of the master plan (menu 1.3.8). DemanMSVSim holds, per
-- company, unit, item and month, the gross requirement of the open MSV exploded through the
-- structures, the available stock rolled forward month by month and the supply figures of
-- the item and month; the generation of menu 1.3.8 rebuilds it and the screen reads it.
-- VIEWMPSDEMDSIM gives the supply figures per item and month, one row per movement (the
-- readers sum them): RC open requisition instalments, OC open purchase-order instalments,
-- PROD_PREV open production orders, RESERVA_OP open allocations (negative), NRM received and
-- not yet accepted quantities; the same sources and dates as VIEWMPSESTQVIRT.

CREATE TABLE IF NOT EXISTS DemanMSVSim (
    CodigoEmp           CHAR(2)      NOT NULL,
    CodigoUnidade       CHAR(8)      NOT NULL,
    Produto             CHAR(16)     NOT NULL,
    Periodo             CHAR(6)      NOT NULL,
    QTD_BRUTA           NUMERIC(18,3),
    QTD_DISP            NUMERIC(18,3),
    QTD_ALOCADA         NUMERIC(18,3),
    QTD_RCCOMPRAS       NUMERIC(18,3),
    QTD_OCCOMPRAS       NUMERIC(18,3),
    QTD_RECEBIMENTO     NUMERIC(18,3),
    QTD_PRODUCAO        NUMERIC(18,3),
    PRIMARY KEY (CodigoEmp, CodigoUnidade, Produto, Periodo)
);

DROP VIEW IF EXISTS VIEWMPSDEMDSIM;

CREATE VIEW VIEWMPSDEMDSIM AS
SELECT EMPRESA, UNIDADE, COD_ITEM, SUBSTR(DATA, 1, 6) AS PERIODO, QTD AS RC, 0 AS OC, 0 AS PROD_PREV,
       0 AS RESERVA_OP, 0 AS NRM
  FROM VIEWMPSMOVRC
UNION ALL
SELECT EMPRESA, UNIDADE, COD_ITEM, SUBSTR(DATA, 1, 6), 0, QTD, 0, 0, 0 FROM VIEWMPSMOVOC
UNION ALL
SELECT EMPRESA, UNIDADE, COD_ITEM, SUBSTR(DATA, 1, 6), 0, 0, QTD, 0, 0 FROM VIEWMPSMOVOP
UNION ALL
SELECT EMPRESA, UNIDADE, COD_ITEM, SUBSTR(DATA, 1, 6), 0, 0, 0, QTD, 0 FROM VIEWMPSMOVALOC
UNION ALL
SELECT AOCPC_EMPRESA, AOCPC_UNIDADE, AOCIT_ITEM, SUBSTR(AOCPC_DATA_PREV, 1, 6), 0, 0, 0, 0,
       AOCPC_QNT_REC - AOCPC_QNT_ACEITA
  FROM SUPAOCIT, SUPAOCPC
 WHERE AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
   AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
   AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_REC > AOCPC_QNT_ACEITA;
