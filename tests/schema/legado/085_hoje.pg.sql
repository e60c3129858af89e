-- Today's date as "YYYYMMDD" on the server, for the views that date the stock on hand.
CREATE VIEW QORHOJE AS SELECT to_char(current_date, 'YYYYMMDD') AS HOJE;
