-- Step 27: QOR_DEC of NULL gives 0, as its description and the SQLite extension say (the first
-- test, NOT (x > 0), is unknown for NULL, so the value went through as NULL: a sum over no rows,
-- or a NULL hours column, wrote NULL on PostgreSQL and 0 on SQLite). Replaced in place; the
-- NUMERIC form calls this one.

CREATE OR REPLACE FUNCTION QOR_DEC(x DOUBLE PRECISION, n INTEGER) RETURNS DOUBLE PRECISION AS
    'SELECT CASE WHEN $1 IS NULL OR NOT ($1 > 0) OR $1 = CAST(''Infinity'' AS DOUBLE PRECISION)
                      OR $1 = CAST(''NaN'' AS DOUBLE PRECISION) THEN 0
                 WHEN $1 * CAST(10 ^ $2 AS DOUBLE PRECISION) >= 4503599627370496 THEN $1
                 ELSE (floor($1 * CAST(10 ^ $2 AS DOUBLE PRECISION)) - 1
                       + CASE WHEN $1 >= (2 * floor($1 * CAST(10 ^ $2 AS DOUBLE PRECISION)) - 1)
                                         / (2 * CAST(10 ^ $2 AS DOUBLE PRECISION)) THEN 1 ELSE 0 END
                       + CASE WHEN $1 >= (2 * floor($1 * CAST(10 ^ $2 AS DOUBLE PRECISION)) + 1)
                                         / (2 * CAST(10 ^ $2 AS DOUBLE PRECISION)) THEN 1 ELSE 0 END
                       + CASE WHEN $1 >= (2 * floor($1 * CAST(10 ^ $2 AS DOUBLE PRECISION)) + 3)
                                         / (2 * CAST(10 ^ $2 AS DOUBLE PRECISION)) THEN 1 ELSE 0 END)
                      / CAST(10 ^ $2 AS DOUBLE PRECISION) END'
    LANGUAGE SQL IMMUTABLE;
