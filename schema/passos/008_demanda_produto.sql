-- Step 8: the projection of one product's balance under the demand of the master plan, read by
-- the product demand analysis (drill-down of menu 1.3.6).
--
-- VIEWMPSDEMDMOV: the movements of VIEWMPSDEMDVIRT (demand of the master plan, purchases,
-- planned production, reservations) and the stock on hand of VIEWMPSESTQVIRT (DISPONIVEL, in
-- active locations not blocked for the MRP, dated today), one row per movement. A plain union,
-- so that a condition on COD_ITEM reaches every source through its item index.
--
-- VIEWMPSDEMDVITS: the same movements summed per company, unit, item and date, with
-- SALDO_ANTERIOR the balance carried into the date (stock, purchases, production and
-- reservations less the demand of every earlier date of the item), null on the item's first
-- date. Written, like VIEWMPSESTQVITS, without GROUP BY and window functions, so that a
-- condition on COD_ITEM is not computed over every item: the dates of the item come from a
-- DISTINCT over the movements and each column is a correlated sum read only for the rows the
-- query keeps.

DROP VIEW IF EXISTS VIEWMPSDEMDVITS;
DROP VIEW IF EXISTS VIEWMPSDEMDMOV;

CREATE VIEW VIEWMPSDEMDMOV AS
    SELECT EMPRESA, UNIDADE, COD_ITEM, DATA, DEMANDAPMV, 0 AS DISPONIVEL, COMPRAS, PROD_PREV, RESERVA_OP
      FROM VIEWMPSDEMDVIRT
    UNION ALL
    SELECT AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, HOJE, 0, AESTQ_QTD_ESTOQUE, 0, 0, 0
      FROM ADMAESTQ, GRLALOCA, QORHOJE
     WHERE ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE
       AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO
       AND ALOCA_STATUS = 'A' AND ALOCA_BLOQUEIO_MRP = 'N';

CREATE VIEW VIEWMPSDEMDVITS AS
SELECT K.EMPRESA, K.UNIDADE, K.COD_ITEM, K.DATA,
       (SELECT SUM(M.DISPONIVEL + M.COMPRAS + M.PROD_PREV + M.RESERVA_OP - M.DEMANDAPMV) FROM VIEWMPSDEMDMOV M
         WHERE M.COD_ITEM = K.COD_ITEM AND M.EMPRESA = K.EMPRESA AND M.UNIDADE = K.UNIDADE AND M.DATA < K.DATA)
           AS SALDO_ANTERIOR,
       (SELECT SUM(M.DEMANDAPMV) FROM VIEWMPSDEMDMOV M
         WHERE M.COD_ITEM = K.COD_ITEM AND M.EMPRESA = K.EMPRESA AND M.UNIDADE = K.UNIDADE AND M.DATA = K.DATA)
           AS DEMANDAPMV,
       (SELECT SUM(M.DISPONIVEL) FROM VIEWMPSDEMDMOV M
         WHERE M.COD_ITEM = K.COD_ITEM AND M.EMPRESA = K.EMPRESA AND M.UNIDADE = K.UNIDADE AND M.DATA = K.DATA)
           AS DISPONIVEL,
       (SELECT SUM(M.COMPRAS) FROM VIEWMPSDEMDMOV M
         WHERE M.COD_ITEM = K.COD_ITEM AND M.EMPRESA = K.EMPRESA AND M.UNIDADE = K.UNIDADE AND M.DATA = K.DATA)
           AS COMPRAS,
       (SELECT SUM(M.PROD_PREV) FROM VIEWMPSDEMDMOV M
         WHERE M.COD_ITEM = K.COD_ITEM AND M.EMPRESA = K.EMPRESA AND M.UNIDADE = K.UNIDADE AND M.DATA = K.DATA)
           AS PROD_PREV,
       (SELECT SUM(M.RESERVA_OP) FROM VIEWMPSDEMDMOV M
         WHERE M.COD_ITEM = K.COD_ITEM AND M.EMPRESA = K.EMPRESA AND M.UNIDADE = K.UNIDADE AND M.DATA = K.DATA)
           AS RESERVA_OP
  FROM (SELECT DISTINCT EMPRESA, UNIDADE, COD_ITEM, DATA FROM VIEWMPSDEMDMOV) K;
