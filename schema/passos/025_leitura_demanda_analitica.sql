-- Step 25: what the analytic demand (menus 1.3.7 and 1.3.9) and the order generation read
-- reached through their keys.
--
-- VIEWMPSVENDPREVLIN: the rows VIEWMPSVENDPREV sums, one per open sales-order instalment whose
-- status counts for forecast sales ('VNDPR' of PermStatusP), with its month (ANOMES) and open
-- quantity (VEND_PREV: ordered - delivered - reserved, above zero). A plain join led by the
-- order line, which holds the item, so that a condition on COD_ITEM reaches the instalments by
-- the item index; VIEWMPSVENDPREV groups and is computed whole on SQLite for any condition.
-- Summed per item and month it gives VIEWMPSVENDPREV's rows.
--
-- ENGAITCD_STATUS and ENGAITDT_PROCEDENCIA: an item's document status and its procedence in
-- a unit beside their keys, so that the structure reads, which look both up for every
-- component row, find them in the index without reading the table row.

DROP VIEW IF EXISTS VIEWMPSVENDPREVLIN;

CREATE VIEW VIEWMPSVENDPREVLIN AS
SELECT APEIT_EMPRESA                  AS EMPRESA,
       APEIT_UNIDADE                  AS UNIDADE,
       APEIT_COD_ITEM                 AS COD_ITEM,
       SUBSTR(APEPC_DATA_PREV, 1, 6)  AS ANOMES,
       APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE - APEPC_QTD_RESERVADA AS VEND_PREV
  FROM VNDAPEIT CROSS JOIN VNDAPEPC
 WHERE APEPC_EMPRESA = APEIT_EMPRESA
   AND APEPC_UNIDADE = APEIT_UNIDADE
   AND APEPC_PEDIDO  = APEIT_PEDIDO
   AND APEPC_LINHA   = APEIT_LINHA
   AND APEPC_STATUS NOT IN ('C', 'E')
   AND APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE - APEPC_QTD_RESERVADA > 0
   AND EXISTS (SELECT 1 FROM PermStatusP
                WHERE CODIGOEMP = APEPC_EMPRESA AND CODIGOUNIDADE = APEPC_UNIDADE
                  AND DOCUMENTO = 'PED' AND FUNCAO = 'VNDPR' AND STATUS = APEPC_STATUS);

CREATE INDEX IF NOT EXISTS ENGAITCD_STATUS ON ENGAITCD (AITCD_COD_ITEM, AITCD_STS_DOCUM);

CREATE INDEX IF NOT EXISTS ENGAITDT_PROCEDENCIA ON ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA);
