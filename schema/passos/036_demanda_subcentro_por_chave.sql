-- Step 36: the routing demand of a subcentre by the delivery key it serves.
-- The subcentre's demand listed beside the deliveries it serves (company, unit, subcentre, then
-- application, product, revision and period, as a delivery meets its routing demand) was read on
-- PostgreSQL by walking every delivery and searching the subcentre's demand rows of each one
-- through the index by subcentre and period; this index gives the rows of one delivery at once.
CREATE INDEX IF NOT EXISTS DEMANDAMSV_SBCT_CHAVE ON DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, SUBCENTRO, APLICACAO, PRODUTO, REVISAO, PERIODO);
