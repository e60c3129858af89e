-- Step 2: the demand summary. Its rows are computed from the deliveries and routing demand
-- present once the step's statements have run (esquema::recalculaResumoDemanda).
--
-- Routing demand of the open deliveries summed per subcentre and planned date, kept current by
-- the writers of VNDAMSET and DEMANDAMSV (triggers in this step's engine files). A row holds,
-- for the open deliveries (flags other than "F" and "E") planned on DATA and their routing-demand rows of
-- that subcentre and operator count with a lot other than zero:
--   HORAS_EXECUCAO    sum of (open quantity / LOTE_PROD) * EXECUCAO,
--   HORAS_PREPARACAO  sum of PREPARACAO,
-- both over the pairs whose hours are known (open quantity, EXECUCAO and PREPARACAO not null;
-- VALIDAS counts them), and LINHAS counts every pair. The hours of a day are
-- (HORAS_EXECUCAO * f) + (HORAS_PREPARACAO * f), f the planning units' factor, and none when
-- VALIDAS is zero; a row whose LINHAS falls to zero is removed. A null operator count is kept
-- as ''.
CREATE TABLE IF NOT EXISTS DEMANDAMSVDIA (
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    DATA                CHAR(8)      NOT NULL,
    SUBCENTRO           CHAR(15)     NOT NULL,
    NRO_OPERADOR        CHAR(3)      NOT NULL,
    HORAS_EXECUCAO      NUMERIC      NOT NULL,
    HORAS_PREPARACAO    NUMERIC      NOT NULL,
    VALIDAS             INTEGER      NOT NULL,
    LINHAS              INTEGER      NOT NULL,
    PRIMARY KEY (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR)
);

-- The rows just emptied, for the triggers to remove them.
CREATE INDEX IF NOT EXISTS DEMANDAMSVDIA_VAZIA ON DEMANDAMSVDIA (EMPRESA) WHERE LINHAS = 0;
