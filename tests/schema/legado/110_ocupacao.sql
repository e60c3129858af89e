-- Occupation analysis: the machines of a subcentre within a work-centre range (the demand
-- query tests it once per routing-demand row).
CREATE INDEX CPRACCTR_SBCT_CTRB ON CPRACCTR (ACCTR_EMPRESA, ACCTR_UNIDADE, ACCTR_SUB_CENTRO, ACCTR_CENTRO_TRAB);
