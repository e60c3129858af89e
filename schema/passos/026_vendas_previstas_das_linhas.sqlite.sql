-- Step 26: VIEWMPSVENDPREV, the forecast sales per company, unit, item and month, is the sum of
-- the instalment rows of VIEWMPSVENDPREVLIN (step 25), so the conditions on an instalment are
-- written there only. Same columns and rows as before. (PostgreSQL replaces the view in place,
-- since VIEWMPSMSVDISPPV depends on it; SQLite drops and creates it again.)

DROP VIEW IF EXISTS VIEWMPSVENDPREV;

CREATE VIEW VIEWMPSVENDPREV AS
SELECT EMPRESA, UNIDADE, COD_ITEM, ANOMES, SUM(VEND_PREV) AS VEND_PREV
  FROM VIEWMPSVENDPREVLIN
 GROUP BY EMPRESA, UNIDADE, COD_ITEM, ANOMES;
