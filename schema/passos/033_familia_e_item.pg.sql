-- Step 33: the items walked by materials family and code through one index (PostgreSQL only).
-- A read by family and item (the demand simulation's list, by family, item and month) can walk
-- the items in that order through a server cursor planned for its first rows and sort only each
-- item's few months: walking ENGAITCD_COMMC on the family alone (its equal keys in no useful
-- order) each family's rows had to be read and sorted before its first one came out (the first
-- family of the scale-100 plant, 9,154 rows). The index keeps the family as its leading column,
-- so every read by family takes it as it took the old one. SQLite keeps its own.
DROP INDEX IF EXISTS ENGAITCD_COMMC;
CREATE INDEX ENGAITCD_COMMC ON ENGAITCD (AITCD_COMMC_CODE, AITCD_COD_ITEM);
