-- Step 11: the views of the stock position of items by family (menu 1.5.4.2) and of the
-- fulfilment of forecast sales (menu 1.5.5.2).
--   VIEWMPSESTOQUE   document lines of an item per company and unit (EMPRESA, UNIDADE,
--                    COD_ITEM, DOCUMENTO, QUANTIDADE), one row per source row; the reader sums
--                    them per item and company:
--                      'PED' open sales-order instalments (ordered - delivered - reserved),
--                            instalments neither closed nor cancelled
--                      'OE ' open shipping orders (neither closed nor cancelled)
--                      'NFR' outgoing invoices shipped through a packing list whose stock has
--                            not been moved yet (no stock transaction of the invoice line):
--                            the packing list's quantity of the lines that move stock
--                      'NFL' the same for invoice lines without a packing list: the line's
--                            quantity
--                      'EST' stock on hand in active locations not blocked
--                      'NRM' received and not yet accepted quantities of open purchase-order
--                            instalments
--                      'ESM' the safety stock of the item's stock parameters (one per unit)
--                      'CON' the average monthly consumption of the last twelve months: the
--                            stock transactions of outgoing invoices dated after the same day
--                            of last year and up to today, summed and divided by 12 (negative,
--                            as the transactions take stock out)
--                    Only positive open quantities count in 'PED', 'OE ', 'NFR', 'NFL', 'NRM'.
--   VIEWMPSEXPDREAL  shipments: the lines of outgoing invoices (type 'S', product lines, not
--                    cancelled) with the quantity negative, by company, unit, month of issue
--                    (ANOMES, "YYYYMM") and item; one row per invoice line, summed by the
--                    reader.

DROP VIEW IF EXISTS VIEWMPSESTOQUE;
DROP VIEW IF EXISTS VIEWMPSEXPDREAL;

CREATE VIEW VIEWMPSESTOQUE AS
    SELECT APEPC_EMPRESA AS EMPRESA, APEPC_UNIDADE AS UNIDADE, APEIT_COD_ITEM AS COD_ITEM,
           'PED' AS DOCUMENTO, APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE - APEPC_QTD_RESERVADA AS QUANTIDADE
      FROM VNDAPEIT, VNDAPEPC
     WHERE APEPC_EMPRESA = APEIT_EMPRESA AND APEPC_UNIDADE = APEIT_UNIDADE
       AND APEPC_PEDIDO = APEIT_PEDIDO AND APEPC_LINHA = APEIT_LINHA
       AND APEPC_STATUS NOT IN ('C', 'E')
       AND APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE - APEPC_QTD_RESERVADA > 0
    UNION ALL
    SELECT VNDAOEPC.EMPRESA, VNDAOEPC.UNIDADE, APEIT_COD_ITEM, 'OE ', QUANTIDADE_OE
      FROM VNDAOECD, VNDAOEPC, VNDAPEIT
     WHERE VNDAOEPC.EMPRESA = VNDAOECD.EMPRESA AND VNDAOEPC.UNIDADE = VNDAOECD.UNIDADE
       AND VNDAOEPC.NUMERO_OE = VNDAOECD.NUMERO_OE
       AND APEIT_EMPRESA = VNDAOEPC.EMPRESA AND APEIT_UNIDADE = VNDAOEPC.UNIDADE
       AND APEIT_PEDIDO = NUMERO_PEDIDO AND APEIT_LINHA = LINHA_PEDIDO
       AND STATUS_OE NOT IN ('C', 'F') AND QUANTIDADE_OE > 0
    UNION ALL
    SELECT ANFRL_EMPRESA, ANFRL_UNIDADE, ANFRL_COD_ITEM, 'NFR', ANFRL_QTD_ROMANEIO
      FROM VNDANFCD, VNDANFLN, VNDANFRL
     WHERE ANFCD_TIPO_NOTA = 'S' AND (ANFCD_FLAG_NOTA = ' ' OR ANFCD_FLAG_NOTA = 'I')
       AND ANFLN_EMPRESA = ANFCD_EMPRESA AND ANFLN_UNIDADE = ANFCD_UNIDADE
       AND ANFLN_TIPO_NOTA = ANFCD_TIPO_NOTA AND ANFLN_NUM_NOTA = ANFCD_NUM_NOTA
       AND ANFLN_TIPO_LINHA = 'P' AND ANFLN_USA_ROMANEI = 'R'
       AND ANFRL_EMPRESA = ANFLN_EMPRESA AND ANFRL_UNIDADE = ANFLN_UNIDADE
       AND ANFRL_TIPO_NOTA = ANFLN_TIPO_NOTA AND ANFRL_NUM_NOTA = ANFLN_NUM_NOTA
       AND ANFRL_LINHA_NOTA = ANFLN_LINHA_NOTA AND ANFRL_USA_ESTOQUE = 'S' AND ANFRL_QTD_ROMANEIO > 0
       AND NOT EXISTS (SELECT 1 FROM VNDANFTR
                        WHERE ANFTR_EMPRESA = ANFLN_EMPRESA AND ANFTR_UNIDADE = ANFLN_UNIDADE
                          AND ANFTR_TIPO_NOTA = ANFLN_TIPO_NOTA AND ANFTR_NUM_NOTA = ANFLN_NUM_NOTA
                          AND ANFTR_LINHA_NOTA = ANFLN_LINHA_NOTA)
    UNION ALL
    SELECT ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_PRODUTO, 'NFL', ANFLN_QTD_ENTR
      FROM VNDANFCD, VNDANFLN
     WHERE ANFCD_TIPO_NOTA = 'S' AND (ANFCD_FLAG_NOTA = ' ' OR ANFCD_FLAG_NOTA = 'I')
       AND ANFLN_EMPRESA = ANFCD_EMPRESA AND ANFLN_UNIDADE = ANFCD_UNIDADE
       AND ANFLN_TIPO_NOTA = ANFCD_TIPO_NOTA AND ANFLN_NUM_NOTA = ANFCD_NUM_NOTA
       AND ANFLN_TIPO_LINHA = 'P' AND ANFLN_USA_ROMANEI <> 'R' AND ANFLN_QTD_ENTR > 0
       AND NOT EXISTS (SELECT 1 FROM VNDANFTR
                        WHERE ANFTR_EMPRESA = ANFLN_EMPRESA AND ANFTR_UNIDADE = ANFLN_UNIDADE
                          AND ANFTR_TIPO_NOTA = ANFLN_TIPO_NOTA AND ANFTR_NUM_NOTA = ANFLN_NUM_NOTA
                          AND ANFTR_LINHA_NOTA = ANFLN_LINHA_NOTA)
    UNION ALL
    SELECT AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, 'EST', AESTQ_QTD_ESTOQUE
      FROM ADMAESTQ, GRLALOCA
     WHERE ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE
       AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO
       AND ALOCA_STATUS = 'A' AND ALOCA_BLOQUEADO = 'N'
    UNION ALL
    SELECT AOCPC_EMPRESA, AOCPC_UNIDADE, AOCIT_ITEM, 'NRM', AOCPC_QNT_REC - AOCPC_QNT_ACEITA
      FROM SUPAOCIT, SUPAOCPC
     WHERE AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
       AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
       AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_REC > AOCPC_QNT_ACEITA
    UNION ALL
    SELECT APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, 'ESM', APEST_ESTQ_MINIMO
      FROM ADMAPEST
    UNION ALL
    SELECT ANFTR_EMPRESA, ANFTR_UNIDADE, ANFTR_COD_ITEM, 'CON', SUM(ANFTR_QTD_ESTOQUE) / 12.0
      FROM VNDANFTR, QORHOJE
     WHERE ANFTR_TIPO_NOTA = 'S'
       AND ANFTR_DATA > (CAST(SUBSTR(HOJE, 1, 4) AS INTEGER) - 1) || SUBSTR(HOJE, 5, 4)
       AND ANFTR_DATA <= HOJE
     GROUP BY ANFTR_EMPRESA, ANFTR_UNIDADE, ANFTR_COD_ITEM;

CREATE VIEW VIEWMPSEXPDREAL AS
SELECT ANFLN_EMPRESA AS EMPRESA, ANFLN_UNIDADE AS UNIDADE, SUBSTR(ANFCD_DATA_EMISSAO, 1, 6) AS ANOMES,
       ANFLN_PRODUTO AS COD_ITEM, 0 - ANFLN_QTD_ENTR AS EXPD_REAL
  FROM VNDANFLN, VNDANFCD
 WHERE ANFCD_EMPRESA = ANFLN_EMPRESA AND ANFCD_UNIDADE = ANFLN_UNIDADE
   AND ANFCD_TIPO_NOTA = ANFLN_TIPO_NOTA AND ANFCD_NUM_NOTA = ANFLN_NUM_NOTA
   AND ANFLN_TIPO_NOTA = 'S' AND ANFLN_TIPO_LINHA = 'P'
   AND (ANFCD_FLAG_NOTA = ' ' OR ANFCD_FLAG_NOTA = 'I');
