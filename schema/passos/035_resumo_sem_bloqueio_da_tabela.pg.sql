-- Step 35: the demand summary's triggers without a lock on the whole summary (PostgreSQL only).
-- Steps 2 to 31 took DEMANDAMSVDIA in SHARE ROW EXCLUSIVE mode before each write of it, in the
-- middle of the writer's transaction and after its row locks on deliveries and headers: every
-- writer of deliveries or routing demand of the plant waited for the one before it to commit,
-- and two writers that held rows the other was about to lock (a delivery changed under a header
-- whose deliveries another user was deleting) deadlocked. Summary rows written at once in the
-- middle of the transaction would do the same on a smaller scale: writers of one day and
-- subcentre (most writers of a plant's near weeks) would hold its rows until they commit.
-- Two things change:
-- - The pair of a delivery and its routing demand. A written delivery finds its routing-demand
--   rows (and a written routing-demand row its deliveries) as committed when its statement reads
--   them, so the two sides written by two sessions at once would each miss the other's row; the
--   whole summary's lock kept that from happening. Now, before reading the partners of its rows,
--   the trigger locks the row of each delivery key written (company, unit, application,
--   product, revision and contractual date: the columns a delivery and its routing demand meet
--   on) in DEMANDAMSVDIA_CHAVE until its transaction ends (the row made first when the key has
--   none), in the order of the keys' numbers, and reads them in the statement after (a new
--   snapshot): of two sessions writing the two sides of one key the second waits for the first
--   to end and then sees its rows; writers of other keys never wait for each other. A key's
--   number is a hash of its codes without their trailing blanks: two keys that share one only
--   wait for each other. Row locks, kept in the rows themselves, take no room in the server's
--   lock table whatever the keys a batch writes (an advisory lock a key would: a batch of the
--   routing demand writes tens of thousands).
-- - The summary rows. A statement's sums per summary key go to DEMANDAMSVDIA_PENDENTE under its
--   transaction's number (rows no other transaction touches), and the transaction's row in
--   DEMANDAMSVDIA_A_APLICAR, written by its first such statement, fires a deferred trigger at its
--   commit: the transaction's sums added per summary key in the key's order in one statement
--   (one upsert a key, the keys whose sums are all zero left alone), the rows left without pairs
--   removed, its pending rows and its row removed. The summary rows are locked only while the
--   commit runs, always in the key's order, so writers of one row queue for a moment and never
--   deadlock over the summary. The summary shows a transaction's writes from its commit on (as
--   every other session saw them before). The three tables are unlogged: the rows of the sums
--   and of the transactions live inside a transaction and go with it, and a key's row lost by a
--   crash is made again by the next writer of the key.
-- The same summary rows, plans and reads as step 31; nothing changes on SQLite, whose writers
-- the database serialises.

CREATE UNLOGGED TABLE IF NOT EXISTS DEMANDAMSVDIA_CHAVE (
    CHAVE               INTEGER      NOT NULL PRIMARY KEY
);
CREATE UNLOGGED TABLE IF NOT EXISTS DEMANDAMSVDIA_PENDENTE (
    TRANSACAO           BIGINT       NOT NULL,
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    DATA                CHAR(8)      NOT NULL,
    SUBCENTRO           CHAR(15)     NOT NULL,
    NRO_OPERADOR        CHAR(3)      NOT NULL,
    HORAS_EXECUCAO      NUMERIC      NOT NULL,
    HORAS_PREPARACAO    NUMERIC      NOT NULL,
    VALIDAS             INTEGER      NOT NULL,
    LINHAS              INTEGER      NOT NULL
);
CREATE INDEX IF NOT EXISTS DEMANDAMSVDIA_PENDENTE_TRANSACAO ON DEMANDAMSVDIA_PENDENTE (TRANSACAO);
CREATE UNLOGGED TABLE IF NOT EXISTS DEMANDAMSVDIA_A_APLICAR (
    TRANSACAO           BIGINT       NOT NULL PRIMARY KEY
);

CREATE OR REPLACE FUNCTION QOR_DIA_RESUMO_APLICA() RETURNS TRIGGER LANGUAGE plpgsql SET jit = off AS $$
DECLARE
    vazias_empresa BPCHAR[];
    vazias_unidade BPCHAR[];
    vazias_data BPCHAR[];
    vazias_subcentro BPCHAR[];
    vazias_operador BPCHAR[];
BEGIN
    WITH PENDENTES AS (
        DELETE FROM DEMANDAMSVDIA_PENDENTE WHERE TRANSACAO = NEW.TRANSACAO
        RETURNING EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR, HORAS_EXECUCAO, HORAS_PREPARACAO, VALIDAS, LINHAS),
    GRAVADAS AS (
        INSERT INTO DEMANDAMSVDIA (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR, HORAS_EXECUCAO, HORAS_PREPARACAO,
                                   VALIDAS, LINHAS)
        SELECT EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR, SUM(HORAS_EXECUCAO), SUM(HORAS_PREPARACAO), SUM(VALIDAS),
            SUM(LINHAS)
        FROM PENDENTES
        GROUP BY EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR
        HAVING SUM(LINHAS) <> 0 OR SUM(VALIDAS) <> 0 OR SUM(HORAS_EXECUCAO) <> 0 OR SUM(HORAS_PREPARACAO) <> 0
        ORDER BY 1, 2, 3, 4, 5
        ON CONFLICT (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR) DO UPDATE SET
            HORAS_EXECUCAO = DEMANDAMSVDIA.HORAS_EXECUCAO + EXCLUDED.HORAS_EXECUCAO,
            HORAS_PREPARACAO = DEMANDAMSVDIA.HORAS_PREPARACAO + EXCLUDED.HORAS_PREPARACAO,
            VALIDAS = DEMANDAMSVDIA.VALIDAS + EXCLUDED.VALIDAS,
            LINHAS = DEMANDAMSVDIA.LINHAS + EXCLUDED.LINHAS
        RETURNING EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR, LINHAS)
    SELECT array_agg(EMPRESA), array_agg(UNIDADE), array_agg(DATA), array_agg(SUBCENTRO), array_agg(NRO_OPERADOR)
    INTO vazias_empresa, vazias_unidade, vazias_data, vazias_subcentro, vazias_operador
    FROM GRAVADAS WHERE LINHAS = 0;
    IF vazias_empresa IS NOT NULL THEN
        DELETE FROM DEMANDAMSVDIA WHERE (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR) IN
            (SELECT * FROM unnest(vazias_empresa, vazias_unidade, vazias_data, vazias_subcentro, vazias_operador))
            AND LINHAS = 0;
    END IF;
    DELETE FROM DEMANDAMSVDIA_A_APLICAR WHERE TRANSACAO = NEW.TRANSACAO;
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS DEMANDAMSVDIA_A_APLICAR_FIM ON DEMANDAMSVDIA_A_APLICAR;
CREATE CONSTRAINT TRIGGER DEMANDAMSVDIA_A_APLICAR_FIM AFTER INSERT ON DEMANDAMSVDIA_A_APLICAR
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION QOR_DIA_RESUMO_APLICA();

DO $$
DECLARE
    -- As in step 31: per table (deliveries, routing demand), its name as a trigger sees it, the
    -- columns the hours depend on, the columns of the key a row meets its partners on, the
    -- condition of a row that counts, and the written rows with their partners in the other
    -- table.
    tabelas CONSTANT TEXT[] := ARRAY['vndamset', 'demandamsv'];
    colunas CONSTANT TEXT[] := ARRAY[
        'AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_QTD_ENC,'
        ' AMSET_QTD_ENTREGUE, AMSET_ENTREG_PREV, AMSET_FLAGS',
        'CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD,'
        ' NRO_OPERADOR'];
    chaves CONSTANT TEXT[] := ARRAY[
        'rtrim(AMSET_EMPRESA), rtrim(AMSET_UNIDADE), rtrim(AMSET_APLICACAO), rtrim(AMSET_PRODUTO), rtrim(AMSET_REV),'
        ' rtrim(AMSET_ENTRE_CONT)',
        'rtrim(CODIGOEMP), rtrim(CODIGOUNIDADE), rtrim(APLICACAO), rtrim(PRODUTO), rtrim(REVISAO), rtrim(PERIODO)'];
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
            -- The keys' locks first, one statement, in the keys' order; then the partners, read
            -- by the next statement with the locks held, and their sums put aside for the commit.
            corpo := corpo || format($c$
        %1$s TG_OP = %2$L THEN
            IF EXISTS (%3$s) THEN
                INSERT INTO DEMANDAMSVDIA_CHAVE (CHAVE)
                SELECT DISTINCT hashtext(concat_ws('|', %4$s)) FROM (%3$s) W ORDER BY 1
                ON CONFLICT DO NOTHING;
                PERFORM 1 FROM DEMANDAMSVDIA_CHAVE
                WHERE CHAVE IN (SELECT hashtext(concat_ws('|', %4$s)) FROM (%3$s) W)
                ORDER BY CHAVE FOR UPDATE;
                INSERT INTO DEMANDAMSVDIA_PENDENTE (TRANSACAO, EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR,
                                                    HORAS_EXECUCAO, HORAS_PREPARACAO, VALIDAS, LINHAS)
                SELECT txid_current(), E.AMSET_EMPRESA, E.AMSET_UNIDADE, E.AMSET_ENTREG_PREV, D.SUBCENTRO,
                    COALESCE(D.NRO_OPERADOR, ''),
                    SUM(SINAL * CASE WHEN V.VALIDA THEN (E.AMSET_QTD_ENC - E.AMSET_QTD_ENTREGUE) * 1.0 / D.LOTE_PROD
                                                        * D.EXECUCAO ELSE 0 END),
                    SUM(SINAL * CASE WHEN V.VALIDA THEN D.PREPARACAO ELSE 0 END),
                    SUM(SINAL * CASE WHEN V.VALIDA THEN 1 ELSE 0 END), SUM(SINAL)
                FROM (%3$s) %5$s
                CROSS JOIN LATERAL (SELECT (E.AMSET_QTD_ENC - E.AMSET_QTD_ENTREGUE) IS NOT NULL
                                           AND D.EXECUCAO IS NOT NULL AND D.PREPARACAO IS NOT NULL AS VALIDA) V
                GROUP BY E.AMSET_EMPRESA, E.AMSET_UNIDADE, E.AMSET_ENTREG_PREV, D.SUBCENTRO, COALESCE(D.NRO_OPERADOR, '');
                INSERT INTO DEMANDAMSVDIA_A_APLICAR (TRANSACAO) VALUES (txid_current()) ON CONFLICT DO NOTHING;
            END IF;$c$, CASE WHEN e = 1 THEN 'IF' ELSE 'ELSIF' END, eventos[e], escritas, chaves[t],
                                     pares[t]);
        END LOOP;
        corpo := corpo || E'\n        END IF;';
    END LOOP;
    EXECUTE format('CREATE OR REPLACE FUNCTION QOR_DIA_RESUMO() RETURNS TRIGGER LANGUAGE plpgsql SET jit = off AS %L',
                   E'BEGIN' || corpo ||
                   E'\n    END IF;\n    RETURN NULL;\nEND');
END
$$;
