-- Step 9: the open MSV deliveries per product revision, read by the analytic demand analyses
-- (menus 1.3.7 and 1.3.9) for their starting products: one row per open delivery (flags
-- neither 'F' nor 'E', ordered above delivered) with its open quantity, dated at its planned
-- date as VIEWMPSMOVPMV dates the demand.

DROP VIEW IF EXISTS VIEWMPSMSVREV;

CREATE VIEW VIEWMPSMSVREV AS
SELECT AMSET_EMPRESA                        AS EMPRESA,
       AMSET_UNIDADE                        AS UNIDADE,
       AMSET_APLICACAO                      AS APLICACAO,
       AMSET_PRODUTO                        AS PRODUTO,
       AMSET_REV                            AS REVISAO,
       AMSET_ENTREG_PREV                    AS ENTREGA,
       AMSET_QTD_ENC - AMSET_QTD_ENTREGUE   AS QTD_ENCOMENDADA
  FROM VNDAMSET
 WHERE AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND AMSET_QTD_ENC > AMSET_QTD_ENTREGUE;
