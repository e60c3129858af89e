-- The master-plan export (menu 1.4.7): the open MSV demand hours of each sequenced subcentre
-- loaded day by day onto its free capacity, one row per piece, for a consumer outside the
-- suite. An export replaces all rows of the company. Rows carry no delivery key: two
-- deliveries of one product planned on one day can give identical rows, so there is no key.
CREATE TABLE EXPDEMANMPS (
    CODIGOEMP           CHAR(2)      NOT NULL,
    SUBCENTRO           CHAR(15)     NOT NULL,
    PRODUTO             CHAR(16)     NOT NULL,
    DEMANDA             NUMERIC(18,2),
    DATAOCUPACAO        CHAR(8),
    DATAPREVISTA        CHAR(8),
    ATENDIDA            CHAR(1)
);

CREATE INDEX EXPDEMANMPS_EMP ON EXPDEMANMPS (CODIGOEMP);
