-- Views the programs read: people, families, companies and qualifications out of the generic
-- code tables, the lots of items, forecast sales, and the virtual stock of items.
-- Generic code tables (GRLATABS) of these views:
--   'CMPR' buyers and 'PLNJ' planners: code = the person's user code, short description =
--          short name; the e-mail is the user's (GRLAMATR).
--   'EMPR' companies: code = company (2), short description = short name.
--   'QUAL' operator qualifications: code = company (2) followed by the qualification (2),
--          description = its description.

CREATE VIEW VIEWDETMATR AS
SELECT ATABS_TABELA       AS TIPO,
       ATABS_CODIGO_ALFA  AS CODIGO,
       ATABS_DESC_ABREV   AS NOMEABREV,
       AMATR_EMAIL        AS EMAIL
  FROM GRLATABS
  LEFT JOIN GRLAMATR ON AMATR_MATRICULA = ATABS_CODIGO_ALFA
 WHERE ATABS_TABELA IN ('CMPR', 'PLNJ');

CREATE VIEW VIEWDETALHEFMAT AS
SELECT ACOMC_COD_COMC                 AS FAMILIA,
       ACOMC_DESCR_COMC               AS DESCFAMILIA,
       SUBSTR(ACOMC_DESCR_COMC, 1, 15) AS DESCABREVFAM
  FROM GRLACOMC;

CREATE VIEW VIEWDETALHEFVENDAS AS
SELECT AFAVE_CODIGO                   AS FAMILIA,
       AFAVE_DESCRICAO                AS DESCFAMILIA,
       SUBSTR(AFAVE_DESCRICAO, 1, 15) AS DESCABREVFAM
  FROM GRLAFAVE;

CREATE VIEW VIEWEMPRESAS AS
SELECT SUBSTR(ATABS_CODIGO_ALFA, 1, 2) AS EMPRESA,
       ATABS_DESC_ABREV                AS NOMEABREV
  FROM GRLATABS
 WHERE ATABS_TABELA = 'EMPR';

CREATE VIEW VIEWQUAL AS
SELECT SUBSTR(ATABS_CODIGO_ALFA, 1, 2) AS EMPRESA,
       SUBSTR(ATABS_CODIGO_ALFA, 3, 2) AS QUAL,
       ATABS_DESCRICAO                 AS DESCQUAL
  FROM GRLATABS
 WHERE ATABS_TABELA = 'QUAL';

-- Lots of items: the quality lots of manufactured items made with their production orders.
CREATE VIEW CGQVSELO AS
SELECT AMDLC_EMPRESA  AS EMPRESA,
       AMDLC_UNIDADE  AS UNIDADE,
       AMDLC_COD_ITEM AS CODIGO_ITEM,
       AMDLC_NS_MP    AS LOTE_ITEM,
       'F'            AS TIPO_LOTE_ITEM
  FROM CGQAMDLC;

-- Forecast sales per month: the open quantity of the sales-order instalments whose status
-- counts for forecast sales ('VNDPR' of PermStatusP), by the month of their expected date.
CREATE VIEW VIEWMPSVENDPREV AS
SELECT APEPC_EMPRESA                  AS EMPRESA,
       APEPC_UNIDADE                  AS UNIDADE,
       APEIT_COD_ITEM                 AS COD_ITEM,
       SUBSTR(APEPC_DATA_PREV, 1, 6)  AS ANOMES,
       SUM(APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE - APEPC_QTD_RESERVADA) AS VEND_PREV
  FROM VNDAPEPC, VNDAPEIT
 WHERE APEIT_EMPRESA = APEPC_EMPRESA
   AND APEIT_UNIDADE = APEPC_UNIDADE
   AND APEIT_PEDIDO  = APEPC_PEDIDO
   AND APEIT_LINHA   = APEPC_LINHA
   AND APEPC_STATUS NOT IN ('C', 'E')
   AND APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE - APEPC_QTD_RESERVADA > 0
   AND EXISTS (SELECT 1 FROM PermStatusP
                WHERE CODIGOEMP = APEPC_EMPRESA AND CODIGOUNIDADE = APEPC_UNIDADE
                  AND DOCUMENTO = 'PED' AND FUNCAO = 'VNDPR' AND STATUS = APEPC_STATUS)
 GROUP BY APEPC_EMPRESA, APEPC_UNIDADE, APEIT_COD_ITEM, SUBSTR(APEPC_DATA_PREV, 1, 6);

-- Virtual stock: the movements of an item per date, each with the sign it has in the balance.
--   DISPONIVEL   + stock on hand in active locations not blocked for the MRP, dated today
--   RECEBIMENTO  + received and not yet accepted quantities of open purchase-order
--                  instalments, at their expected date
--   COMPRAS      + open requisition instalments (requested - attended) at their need date, and
--                  open purchase-order instalments (ordered - received) at their expected date
--   PROD_PREV    + open production orders (to make - made) at their need date
--   RESERVA_OP   - open allocations of open production orders (required - issued) at the
--                  order's start date
--   VENDAS       - open sales-order instalments whose status counts for the virtual stock
--                  ('ESTQV' of PermStatusP) at their expected date, and open shipping orders
--                  at their issue date
-- Only positive open quantities count. No company column: every company of the database.
-- One row per movement (an item and date may have several): a plain union, so that a query
-- for one item reaches each source through its item index instead of computing the whole
-- view.
CREATE VIEW VIEWMPSESTQVIRT AS
    SELECT AESTQ_COD_ITEM AS COD_ITEM, HOJE AS DATA,
           AESTQ_QTD_ESTOQUE AS DISPONIVEL, 0 AS RECEBIMENTO, 0 AS COMPRAS, 0 AS PROD_PREV,
           0 AS RESERVA_OP, 0 AS VENDAS
      FROM ADMAESTQ, GRLALOCA, QORHOJE
     WHERE ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE
       AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO
       AND ALOCA_STATUS = 'A' AND ALOCA_BLOQUEIO_MRP = 'N'
    UNION ALL
    SELECT AOCIT_ITEM, AOCPC_DATA_PREV, 0, AOCPC_QNT_REC - AOCPC_QNT_ACEITA, 0, 0, 0, 0
      FROM SUPAOCIT, SUPAOCPC
     WHERE AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
       AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
       AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_REC > AOCPC_QNT_ACEITA
    UNION ALL
    SELECT ARCCD_COD_ITEM, ARCPC_DATA_NEC, 0, 0, ARCPC_QNT_REQ - ARCPC_QNT_ATENDIDA, 0, 0, 0
      FROM SUPARCCD, SUPARCPC
     WHERE ARCPC_EMPRESA = ARCCD_EMPRESA AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC
       AND ARCPC_QNT_REQ > ARCPC_QNT_ATENDIDA
    UNION ALL
    SELECT AOCIT_ITEM, AOCPC_DATA_PREV, 0, 0, AOCPC_QNT_ENC - AOCPC_QNT_REC, 0, 0, 0
      FROM SUPAOCIT, SUPAOCPC
     WHERE AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
       AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
       AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_ENC > AOCPC_QNT_REC
    UNION ALL
    SELECT AOPSF_COD_ITEM, AOPSF_DATA_NEC, 0, 0, 0, AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD, 0, 0
      FROM CPRAOPSF
     WHERE AOPSF_DATA_TER = '00000000' AND AOPSF_QTD_FABRICAR > AOPSF_QTD_FABRICAD
    UNION ALL
    SELECT AALOC_COD_ITEM, AOPSF_DATA_INI, 0, 0, 0, 0, AALOC_QTD_ATENDIDA - AALOC_QTD_REQ, 0
      FROM ADMAALOC, CPRAOPSF
     WHERE AOPSF_EMPRESA = AALOC_EMPRESA AND AOPSF_UNIDADE = AALOC_UNIDADE AND AOPSF_NUM_OP = AALOC_NUM_OP
       AND AOPSF_DATA_TER = '00000000' AND AALOC_QTD_REQ > AALOC_QTD_ATENDIDA
    UNION ALL
    SELECT APEIT_COD_ITEM, APEPC_DATA_PREV, 0, 0, 0, 0, 0,
           APEPC_QTD_ENTREGUE + APEPC_QTD_RESERVADA - APEPC_QTD_PEDIDA
      FROM VNDAPEPC, VNDAPEIT
     WHERE APEIT_EMPRESA = APEPC_EMPRESA AND APEIT_UNIDADE = APEPC_UNIDADE
       AND APEIT_PEDIDO = APEPC_PEDIDO AND APEIT_LINHA = APEPC_LINHA
       AND APEPC_STATUS NOT IN ('C', 'E')
       AND APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE - APEPC_QTD_RESERVADA > 0
       AND EXISTS (SELECT 1 FROM PermStatusP
                    WHERE CODIGOEMP = APEPC_EMPRESA AND CODIGOUNIDADE = APEPC_UNIDADE
                      AND DOCUMENTO = 'PED' AND FUNCAO = 'ESTQV' AND STATUS = APEPC_STATUS)
    UNION ALL
    SELECT APEIT_COD_ITEM, DATA_EMISSAO_OE, 0, 0, 0, 0, 0, 0 - QUANTIDADE_OE
      FROM VNDAOECD, VNDAOEPC, VNDAPEIT
     WHERE VNDAOEPC.EMPRESA = VNDAOECD.EMPRESA AND VNDAOEPC.UNIDADE = VNDAOECD.UNIDADE
       AND VNDAOEPC.NUMERO_OE = VNDAOECD.NUMERO_OE
       AND APEIT_EMPRESA = VNDAOEPC.EMPRESA AND APEIT_UNIDADE = VNDAOEPC.UNIDADE
       AND APEIT_PEDIDO = NUMERO_PEDIDO AND APEIT_LINHA = LINHA_PEDIDO
       AND STATUS_OE NOT IN ('C', 'F') AND QUANTIDADE_OE > 0;

-- The same movements summed per item and date, with the balance carried into each date: the
-- sum of the item's movements on earlier dates, null on the item's first date.
CREATE VIEW VIEWMPSESTQVITS AS
SELECT COD_ITEM, DATA,
       SUM(DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS)
           OVER (PARTITION BY COD_ITEM ORDER BY DATA ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING)
           AS SALDO_ANTERIOR,
       DISPONIVEL, RECEBIMENTO, COMPRAS, PROD_PREV, RESERVA_OP, VENDAS
  FROM (SELECT COD_ITEM, DATA,
               SUM(DISPONIVEL) AS DISPONIVEL, SUM(RECEBIMENTO) AS RECEBIMENTO, SUM(COMPRAS) AS COMPRAS,
               SUM(PROD_PREV) AS PROD_PREV, SUM(RESERVA_OP) AS RESERVA_OP, SUM(VENDAS) AS VENDAS
          FROM VIEWMPSESTQVIRT
         GROUP BY COD_ITEM, DATA) MOVIMENTOS;
