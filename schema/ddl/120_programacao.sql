-- Finite-capacity programming: the unmet hours a weekly or monthly programme of a subcentre
-- carries into the next period of its kind, with that period's first productive day
-- ("YYYYMMDD"; blank when the calendar has none).
CREATE TABLE SALDOSEMANASFC (
    CODIGOEMP           CHAR(2)      NOT NULL,
    SUBCENTRO           CHAR(15)     NOT NULL,
    SEMANASALDO         CHAR(6)      NOT NULL,
    DATAPRODPROX        CHAR(8),
    DEMANDA             NUMERIC(18,2),
    PRIMARY KEY (CODIGOEMP, SUBCENTRO, SEMANASALDO)
);

CREATE TABLE SALDOMESSFC (
    CODIGOEMP           CHAR(2)      NOT NULL,
    SUBCENTRO           CHAR(15)     NOT NULL,
    MESSALDO            CHAR(6)      NOT NULL,
    DATAPRODPROX        CHAR(8),
    DEMANDA             NUMERIC(18,2),
    PRIMARY KEY (CODIGOEMP, SUBCENTRO, MESSALDO)
);

-- The periods of a year holding operations of open orders, and the subcentres with operations
-- in a period, read by start date across subcentres.
CREATE INDEX CPRAOPFO_INI ON CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_DATA_INI, AOPFO_SUBCENTRO);
