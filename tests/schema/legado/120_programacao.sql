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

-- The periods of a year holding operations of open orders: the operations of a day by start
-- date alone (order number included), and the open orders of a company and unit from their
-- status without reading the order rows.
CREATE INDEX CPRAOPFO_INI ON CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_DATA_INI, AOPFO_SUBCENTRO, AOPFO_NUM_OP);
CREATE INDEX CPRAOPSF_SITUACAO ON CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_DATA_TER, AOPSF_DATA_ENC, AOPSF_DATA_EFET,
    AOPSF_NUM_OP, AOPSF_QTD_FABRICAR, AOPSF_QTD_FABRICAD);
-- The operations of a subcentre in a period with their orders, from the index alone (the
-- subcentre check, its pick list and the calculation's reads).
CREATE INDEX CPRAOPFO_SBCT_OP ON CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_SUBCENTRO, AOPFO_DATA_INI, AOPFO_NUM_OP);
