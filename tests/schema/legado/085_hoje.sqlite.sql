-- Today's date as "YYYYMMDD" in the local time of the database's host, for the views that date
-- the stock on hand.
CREATE VIEW QORHOJE AS SELECT strftime('%Y%m%d', 'now', 'localtime') AS HOJE;
