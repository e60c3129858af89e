-- Step 16: the month of a production entry and of an invoice's issue, indexed (PostgreSQL).
-- The yearly production and shipping position (menu 1.5.5.1) takes one year of the views
-- VIEWMPSPROEXPV and VIEWMPSPROEXPM by their month (ANOMES, the first six characters of the
-- date); the condition reaches each branch of the views as that same expression of the source
-- date, so an index on it reads only the year asked for. ANALYZE gives the planner the spread
-- of the months, so it joins a year of rows as a whole instead of one row at a time.

CREATE INDEX IF NOT EXISTS CPRAOPTR_MES ON CPRAOPTR (SUBSTR(AOPTR_DATA, 1, 6));

CREATE INDEX IF NOT EXISTS VNDANFCD_MES ON VNDANFCD (SUBSTR(ANFCD_DATA_EMISSAO, 1, 6));

ANALYZE CPRAOPTR;

ANALYZE VNDANFCD;
