-- Step 6: the substitutes of an item kept by the engineering system around the suite (which
-- item may stand in for which, and by what factor), read by the item's drill-down. The table
-- has no company: a substitution holds for every company.

CREATE TABLE IF NOT EXISTS ENGASUBS (
    ASUBS_COD_ITEM      CHAR(16)     NOT NULL,
    ASUBS_COD_ITEM_SUB  CHAR(16)     NOT NULL,
    ASUBS_FATOR         NUMERIC(18,7),
    PRIMARY KEY (ASUBS_COD_ITEM, ASUBS_COD_ITEM_SUB)
);
