-- Step 34: one index for the orders of a generation run by their originating order.
-- GERAOPMPS carried two indexes on the same columns (company, unit, originating order): the
-- orders' own and the one added with the deletion of a whole run. Every order a generation
-- writes or deletes kept an entry in both; the second goes.
DROP INDEX IF EXISTS GERAOPMPS_ORIGEM;
