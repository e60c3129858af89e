-- Occupation analysis: the open deliveries planned in a period and their routing demand, read
-- from the indexes alone (the demand query visits every routing-demand row of the period).
-- The demand rows are keyed by contractual date first, which is close to the planned date:
-- the look-ups of deliveries taken in planned-date order stay on neighbouring pages. The
-- operation closes the index so that "Carga Demanda" compares whole rows from it alone.
CREATE INDEX VNDAMSET_PREV_DEM ON VNDAMSET (AMSET_EMPRESA, AMSET_UNIDADE, AMSET_ENTREG_PREV, AMSET_FLAGS,
    AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_QTD_ENC, AMSET_QTD_ENTREGUE);
CREATE INDEX DEMANDAMSV_HORAS ON DEMANDAMSV (PERIODO, PRODUTO, APLICACAO, REVISAO, CODIGOEMP, CODIGOUNIDADE,
    SUBCENTRO, NRO_OPERADOR, LOTE_PROD, EXECUCAO, PREPARACAO, OPERACAO);
-- The primary routing row of a demand row (product revision, operation, subcentre) with every
-- value the demand takes: "Carga Demanda" compares and copies them from the index alone.
CREATE INDEX ENGAFOSC_DEMANDA ON ENGAFOSC (AFOSC_COD_ITEM, AFOSC_REV_ITEM, AFOSC_PRIO_SCT, AFOSC_OPERACAO,
    AFOSC_SUBCENTRO, AFOSC_REV_FO, AFOSC_PREPARACAO, AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_NRO_OPERADOR);
