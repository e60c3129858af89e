-- Tables and views the planning library reads that no other part of the schema holds:
-- quality-lot parameters per company and unit, shop-floor activities, and the item
-- descriptions view.

CREATE TABLE GRLAPCGQ (
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    FLAG_GERA_LOTE_OP   CHAR(1),
    LOTE_UNICO_EXPL     CHAR(1),
    MASCARA_LOTE_OP     CHAR(15),
    PRIMARY KEY (EMPRESA, UNIDADE)
);

CREATE TABLE GRLAATIV (
    AATIV_EMPRESA       CHAR(2)      NOT NULL,
    AATIV_UNIDADE       CHAR(8)      NOT NULL,
    AATIV_CODIGO        CHAR(6)      NOT NULL,
    AATIV_DESCRICAO     CHAR(40),
    AATIV_ABREVIADA     CHAR(15),
    PRIMARY KEY (AATIV_EMPRESA, AATIV_UNIDADE, AATIV_CODIGO)
);

CREATE VIEW VIEWDETALHEITEM AS
SELECT AITCD_COD_ITEM   AS COD_ITEM,
       AITCD_DESCRICAO  AS DESCITEM
  FROM ENGAITCD;
