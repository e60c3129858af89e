-- Step 22: VIEWSFCOPRES (the yearly performance of production orders, menu 3.3.4.4) reads the
-- orders once. Its figures are those of step 20: per company, unit, month (ANOMES, "YYYYMM")
-- and status, a count of orders:
--   1 ORDENS EMITIDAS              orders by the month of their issue date
--   2 ORDENS EFETIVADAS            orders by the month they were started (effectivation date)
--   3 ORDENS ENCERRADAS NO PRAZO   ended orders by the month of their end date, ended on or
--                                  before their need date (or without one)
--   4 ORDENS ENCERRADAS COM ATRASO ended orders by the month of their end date, ended after
--                                  their need date
--   5 SALDO DE ORDENS EM ABERTO    issued less ended in the month: how the open orders grew
--                                  (negative when more orders ended than were issued)
-- Dates "00000000" (not set) count nowhere. The orders are first counted by their three months
-- and whether they ended on time or late (one pass over the orders); each of those counts then
-- goes to the statuses it feeds through a list of six movements (the balance takes two: the
-- issue adds, the end takes away).

DROP VIEW IF EXISTS VIEWSFCOPRES;

CREATE VIEW VIEWSFCOPRES AS
SELECT MESES.EMPRESA AS EMPRESA, MESES.UNIDADE AS UNIDADE,
       CASE MOVIMENTOS.TIPO WHEN 1 THEN MESES.EMISSAO WHEN 5 THEN MESES.EMISSAO WHEN 2 THEN MESES.EFETIVACAO
            ELSE MESES.TERMINO END AS ANOMES,
       MOVIMENTOS.STATUS AS STATUS, MOVIMENTOS.DESCSTATUS AS DESCSTATUS,
       SUM(MESES.ORDENS * MOVIMENTOS.SINAL) AS QUANTIDADE
FROM (
    SELECT AOPSF_EMPRESA AS EMPRESA, AOPSF_UNIDADE AS UNIDADE,
           SUBSTR(AOPSF_DATA_EMISSAO, 1, 6) AS EMISSAO, SUBSTR(AOPSF_DATA_EFET, 1, 6) AS EFETIVACAO,
           SUBSTR(AOPSF_DATA_TER, 1, 6) AS TERMINO,
           CASE WHEN AOPSF_DATA_TER = '00000000' THEN 0
                WHEN AOPSF_DATA_NEC <> '00000000' AND AOPSF_DATA_TER > AOPSF_DATA_NEC THEN 4
                ELSE 3 END AS PRAZO,
           COUNT(*) AS ORDENS
      FROM CPRAOPSF
     GROUP BY AOPSF_EMPRESA, AOPSF_UNIDADE, SUBSTR(AOPSF_DATA_EMISSAO, 1, 6), SUBSTR(AOPSF_DATA_EFET, 1, 6),
              SUBSTR(AOPSF_DATA_TER, 1, 6),
              CASE WHEN AOPSF_DATA_TER = '00000000' THEN 0
                   WHEN AOPSF_DATA_NEC <> '00000000' AND AOPSF_DATA_TER > AOPSF_DATA_NEC THEN 4
                   ELSE 3 END
) MESES
CROSS JOIN (
    SELECT 1 AS TIPO, '1' AS STATUS, 'ORDENS EMITIDAS' AS DESCSTATUS, 1 AS SINAL
    UNION ALL SELECT 2, '2', 'ORDENS EFETIVADAS', 1
    UNION ALL SELECT 3, '3', 'ORDENS ENCERRADAS NO PRAZO', 1
    UNION ALL SELECT 4, '4', 'ORDENS ENCERRADAS COM ATRASO', 1
    UNION ALL SELECT 5, '5', 'SALDO DE ORDENS EM ABERTO', 1
    UNION ALL SELECT 6, '5', 'SALDO DE ORDENS EM ABERTO', -1
) MOVIMENTOS
WHERE (MOVIMENTOS.TIPO IN (1, 5) AND MESES.EMISSAO <> '000000')
   OR (MOVIMENTOS.TIPO = 2 AND MESES.EFETIVACAO <> '000000')
   OR (MOVIMENTOS.TIPO IN (3, 4) AND MESES.PRAZO = MOVIMENTOS.TIPO)
   OR (MOVIMENTOS.TIPO = 6 AND MESES.TERMINO <> '000000')
GROUP BY MESES.EMPRESA, MESES.UNIDADE,
         CASE MOVIMENTOS.TIPO WHEN 1 THEN MESES.EMISSAO WHEN 5 THEN MESES.EMISSAO WHEN 2 THEN MESES.EFETIVACAO
              ELSE MESES.TERMINO END,
         MOVIMENTOS.STATUS, MOVIMENTOS.DESCSTATUS;
