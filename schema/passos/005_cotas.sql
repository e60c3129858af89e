-- Step 5: the sales quotas of the surrounding system (a quantity per company, item and period)
-- and the view the forecast's import from quotas reads them through, with the item's
-- description.

CREATE TABLE IF NOT EXISTS VNDACOTA (
    ACOTA_EMPRESA       CHAR(2)      NOT NULL,
    ACOTA_COD_ITEM      CHAR(16)     NOT NULL,
    ACOTA_DATA_INI      CHAR(8)      NOT NULL,
    ACOTA_DATA_FIN      CHAR(8)      NOT NULL,
    ACOTA_QUANTIDADE    NUMERIC(18,2),
    PRIMARY KEY (ACOTA_EMPRESA, ACOTA_COD_ITEM, ACOTA_DATA_INI)
);

DROP VIEW IF EXISTS VIEWCOTAITEM;

CREATE VIEW VIEWCOTAITEM AS
SELECT ACOTA_EMPRESA     AS EMPRESA,
       ACOTA_COD_ITEM    AS COD_ITEM,
       AITCD_DESCRICAO   AS DESCITEM,
       ACOTA_DATA_INI    AS DATAINI,
       ACOTA_DATA_FIN    AS DATAFIN,
       ACOTA_QUANTIDADE  AS COTA
  FROM VNDACOTA
  LEFT JOIN ENGAITCD ON AITCD_COD_ITEM = ACOTA_COD_ITEM;
