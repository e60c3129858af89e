-- Step 32: room for updates that write no index entry in the orders' operations and the limits
-- they pass on (PostgreSQL only).
-- Rescheduling orders rewrites the start (date, hour) of their operations (CPRAOPFO) and the
-- limit each passes to the next (INFOOPFO): over a hundred thousand rows of each at a large
-- plant. A limit is on no index, and a start that keeps its date changes no indexed column, but
-- both tables were packed full, so each new row version went to another page with an entry in
-- every index (INFOOPFO's key; CPRAOPFO's key and its two indexes by start). Their pages now keep
-- a fifth free, and both tables are written again in their key's order (an order's operations
-- together) to take it.

ALTER TABLE CPRAOPFO SET (fillfactor = 80);
CLUSTER CPRAOPFO USING CPRAOPFO_PKEY;
ALTER TABLE INFOOPFO SET (fillfactor = 80);
CLUSTER INFOOPFO USING INFOOPFO_PKEY;
