-- Step 33: the items walked by materials family and code through one index (PostgreSQL only).
-- The demand simulation's list (by family, item and month) is read as its rows come, through a
-- server cursor planned for its first rows: walking ENGAITCD_COMMC (family alone, its equal keys
-- in no useful order) each family's rows had to be read and sorted before its first one came out
-- (the first family of the scale-100 plant, 9,154 rows, before the first screenful). With the
-- code after the family the items come in the list's order, only each item's few months are
-- sorted, and the first rows come at once. The index keeps the family as its leading column, so
-- every read by family takes it as it took the old one. SQLite keeps its own: its reading there
-- already sorts each family's rows as they come.
DROP INDEX IF EXISTS ENGAITCD_COMMC;
CREATE INDEX ENGAITCD_COMMC ON ENGAITCD (AITCD_COMMC_CODE, AITCD_COD_ITEM);
