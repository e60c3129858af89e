-- Material requisition notes: the items with a note issued for the company and unit. The item
-- search only asks whether an item has one (a join on company, unit and item).
CREATE TABLE ADMANRMI (
    ANRMI_EMPRESA       CHAR(2)      NOT NULL,
    ANRMI_UNIDADE       CHAR(8)      NOT NULL,
    ANRMI_COD_ITEM      CHAR(16)     NOT NULL
);

CREATE INDEX ADMANRMI_ITEM ON ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_COD_ITEM);
