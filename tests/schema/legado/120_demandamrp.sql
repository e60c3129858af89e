-- Routing demand of the open MRP events ("Carga Demanda" of the MRP occupation analysis):
-- per event key (company, unit, application, item, revision, calendar date of the event's
-- start) the operations of the item's primary routing. Same columns as DEMANDAMSV.
CREATE TABLE DEMANDAMRP (
    CODIGOEMP           CHAR(2)      NOT NULL,
    CODIGOUNIDADE       CHAR(8)      NOT NULL,
    APLICACAO           CHAR(15)     NOT NULL,
    PRODUTO             CHAR(16)     NOT NULL,
    REVISAO             CHAR(2)      NOT NULL,
    PERIODO             CHAR(8)      NOT NULL,
    OPERACAO            CHAR(4)      NOT NULL,
    SUBCENTRO           CHAR(15)     NOT NULL,
    PREPARACAO          NUMERIC(18,2),
    EXECUCAO            NUMERIC(18,2),
    LOTE_PROD           NUMERIC(18,3),
    NRO_OPERADOR        CHAR(3),
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO, SUBCENTRO)
);

-- The event join (item, revision and start date first, the columns of the hours after them):
-- the occupation query reads the rows of each event from the index alone.
CREATE INDEX DEMANDAMRP_EVENTO ON DEMANDAMRP (PRODUTO, PERIODO, REVISAO, APLICACAO, CODIGOEMP, CODIGOUNIDADE,
    SUBCENTRO, NRO_OPERADOR, LOTE_PROD, EXECUCAO, PREPARACAO);

-- The events of a company and unit by start day (the occupation query and the load take the
-- events that start in a period, or up to a date).
CREATE INDEX PLNAEVEN_INICIO ON PLNAEVEN (AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_DATA_INICIO);
