-- Functions the programs expect the database to supply (SQLite gets them from the
-- extension in schema/sqlite_ext).

CREATE FUNCTION CONV_NULL(NUMERIC) RETURNS NUMERIC AS 'SELECT COALESCE($1, 0)' LANGUAGE SQL IMMUTABLE;

-- Fixed-width text keeps its trailing blanks in concatenations and substrings, as on SQLite
-- and the classic servers: PostgreSQL turns CHAR(n) into text without them, so that
-- 'A  ' || 'B' would give 'AB' and a key built of padded codes would not match. CONCAT
-- reads the padded value; STRICT keeps NULL || x as NULL.
CREATE FUNCTION QOR_CONCATENA(BPCHAR, BPCHAR) RETURNS TEXT AS 'SELECT CONCAT($1, $2)' LANGUAGE SQL IMMUTABLE STRICT;
CREATE OPERATOR || (LEFTARG = BPCHAR, RIGHTARG = BPCHAR, FUNCTION = QOR_CONCATENA);
CREATE FUNCTION QOR_CONCATENA(BPCHAR, TEXT) RETURNS TEXT AS 'SELECT CONCAT($1, $2)' LANGUAGE SQL IMMUTABLE STRICT;
CREATE OPERATOR || (LEFTARG = BPCHAR, RIGHTARG = TEXT, FUNCTION = QOR_CONCATENA);
CREATE FUNCTION QOR_CONCATENA(TEXT, BPCHAR) RETURNS TEXT AS 'SELECT CONCAT($1, $2)' LANGUAGE SQL IMMUTABLE STRICT;
CREATE OPERATOR || (LEFTARG = TEXT, RIGHTARG = BPCHAR, FUNCTION = QOR_CONCATENA);
CREATE FUNCTION SUBSTR(BPCHAR, INTEGER, INTEGER) RETURNS TEXT AS 'SELECT pg_catalog.SUBSTR(CONCAT($1), $2, $3)' LANGUAGE SQL IMMUTABLE STRICT;
CREATE FUNCTION SUBSTR(BPCHAR, INTEGER) RETURNS TEXT AS 'SELECT pg_catalog.SUBSTR(CONCAT($1), $2)' LANGUAGE SQL IMMUTABLE STRICT;

-- QOR_DEC(x, n): x brought to n decimals as the programs write hours and quantities: half away
-- from zero on the digits of the shortest decimal text of x; negative, NULL or not a number
-- gives 0 (the SQLite extension has the same function). m units of 10^-n are the result when x
-- lies at or above the double nearest to the tie point below m and under the one above it;
-- floor(x * 10^n) is at most one unit off, so three tie points decide. One expression, so that
-- the planner puts it inline into the statement. Numbers of NUMERIC columns are taken as the
-- double a program reads from them.
CREATE FUNCTION QOR_DEC(x DOUBLE PRECISION, n INTEGER) RETURNS DOUBLE PRECISION AS
    'SELECT CASE WHEN NOT ($1 > 0) OR $1 = CAST(''Infinity'' AS DOUBLE PRECISION)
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
CREATE FUNCTION QOR_DEC(x NUMERIC, n INTEGER) RETURNS DOUBLE PRECISION AS
    'SELECT QOR_DEC(CAST($1 AS DOUBLE PRECISION), $2)' LANGUAGE SQL IMMUTABLE;
