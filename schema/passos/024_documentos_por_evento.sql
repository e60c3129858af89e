-- Step 24: the links of the MRP events to their documents read by kind in event order. The
-- documents of the events (menu 2.3.5 of the MRP program) list the orders, requisitions and
-- purchase orders of each event ordered by event, kind and number, one part per kind. The key
-- runs by event, kind and number and the index by order by kind and number: neither gives one
-- kind's links in event order, so every part was sorted whole before its first row. By kind,
-- event and number each part comes out in that order and the parts are merged as they are read.
-- Unique (the key's columns): the engine then knows each link is one row of its event and kind.
CREATE UNIQUE INDEX IF NOT EXISTS PLNAEVOR_TIPO_EVENTO
    ON PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_NUM_EVENTO, AEVOR_ORDEM_N);
