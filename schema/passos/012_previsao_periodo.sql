-- Step 12: the sales forecast read by period. The production situation of the forecast (menu
-- 1.4.4) sums a delivery range of the company's forecast and takes the same range's products
-- into each of its balance statements; the copy of forecasts reads the rows of its new day.
-- The key (company, product, period) made each of these read all the company's forecast.
-- The production balance of a period reads the open orders by their date of need, which no
-- index of CPRAOPSF led with.
CREATE INDEX IF NOT EXISTS DEMANDAMPS_PERIODO ON DEMANDAMPS (CODIGOEMP, PERIODO, PRODUTO);

CREATE INDEX IF NOT EXISTS CPRAOPSF_NECESSIDADE ON CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_DATA_NEC);
