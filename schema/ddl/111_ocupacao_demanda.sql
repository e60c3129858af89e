-- Occupation analysis: the open deliveries planned in a period and their routing demand, read
-- from the indexes alone (the demand query visits every routing-demand row of the period).
-- The demand rows are keyed by contractual date first, which is close to the planned date:
-- the look-ups of deliveries taken in planned-date order stay on neighbouring pages.
CREATE INDEX VNDAMSET_PREV_DEM ON VNDAMSET (AMSET_EMPRESA, AMSET_UNIDADE, AMSET_ENTREG_PREV, AMSET_FLAGS,
    AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_QTD_ENC, AMSET_QTD_ENTREGUE);
CREATE INDEX DEMANDAMSV_HORAS ON DEMANDAMSV (PERIODO, PRODUTO, APLICACAO, REVISAO, CODIGOEMP, CODIGOUNIDADE,
    SUBCENTRO, NRO_OPERADOR, LOTE_PROD, EXECUCAO, PREPARACAO);
