-- Step 31: room for updates that write no index entry in the MRP events and the demand summary,
-- and the summary's triggers removing emptied rows by their keys (PostgreSQL only).
-- An UPDATE that changes no indexed column keeps the new row version on its page and writes no
-- index entry (a heap-only update), but only when the page has room for it. Both tables were
-- filled to the last byte, so each changed row went to another page with an entry in every
-- index: finalising a delivery zeroes the quantities of its events (about four rows, five
-- indexes), and each statement that writes deliveries or routing demand adds to a few hundred
-- summary rows. Their pages now keep a fifth (events) and a third (summary) free, and both
-- tables are written again in their key's order to take it.
-- A summary row changes LINHAS at every write, and the index of the emptied rows
-- (DEMANDAMSVDIA_VAZIA, of step 2, WHERE LINHAS = 0) depends on that column, so no update of the
-- summary could stay on its page. The index goes; the triggers' function removes the rows its
-- statement emptied, found by the keys that statement returned. The rows it writes are those of
-- step 30, and so are its plans, lock and reads.

ALTER TABLE PLNAEVEN SET (fillfactor = 80);
CLUSTER PLNAEVEN USING PLNAEVEN_PKEY;
ALTER TABLE DEMANDAMSVDIA SET (fillfactor = 70);
CLUSTER DEMANDAMSVDIA USING DEMANDAMSVDIA_PKEY;
DROP INDEX IF EXISTS DEMANDAMSVDIA_VAZIA;

DO $$
DECLARE
    -- As in step 30: per table (deliveries, routing demand), its name as a trigger sees it, the
    -- columns the hours depend on, the condition of a row that counts, and the written rows
    -- with their partners in the other table.
    tabelas CONSTANT TEXT[] := ARRAY['vndamset', 'demandamsv'];
    colunas CONSTANT TEXT[] := ARRAY[
        'AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_QTD_ENC,'
        ' AMSET_QTD_ENTREGUE, AMSET_ENTREG_PREV, AMSET_FLAGS',
        'CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD,'
        ' NRO_OPERADOR'];
    contam CONSTANT TEXT[] := ARRAY[
        'AMSET_FLAGS <> ''F'' AND AMSET_FLAGS <> ''E'' AND AMSET_ENTREG_PREV IS NOT NULL',
        'LOTE_PROD <> 0'];
    pares CONSTANT TEXT[] := ARRAY[
        'E CROSS JOIN LATERAL (SELECT SUBCENTRO, NRO_OPERADOR, PREPARACAO, EXECUCAO, LOTE_PROD FROM DEMANDAMSV'
        ' WHERE CODIGOEMP = E.AMSET_EMPRESA AND CODIGOUNIDADE = E.AMSET_UNIDADE AND APLICACAO = E.AMSET_APLICACAO'
        ' AND PRODUTO = E.AMSET_PRODUTO AND REVISAO = E.AMSET_REV AND PERIODO = E.AMSET_ENTRE_CONT'
        ' AND LOTE_PROD <> 0 OFFSET 0) D',
        'D CROSS JOIN LATERAL (SELECT AMSET_EMPRESA, AMSET_UNIDADE, AMSET_QTD_ENC, AMSET_QTD_ENTREGUE,'
        ' AMSET_ENTREG_PREV FROM VNDAMSET WHERE AMSET_EMPRESA = D.CODIGOEMP AND AMSET_UNIDADE = D.CODIGOUNIDADE'
        ' AND AMSET_APLICACAO = D.APLICACAO AND AMSET_PRODUTO = D.PRODUTO AND AMSET_REV = D.REVISAO'
        ' AND AMSET_ENTRE_CONT = D.PERIODO AND AMSET_FLAGS <> ''F'' AND AMSET_FLAGS <> ''E'''
        ' AND AMSET_ENTREG_PREV IS NOT NULL OFFSET 0) E'];
    eventos CONSTANT TEXT[] := ARRAY['INSERT', 'DELETE', 'UPDATE'];
    escritas TEXT;
    corpo TEXT := '';
BEGIN
    FOR t IN 1 .. 2 LOOP
        corpo := corpo || format(E'\n    %s TG_TABLE_NAME = %L THEN', CASE WHEN t = 1 THEN 'IF' ELSE 'ELSIF' END,
                                 tabelas[t]);
        FOR e IN 1 .. 3 LOOP
            escritas := CASE eventos[e]
                WHEN 'INSERT' THEN format('SELECT 1 AS SINAL, %s FROM NOVAS WHERE %s', colunas[t], contam[t])
                WHEN 'DELETE' THEN format('SELECT -1 AS SINAL, %s FROM ANTIGAS WHERE %s', colunas[t], contam[t])
                ELSE format('SELECT 1 AS SINAL, %1$s FROM (SELECT %1$s FROM NOVAS WHERE %2$s'
                            ' EXCEPT ALL SELECT %1$s FROM ANTIGAS WHERE %2$s) N'
                            ' UNION ALL SELECT -1, %1$s FROM (SELECT %1$s FROM ANTIGAS WHERE %2$s'
                            ' EXCEPT ALL SELECT %1$s FROM NOVAS WHERE %2$s) A', colunas[t], contam[t]) END;
            -- The summary rows the statement wrote come back with their count of pairs; the
            -- keys of those left with none are removed, each through the summary's key.
            corpo := corpo || format($c$
        %s TG_OP = %L THEN
            IF EXISTS (%s) THEN
                LOCK TABLE DEMANDAMSVDIA IN SHARE ROW EXCLUSIVE MODE;
                WITH GRAVADAS AS (
                    INSERT INTO DEMANDAMSVDIA (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR, HORAS_EXECUCAO,
                                               HORAS_PREPARACAO, VALIDAS, LINHAS)
                    SELECT E.AMSET_EMPRESA, E.AMSET_UNIDADE, E.AMSET_ENTREG_PREV, D.SUBCENTRO, COALESCE(D.NRO_OPERADOR, ''),
                        SUM(SINAL * CASE WHEN V.VALIDA THEN (E.AMSET_QTD_ENC - E.AMSET_QTD_ENTREGUE) * 1.0 / D.LOTE_PROD
                                                            * D.EXECUCAO ELSE 0 END),
                        SUM(SINAL * CASE WHEN V.VALIDA THEN D.PREPARACAO ELSE 0 END),
                        SUM(SINAL * CASE WHEN V.VALIDA THEN 1 ELSE 0 END), SUM(SINAL)
                    FROM (%s) %s
                    CROSS JOIN LATERAL (SELECT (E.AMSET_QTD_ENC - E.AMSET_QTD_ENTREGUE) IS NOT NULL
                                               AND D.EXECUCAO IS NOT NULL AND D.PREPARACAO IS NOT NULL AS VALIDA) V
                    GROUP BY E.AMSET_EMPRESA, E.AMSET_UNIDADE, E.AMSET_ENTREG_PREV, D.SUBCENTRO,
                        COALESCE(D.NRO_OPERADOR, '')
                    ORDER BY 1, 2, 3, 4, 5
                    ON CONFLICT (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR) DO UPDATE SET
                        HORAS_EXECUCAO = DEMANDAMSVDIA.HORAS_EXECUCAO + EXCLUDED.HORAS_EXECUCAO,
                        HORAS_PREPARACAO = DEMANDAMSVDIA.HORAS_PREPARACAO + EXCLUDED.HORAS_PREPARACAO,
                        VALIDAS = DEMANDAMSVDIA.VALIDAS + EXCLUDED.VALIDAS,
                        LINHAS = DEMANDAMSVDIA.LINHAS + EXCLUDED.LINHAS
                    RETURNING EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR, LINHAS)
                SELECT array_agg(EMPRESA), array_agg(UNIDADE), array_agg(DATA), array_agg(SUBCENTRO),
                    array_agg(NRO_OPERADOR)
                INTO vazias_empresa, vazias_unidade, vazias_data, vazias_subcentro, vazias_operador
                FROM GRAVADAS WHERE LINHAS = 0;
                IF vazias_empresa IS NOT NULL THEN
                    DELETE FROM DEMANDAMSVDIA WHERE (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR) IN
                        (SELECT * FROM unnest(vazias_empresa, vazias_unidade, vazias_data, vazias_subcentro,
                                              vazias_operador))
                        AND LINHAS = 0;
                END IF;
            END IF;$c$, CASE WHEN e = 1 THEN 'IF' ELSE 'ELSIF' END, eventos[e], escritas, escritas, pares[t]);
        END LOOP;
        corpo := corpo || E'\n        END IF;';
    END LOOP;
    EXECUTE format('CREATE OR REPLACE FUNCTION QOR_DIA_RESUMO() RETURNS TRIGGER LANGUAGE plpgsql SET jit = off AS %L',
                   E'DECLARE\n    vazias_empresa BPCHAR[];\n    vazias_unidade BPCHAR[];\n    vazias_data BPCHAR[];' ||
                   E'\n    vazias_subcentro BPCHAR[];\n    vazias_operador BPCHAR[];\nBEGIN' || corpo ||
                   E'\n    END IF;\n    RETURN NULL;\nEND');
END
$$;
