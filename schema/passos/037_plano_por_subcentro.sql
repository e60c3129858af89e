-- Step 37: the MRP capacity demand by subcentre.
-- The production plan lists the MRP events subcentre by subcentre in the subcentres' order; with
-- the demand of one subcentre (or a short run of them) found through this index, the plan is read
-- a few subcentres at a time and its first subcentre shows before the others are read.
CREATE INDEX IF NOT EXISTS DEMANDAMRP_SBCT ON DEMANDAMRP (CODIGOEMP, CODIGOUNIDADE, SUBCENTRO, PERIODO);
