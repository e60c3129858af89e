-- Step 30: the PostgreSQL summary triggers' function with statements written out (PostgreSQL
-- only; the triggers of step 2 stay and call it).
-- Step 15's function composed its statements as text on every call and ran them with EXECUTE,
-- which plans a statement again each time it runs: about a millisecond for every statement that
-- writes deliveries or routing demand, however few rows it wrote (a delivery changed on a
-- screen, each unit of a batch). The block below composes the same statements once, when the
-- step runs, into a function that holds them as written: PL/pgSQL plans each on its first run in
-- a session and keeps the plan (one set per trigger, over that trigger's transition tables). The
-- plans stay right for any number of rows: each written row finds its partners through the
-- other table's key, as in step 15.
-- The summary rows it writes are those of step 15. Only the written rows that count are read
-- (open deliveries, flags neither "F" nor "E", with a planned date; routing-demand rows with a
-- lot other than zero): a statement whose rows counted neither before nor after it leaves the
-- summary as it was and takes no lock on it.

DO $$
DECLARE
    -- Per table (deliveries, routing demand): its name as a trigger sees it, the columns the
    -- hours depend on, the condition of a row that counts, and the written rows (E for
    -- deliveries, D for routing demand) with their partners in the other table (one look-up
    -- through its key a written row; OFFSET 0 keeps the look-up apart).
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
            -- The written rows that count with their sign, +1 new and -1 old; of an update, the
            -- rows that differ in a column the hours depend on (the others cancel out).
            escritas := CASE eventos[e]
                WHEN 'INSERT' THEN format('SELECT 1 AS SINAL, %s FROM NOVAS WHERE %s', colunas[t], contam[t])
                WHEN 'DELETE' THEN format('SELECT -1 AS SINAL, %s FROM ANTIGAS WHERE %s', colunas[t], contam[t])
                ELSE format('SELECT 1 AS SINAL, %1$s FROM (SELECT %1$s FROM NOVAS WHERE %2$s'
                            ' EXCEPT ALL SELECT %1$s FROM ANTIGAS WHERE %2$s) N'
                            ' UNION ALL SELECT -1, %1$s FROM (SELECT %1$s FROM ANTIGAS WHERE %2$s'
                            ' EXCEPT ALL SELECT %1$s FROM NOVAS WHERE %2$s) A', colunas[t], contam[t]) END;
            -- One writer of the summary at a time (the lock): a delivery and its routing demand
            -- written by two sessions at once would otherwise each miss the other's row.
            corpo := corpo || format($c$
        %s TG_OP = %L THEN
            IF EXISTS (%s) THEN
                LOCK TABLE DEMANDAMSVDIA IN SHARE ROW EXCLUSIVE MODE;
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
                GROUP BY E.AMSET_EMPRESA, E.AMSET_UNIDADE, E.AMSET_ENTREG_PREV, D.SUBCENTRO, COALESCE(D.NRO_OPERADOR, '')
                ORDER BY 1, 2, 3, 4, 5
                ON CONFLICT (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR) DO UPDATE SET
                    HORAS_EXECUCAO = DEMANDAMSVDIA.HORAS_EXECUCAO + EXCLUDED.HORAS_EXECUCAO,
                    HORAS_PREPARACAO = DEMANDAMSVDIA.HORAS_PREPARACAO + EXCLUDED.HORAS_PREPARACAO,
                    VALIDAS = DEMANDAMSVDIA.VALIDAS + EXCLUDED.VALIDAS, LINHAS = DEMANDAMSVDIA.LINHAS + EXCLUDED.LINHAS;
                DELETE FROM DEMANDAMSVDIA WHERE LINHAS = 0;
            END IF;$c$, CASE WHEN e = 1 THEN 'IF' ELSE 'ELSIF' END, eventos[e], escritas, escritas, pares[t]);
        END LOOP;
        corpo := corpo || E'\n        END IF;';
    END LOOP;
    EXECUTE format('CREATE OR REPLACE FUNCTION QOR_DIA_RESUMO() RETURNS TRIGGER LANGUAGE plpgsql SET jit = off AS %L',
                   E'BEGIN' || corpo || E'\n    END IF;\n    RETURN NULL;\nEND');
END
$$;
