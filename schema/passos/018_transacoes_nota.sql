-- Step 17: the stock transactions of invoices read by their invoice line. The stock position's
-- view (VIEWMPSESTOQUE) keeps only the invoice lines whose stock has not been moved yet, asking
-- for each line whether a transaction of it exists; the only index of VNDANFTR led with the
-- company and the item, so each line read every transaction of its company.
CREATE INDEX IF NOT EXISTS VNDANFTR_LINHA ON VNDANFTR (ANFTR_EMPRESA, ANFTR_UNIDADE, ANFTR_TIPO_NOTA, ANFTR_NUM_NOTA, ANFTR_LINHA_NOTA);
