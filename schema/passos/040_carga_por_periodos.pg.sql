-- Step 40 on PostgreSQL: each mark has a number of its own (ID), so that a reload takes away
-- exactly the marks it read and found answered, while another reload, of another period, reads
-- and keeps the rest at the same time; neither waits for the other's marks.
ALTER TABLE DEMANDAMARCA ADD COLUMN IF NOT EXISTS ID BIGSERIAL;
-- The MRP routing demand reads the calendar only for the date of each production day's number
-- (ACALE_DATA, ACALE_DATA_SEQ): a write of the productive hours alone marks nothing (step 38
-- marked the whole MRP routing demand for it, so that every reload after such a write compared
-- every row).
DROP TRIGGER IF EXISTS CPRACALE_MARCA ON CPRACALE;
CREATE TRIGGER CPRACALE_MARCA AFTER INSERT OR UPDATE OF ACALE_DATA, ACALE_DATA_SEQ OR DELETE OR TRUNCATE ON CPRACALE
    FOR EACH STATEMENT EXECUTE FUNCTION QOR_MARCA_DEMANDA();
