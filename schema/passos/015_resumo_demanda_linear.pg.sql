-- Step 15: the PostgreSQL summary triggers' function, with a cost that grows with the rows a
-- statement writes (PostgreSQL only; the triggers of step 2 stay and call it).
-- Each written delivery or routing-demand row now finds its partners in the other table through
-- that table's key, one index look-up a written row; the join the planner was left to choose
-- compared a written row with every row of the other table on the same contractual date (a
-- merge on company, unit and date), so one statement writing thousands of rows cost minutes.
-- The summary rows it writes are those of step 2: the same pairs, signs, sums and removal of
-- emptied rows. JIT compilation is off inside it (a trigger's statements are short).

CREATE OR REPLACE FUNCTION QOR_DIA_RESUMO() RETURNS TRIGGER LANGUAGE plpgsql SET jit = off AS $$
DECLARE
    entregas CONSTANT BOOLEAN := TG_TABLE_NAME = 'vndamset';
    colunas TEXT;
    escritas TEXT;
    pares TEXT;
    filtro TEXT;
    mudou BOOLEAN;
BEGIN
    colunas := CASE WHEN entregas
                    THEN 'AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_QTD_ENC, AMSET_QTD_ENTREGUE, AMSET_ENTREG_PREV, AMSET_FLAGS'
                    ELSE 'CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR' END;
    IF TG_OP = 'INSERT' THEN
        escritas := format('SELECT 1 AS SINAL, %s FROM NOVAS', colunas);
    ELSIF TG_OP = 'DELETE' THEN
        escritas := format('SELECT -1 AS SINAL, %s FROM ANTIGAS', colunas);
    ELSE
        escritas := format('SELECT 1 AS SINAL, %1$s FROM (SELECT %1$s FROM NOVAS EXCEPT ALL SELECT %1$s FROM ANTIGAS) N'
                           ' UNION ALL SELECT -1, %1$s FROM (SELECT %1$s FROM ANTIGAS EXCEPT ALL SELECT %1$s FROM NOVAS) O',
                           colunas);
        EXECUTE 'SELECT EXISTS (' || escritas || ')' INTO mudou;
        IF NOT mudou THEN
            RETURN NULL;
        END IF;
    END IF;
    -- Each written row finds its partners in the other table through that table's key, one
    -- index look-up a row (OFFSET 0 keeps the look-up apart): the cost grows with the rows
    -- written, never with the rows the other table holds for the same days.
    pares := CASE WHEN entregas THEN
        '(' || escritas || ') E CROSS JOIN LATERAL (SELECT SUBCENTRO, NRO_OPERADOR, PREPARACAO, EXECUCAO, LOTE_PROD'
        ' FROM DEMANDAMSV WHERE CODIGOEMP = E.AMSET_EMPRESA AND CODIGOUNIDADE = E.AMSET_UNIDADE'
        ' AND APLICACAO = E.AMSET_APLICACAO AND PRODUTO = E.AMSET_PRODUTO AND REVISAO = E.AMSET_REV'
        ' AND PERIODO = E.AMSET_ENTRE_CONT AND LOTE_PROD <> 0 OFFSET 0) D'
    ELSE
        '(' || escritas || ') D CROSS JOIN LATERAL (SELECT AMSET_EMPRESA, AMSET_UNIDADE, AMSET_QTD_ENC, AMSET_QTD_ENTREGUE,'
        ' AMSET_ENTREG_PREV FROM VNDAMSET WHERE AMSET_EMPRESA = D.CODIGOEMP AND AMSET_UNIDADE = D.CODIGOUNIDADE'
        ' AND AMSET_APLICACAO = D.APLICACAO AND AMSET_PRODUTO = D.PRODUTO AND AMSET_REV = D.REVISAO'
        ' AND AMSET_ENTRE_CONT = D.PERIODO AND AMSET_FLAGS <> ''F'' AND AMSET_FLAGS <> ''E'''
        ' AND AMSET_ENTREG_PREV IS NOT NULL OFFSET 0) E'
    END;
    filtro := CASE WHEN entregas THEN 'E.AMSET_FLAGS <> ''F'' AND E.AMSET_FLAGS <> ''E'' AND E.AMSET_ENTREG_PREV IS NOT NULL'
                   ELSE 'D.LOTE_PROD <> 0' END;
    -- One writer of the summary at a time: a delivery and its routing demand written by two
    -- sessions at once would otherwise each miss the other's row.
    LOCK TABLE DEMANDAMSVDIA IN SHARE ROW EXCLUSIVE MODE;
    EXECUTE $q$
        INSERT INTO DEMANDAMSVDIA (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR, HORAS_EXECUCAO, HORAS_PREPARACAO,
                                   VALIDAS, LINHAS)
        SELECT E.AMSET_EMPRESA, E.AMSET_UNIDADE, E.AMSET_ENTREG_PREV, D.SUBCENTRO, COALESCE(D.NRO_OPERADOR, ''),
            SUM(SINAL * CASE WHEN V.VALIDA THEN (E.AMSET_QTD_ENC - E.AMSET_QTD_ENTREGUE) * 1.0 / D.LOTE_PROD * D.EXECUCAO
                               ELSE 0 END),
            SUM(SINAL * CASE WHEN V.VALIDA THEN D.PREPARACAO ELSE 0 END),
            SUM(SINAL * CASE WHEN V.VALIDA THEN 1 ELSE 0 END), SUM(SINAL)
        FROM $q$ || pares || $q$
        CROSS JOIN LATERAL (SELECT (E.AMSET_QTD_ENC - E.AMSET_QTD_ENTREGUE) IS NOT NULL AND D.EXECUCAO IS NOT NULL
                                   AND D.PREPARACAO IS NOT NULL AS VALIDA) V
        WHERE $q$ || filtro || $q$
        GROUP BY E.AMSET_EMPRESA, E.AMSET_UNIDADE, E.AMSET_ENTREG_PREV, D.SUBCENTRO, COALESCE(D.NRO_OPERADOR, '')
        ORDER BY 1, 2, 3, 4, 5
        ON CONFLICT (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR) DO UPDATE SET
            HORAS_EXECUCAO = DEMANDAMSVDIA.HORAS_EXECUCAO + EXCLUDED.HORAS_EXECUCAO,
            HORAS_PREPARACAO = DEMANDAMSVDIA.HORAS_PREPARACAO + EXCLUDED.HORAS_PREPARACAO,
            VALIDAS = DEMANDAMSVDIA.VALIDAS + EXCLUDED.VALIDAS, LINHAS = DEMANDAMSVDIA.LINHAS + EXCLUDED.LINHAS$q$;
    DELETE FROM DEMANDAMSVDIA WHERE LINHAS = 0;
    RETURN NULL;
END
$$;
