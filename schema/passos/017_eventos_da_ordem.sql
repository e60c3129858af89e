-- Step 17: the events of a production order read by the order. The rescheduling of the orders
-- below an order in the event network starts from the order's own events (type and number of
-- the order) and needs their event numbers. The index by order did not hold the event number,
-- so SQLite, which prefers an index that answers the whole read, went through the key instead
-- and read every event of the company and unit for each order moved. The index by order now
-- carries the event number and takes the place of the old one (the same leading columns).
DROP INDEX IF EXISTS PLNAEVOR_ORDEM;

CREATE INDEX IF NOT EXISTS PLNAEVOR_ORDEM_EVENTO
    ON PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, AEVOR_NUM_EVENTO);
