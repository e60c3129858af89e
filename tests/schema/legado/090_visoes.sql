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

-- The movements of the master plan's supply and demand, one view per source: EMPRESA, UNIDADE,
-- COD_ITEM, DATA and QTD with the sign it has in the balance. The virtual stock, the demand view
-- and the demand analysis read them; their conditions are written here only. Each is a plain
-- join (no union, no grouping), so that a reader's condition on COD_ITEM, also a correlated
-- one, reaches the source through its item index; company and unit are the item table's, and
-- the item table comes first (CROSS JOIN keeps that order in SQLite: without table statistics
-- its planner would start from a date or key index and read every open order per item).
--   VIEWMPSMOVPMV   + demand: open quantity (ordered - delivered) of the open MSV deliveries
--                     (flags neither 'F' nor 'E') at their planned date; DATA_CONT their
--                     contractual date
--   VIEWMPSMOVRC    + open requisition instalments (requested - attended) at their need date
--   VIEWMPSMOVOC    + open purchase-order instalments (ordered - received) at their expected
--                     date
--   VIEWMPSMOVOP    + open production orders (to make - made) at their need date
--   VIEWMPSMOVALOC  - open allocations of open production orders (required - issued) at the
--                     order's start date
CREATE VIEW VIEWMPSMOVPMV AS
SELECT AMSET_EMPRESA AS EMPRESA, AMSET_UNIDADE AS UNIDADE, AMSET_PRODUTO AS COD_ITEM,
       AMSET_ENTREG_PREV AS DATA, AMSET_QTD_ENC - AMSET_QTD_ENTREGUE AS QTD, AMSET_ENTRE_CONT AS DATA_CONT
  FROM VNDAMSET
 WHERE AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND AMSET_QTD_ENC > AMSET_QTD_ENTREGUE;

CREATE VIEW VIEWMPSMOVRC AS
SELECT ARCCD_EMPRESA AS EMPRESA, ARCCD_UNIDADE AS UNIDADE, ARCCD_COD_ITEM AS COD_ITEM,
       ARCPC_DATA_NEC AS DATA, ARCPC_QNT_REQ - ARCPC_QNT_ATENDIDA AS QTD
  FROM SUPARCCD CROSS JOIN SUPARCPC
 WHERE ARCPC_EMPRESA = ARCCD_EMPRESA AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC
   AND ARCPC_QNT_REQ > ARCPC_QNT_ATENDIDA;

CREATE VIEW VIEWMPSMOVOC AS
SELECT AOCIT_EMPRESA AS EMPRESA, AOCIT_UNIDADE AS UNIDADE, AOCIT_ITEM AS COD_ITEM,
       AOCPC_DATA_PREV AS DATA, AOCPC_QNT_ENC - AOCPC_QNT_REC AS QTD
  FROM SUPAOCIT CROSS JOIN SUPAOCPC
 WHERE AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
   AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
   AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_ENC > AOCPC_QNT_REC;

CREATE VIEW VIEWMPSMOVOP AS
SELECT AOPSF_EMPRESA AS EMPRESA, AOPSF_UNIDADE AS UNIDADE, AOPSF_COD_ITEM AS COD_ITEM,
       AOPSF_DATA_NEC AS DATA, AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD AS QTD
  FROM CPRAOPSF
 WHERE AOPSF_DATA_TER = '00000000' AND AOPSF_QTD_FABRICAR > AOPSF_QTD_FABRICAD;

CREATE VIEW VIEWMPSMOVALOC AS
SELECT AALOC_EMPRESA AS EMPRESA, AALOC_UNIDADE AS UNIDADE, AALOC_COD_ITEM AS COD_ITEM,
       AOPSF_DATA_INI AS DATA, AALOC_QTD_ATENDIDA - AALOC_QTD_REQ AS QTD
  FROM ADMAALOC CROSS JOIN CPRAOPSF
 WHERE AOPSF_EMPRESA = AALOC_EMPRESA AND AOPSF_UNIDADE = AALOC_UNIDADE AND AOPSF_NUM_OP = AALOC_NUM_OP
   AND AOPSF_DATA_TER = '00000000' AND AALOC_QTD_REQ > AALOC_QTD_ATENDIDA;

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
-- Only positive open quantities count. EMPRESA and UNIDADE of each source come last; the
-- readers of the virtual stock do not filter on them (every company of the database).
-- One row per movement (an item and date may have several): a plain union, so that a query
-- for one item reaches each source through its item index instead of computing the whole
-- view.
CREATE VIEW VIEWMPSESTQVIRT AS
    SELECT AESTQ_COD_ITEM AS COD_ITEM, HOJE AS DATA,
           AESTQ_QTD_ESTOQUE AS DISPONIVEL, 0 AS RECEBIMENTO, 0 AS COMPRAS, 0 AS PROD_PREV,
           0 AS RESERVA_OP, 0 AS VENDAS, AESTQ_EMPRESA AS EMPRESA, AESTQ_UNIDADE AS UNIDADE
      FROM ADMAESTQ, GRLALOCA, QORHOJE
     WHERE ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE
       AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO
       AND ALOCA_STATUS = 'A' AND ALOCA_BLOQUEIO_MRP = 'N'
    UNION ALL
    SELECT AOCIT_ITEM, AOCPC_DATA_PREV, 0, AOCPC_QNT_REC - AOCPC_QNT_ACEITA, 0, 0, 0, 0, AOCPC_EMPRESA, AOCPC_UNIDADE
      FROM SUPAOCIT, SUPAOCPC
     WHERE AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
       AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
       AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_REC > AOCPC_QNT_ACEITA
    UNION ALL
    SELECT COD_ITEM, DATA, 0, 0, QTD, 0, 0, 0, EMPRESA, UNIDADE FROM VIEWMPSMOVRC
    UNION ALL
    SELECT COD_ITEM, DATA, 0, 0, QTD, 0, 0, 0, EMPRESA, UNIDADE FROM VIEWMPSMOVOC
    UNION ALL
    SELECT COD_ITEM, DATA, 0, 0, 0, QTD, 0, 0, EMPRESA, UNIDADE FROM VIEWMPSMOVOP
    UNION ALL
    SELECT COD_ITEM, DATA, 0, 0, 0, 0, QTD, 0, EMPRESA, UNIDADE FROM VIEWMPSMOVALOC
    UNION ALL
    SELECT APEIT_COD_ITEM, APEPC_DATA_PREV, 0, 0, 0, 0, 0,
           APEPC_QTD_ENTREGUE + APEPC_QTD_RESERVADA - APEPC_QTD_PEDIDA, APEPC_EMPRESA, APEPC_UNIDADE
      FROM VNDAPEPC, VNDAPEIT
     WHERE APEIT_EMPRESA = APEPC_EMPRESA AND APEIT_UNIDADE = APEPC_UNIDADE
       AND APEIT_PEDIDO = APEPC_PEDIDO AND APEIT_LINHA = APEPC_LINHA
       AND APEPC_STATUS NOT IN ('C', 'E')
       AND APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE - APEPC_QTD_RESERVADA > 0
       AND EXISTS (SELECT 1 FROM PermStatusP
                    WHERE CODIGOEMP = APEPC_EMPRESA AND CODIGOUNIDADE = APEPC_UNIDADE
                      AND DOCUMENTO = 'PED' AND FUNCAO = 'ESTQV' AND STATUS = APEPC_STATUS)
    UNION ALL
    SELECT APEIT_COD_ITEM, DATA_EMISSAO_OE, 0, 0, 0, 0, 0, 0 - QUANTIDADE_OE, VNDAOEPC.EMPRESA, VNDAOEPC.UNIDADE
      FROM VNDAOECD, VNDAOEPC, VNDAPEIT
     WHERE VNDAOEPC.EMPRESA = VNDAOECD.EMPRESA AND VNDAOEPC.UNIDADE = VNDAOECD.UNIDADE
       AND VNDAOEPC.NUMERO_OE = VNDAOECD.NUMERO_OE
       AND APEIT_EMPRESA = VNDAOEPC.EMPRESA AND APEIT_UNIDADE = VNDAOEPC.UNIDADE
       AND APEIT_PEDIDO = NUMERO_PEDIDO AND APEIT_LINHA = LINHA_PEDIDO
       AND STATUS_OE NOT IN ('C', 'F') AND QUANTIDADE_OE > 0;

-- Demand of the master plan against supply, per company, unit, item and date (several rows per
-- key; the readers sum them): DEMANDAPMV the open quantity (ordered - delivered) of the open MSV
-- deliveries (status neither 'F' nor 'E') at their planned date (AMSET_ENTREG_PREV), and the
-- purchases, planned production and reservations of VIEWMPSESTQVIRT with their signs (the same
-- movements, defined there once). A plain union, so that a condition on COD_ITEM reaches every
-- source through its item index.
CREATE VIEW VIEWMPSDEMDVIRT AS
    SELECT EMPRESA, UNIDADE, COD_ITEM, DATA, QTD AS DEMANDAPMV, 0 AS COMPRAS, 0 AS PROD_PREV, 0 AS RESERVA_OP
      FROM VIEWMPSMOVPMV
    UNION ALL
    SELECT EMPRESA, UNIDADE, COD_ITEM, DATA, 0, COMPRAS, PROD_PREV, RESERVA_OP
      FROM VIEWMPSESTQVIRT
     WHERE COMPRAS <> 0 OR PROD_PREV <> 0 OR RESERVA_OP <> 0;

-- The same movements summed per item and date, with the balance carried into each date: the
-- sum of the item's movements on earlier dates, null on the item's first date.
-- Written without GROUP BY and window functions so that a condition on COD_ITEM reaches the
-- item indexes: SQLite moves such a condition into a DISTINCT subquery and on into every source
-- of VIEWMPSESTQVIRT, but not through a grouping or a window on a column compared with RTRIM.
-- The dates of an item come from VIEWMPSESTQVIRT; each sum is read per item and date straight
-- from the tables (the same sources and conditions as VIEWMPSESTQVIRT, which must be kept
-- alike), and only for the rows a query keeps. The instalment dates are compared as
-- expressions (|| '') so that the instalments are reached through the item's order lines, not
-- through the date index.
CREATE VIEW VIEWMPSESTQVITS AS
SELECT K.COD_ITEM, K.DATA,
       (SELECT SUM(Q) FROM (
            SELECT AESTQ_QTD_ESTOQUE AS Q
              FROM ADMAESTQ, GRLALOCA, QORHOJE
             WHERE AESTQ_COD_ITEM = K.COD_ITEM AND HOJE < K.DATA
               AND ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE
               AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO
               AND ALOCA_STATUS = 'A' AND ALOCA_BLOQUEIO_MRP = 'N'
            UNION ALL
            SELECT AOCPC_QNT_REC - AOCPC_QNT_ACEITA
              FROM SUPAOCIT, SUPAOCPC
             WHERE AOCIT_ITEM = K.COD_ITEM AND AOCPC_DATA_PREV < K.DATA
               AND AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
               AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
               AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_REC > AOCPC_QNT_ACEITA
            UNION ALL
            SELECT ARCPC_QNT_REQ - ARCPC_QNT_ATENDIDA
              FROM SUPARCCD, SUPARCPC
             WHERE ARCCD_COD_ITEM = K.COD_ITEM AND ARCPC_DATA_NEC < K.DATA
               AND ARCPC_EMPRESA = ARCCD_EMPRESA AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC
               AND ARCPC_QNT_REQ > ARCPC_QNT_ATENDIDA
            UNION ALL
            SELECT AOCPC_QNT_ENC - AOCPC_QNT_REC
              FROM SUPAOCIT, SUPAOCPC
             WHERE AOCIT_ITEM = K.COD_ITEM AND AOCPC_DATA_PREV < K.DATA
               AND AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
               AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
               AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_ENC > AOCPC_QNT_REC
            UNION ALL
            SELECT AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD
              FROM CPRAOPSF
             WHERE AOPSF_COD_ITEM = K.COD_ITEM AND AOPSF_DATA_NEC < K.DATA
               AND AOPSF_DATA_TER = '00000000' AND AOPSF_QTD_FABRICAR > AOPSF_QTD_FABRICAD
            UNION ALL
            SELECT AALOC_QTD_ATENDIDA - AALOC_QTD_REQ
              FROM ADMAALOC, CPRAOPSF
             WHERE AALOC_COD_ITEM = K.COD_ITEM AND AOPSF_DATA_INI < K.DATA
               AND AOPSF_EMPRESA = AALOC_EMPRESA AND AOPSF_UNIDADE = AALOC_UNIDADE AND AOPSF_NUM_OP = AALOC_NUM_OP
               AND AOPSF_DATA_TER = '00000000' AND AALOC_QTD_REQ > AALOC_QTD_ATENDIDA
            UNION ALL
            SELECT APEPC_QTD_ENTREGUE + APEPC_QTD_RESERVADA - APEPC_QTD_PEDIDA
              FROM VNDAPEPC, VNDAPEIT
             WHERE APEIT_COD_ITEM = K.COD_ITEM AND APEPC_DATA_PREV || '' < K.DATA
               AND APEIT_EMPRESA = APEPC_EMPRESA AND APEIT_UNIDADE = APEPC_UNIDADE
               AND APEIT_PEDIDO = APEPC_PEDIDO AND APEIT_LINHA = APEPC_LINHA
               AND APEPC_STATUS NOT IN ('C', 'E')
               AND APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE - APEPC_QTD_RESERVADA > 0
               AND EXISTS (SELECT 1 FROM PermStatusP
                            WHERE CODIGOEMP = APEPC_EMPRESA AND CODIGOUNIDADE = APEPC_UNIDADE
                              AND DOCUMENTO = 'PED' AND FUNCAO = 'ESTQV' AND STATUS = APEPC_STATUS)
            UNION ALL
            SELECT 0 - QUANTIDADE_OE
              FROM VNDAOECD, VNDAOEPC, VNDAPEIT
             WHERE APEIT_COD_ITEM = K.COD_ITEM AND DATA_EMISSAO_OE < K.DATA
               AND VNDAOEPC.EMPRESA = VNDAOECD.EMPRESA AND VNDAOEPC.UNIDADE = VNDAOECD.UNIDADE
               AND VNDAOEPC.NUMERO_OE = VNDAOECD.NUMERO_OE
               AND APEIT_EMPRESA = VNDAOEPC.EMPRESA AND APEIT_UNIDADE = VNDAOEPC.UNIDADE
               AND APEIT_PEDIDO = NUMERO_PEDIDO AND APEIT_LINHA = LINHA_PEDIDO
               AND STATUS_OE NOT IN ('C', 'F') AND QUANTIDADE_OE > 0) ANTERIORES) AS SALDO_ANTERIOR,
       COALESCE((SELECT SUM(AESTQ_QTD_ESTOQUE)
                   FROM ADMAESTQ, GRLALOCA, QORHOJE
                  WHERE AESTQ_COD_ITEM = K.COD_ITEM AND HOJE = K.DATA
                    AND ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE
                    AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO
                    AND ALOCA_STATUS = 'A' AND ALOCA_BLOQUEIO_MRP = 'N'), 0) AS DISPONIVEL,
       COALESCE((SELECT SUM(AOCPC_QNT_REC - AOCPC_QNT_ACEITA)
                   FROM SUPAOCIT, SUPAOCPC
                  WHERE AOCIT_ITEM = K.COD_ITEM AND AOCPC_DATA_PREV = K.DATA
                    AND AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
                    AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
                    AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_REC > AOCPC_QNT_ACEITA), 0) AS RECEBIMENTO,
       COALESCE((SELECT SUM(ARCPC_QNT_REQ - ARCPC_QNT_ATENDIDA)
                   FROM SUPARCCD, SUPARCPC
                  WHERE ARCCD_COD_ITEM = K.COD_ITEM AND ARCPC_DATA_NEC = K.DATA
                    AND ARCPC_EMPRESA = ARCCD_EMPRESA AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC
                    AND ARCPC_QNT_REQ > ARCPC_QNT_ATENDIDA), 0)
     + COALESCE((SELECT SUM(AOCPC_QNT_ENC - AOCPC_QNT_REC)
                   FROM SUPAOCIT, SUPAOCPC
                  WHERE AOCIT_ITEM = K.COD_ITEM AND AOCPC_DATA_PREV = K.DATA
                    AND AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
                    AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
                    AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_ENC > AOCPC_QNT_REC), 0) AS COMPRAS,
       COALESCE((SELECT SUM(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD)
                   FROM CPRAOPSF
                  WHERE AOPSF_COD_ITEM = K.COD_ITEM AND AOPSF_DATA_NEC = K.DATA
                    AND AOPSF_DATA_TER = '00000000' AND AOPSF_QTD_FABRICAR > AOPSF_QTD_FABRICAD), 0) AS PROD_PREV,
       COALESCE((SELECT SUM(AALOC_QTD_ATENDIDA - AALOC_QTD_REQ)
                   FROM ADMAALOC, CPRAOPSF
                  WHERE AALOC_COD_ITEM = K.COD_ITEM AND AOPSF_DATA_INI = K.DATA
                    AND AOPSF_EMPRESA = AALOC_EMPRESA AND AOPSF_UNIDADE = AALOC_UNIDADE AND AOPSF_NUM_OP = AALOC_NUM_OP
                    AND AOPSF_DATA_TER = '00000000' AND AALOC_QTD_REQ > AALOC_QTD_ATENDIDA), 0) AS RESERVA_OP,
       COALESCE((SELECT SUM(APEPC_QTD_ENTREGUE + APEPC_QTD_RESERVADA - APEPC_QTD_PEDIDA)
                   FROM VNDAPEPC, VNDAPEIT
                  WHERE APEIT_COD_ITEM = K.COD_ITEM AND APEPC_DATA_PREV || '' = K.DATA
                    AND APEIT_EMPRESA = APEPC_EMPRESA AND APEIT_UNIDADE = APEPC_UNIDADE
                    AND APEIT_PEDIDO = APEPC_PEDIDO AND APEIT_LINHA = APEPC_LINHA
                    AND APEPC_STATUS NOT IN ('C', 'E')
                    AND APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE - APEPC_QTD_RESERVADA > 0
                    AND EXISTS (SELECT 1 FROM PermStatusP
                                 WHERE CODIGOEMP = APEPC_EMPRESA AND CODIGOUNIDADE = APEPC_UNIDADE
                                   AND DOCUMENTO = 'PED' AND FUNCAO = 'ESTQV' AND STATUS = APEPC_STATUS)), 0)
     + COALESCE((SELECT SUM(0 - QUANTIDADE_OE)
                   FROM VNDAOECD, VNDAOEPC, VNDAPEIT
                  WHERE APEIT_COD_ITEM = K.COD_ITEM AND DATA_EMISSAO_OE = K.DATA
                    AND VNDAOEPC.EMPRESA = VNDAOECD.EMPRESA AND VNDAOEPC.UNIDADE = VNDAOECD.UNIDADE
                    AND VNDAOEPC.NUMERO_OE = VNDAOECD.NUMERO_OE
                    AND APEIT_EMPRESA = VNDAOEPC.EMPRESA AND APEIT_UNIDADE = VNDAOEPC.UNIDADE
                    AND APEIT_PEDIDO = NUMERO_PEDIDO AND APEIT_LINHA = LINHA_PEDIDO
                    AND STATUS_OE NOT IN ('C', 'F') AND QUANTIDADE_OE > 0), 0) AS VENDAS
  FROM (SELECT DISTINCT COD_ITEM, DATA FROM VIEWMPSESTQVIRT) K;
