-- Step 40 on PostgreSQL: each mark has a number of its own (ID), so that a reload takes away
-- exactly the marks it read and found answered, while another reload, of another period, reads
-- and keeps the rest at the same time; neither waits for the other's marks.
ALTER TABLE DEMANDAMARCA ADD COLUMN IF NOT EXISTS ID BIGSERIAL;
