-- Step 29: the concatenations and substrings of fixed-width text (PostgreSQL) put inline into
-- the statements that use them. They keep CHAR(n)'s trailing blanks, as on SQLite, by reading
-- the padded value; the bodies of version 1 did so through CONCAT, which is only STABLE and not
-- strict, so the planner could not put them inline into a statement and ran each as a function
-- call for every row. bpcharout gives the stored value with its blanks and textin makes it text
-- as it is: both immutable and strict, like || and SUBSTR on text, so each body is one
-- expression the planner puts in place of the call (NULL in any argument still gives NULL).
-- The same results; replaced in place, so the operators and the indexes on the month of a
-- date (step 16) keep their functions.

CREATE OR REPLACE FUNCTION QOR_CONCATENA(BPCHAR, BPCHAR) RETURNS TEXT AS
    'SELECT pg_catalog.textin(pg_catalog.bpcharout($1)) || pg_catalog.textin(pg_catalog.bpcharout($2))'
    LANGUAGE SQL IMMUTABLE STRICT;
CREATE OR REPLACE FUNCTION QOR_CONCATENA(BPCHAR, TEXT) RETURNS TEXT AS
    'SELECT pg_catalog.textin(pg_catalog.bpcharout($1)) || $2' LANGUAGE SQL IMMUTABLE STRICT;
CREATE OR REPLACE FUNCTION QOR_CONCATENA(TEXT, BPCHAR) RETURNS TEXT AS
    'SELECT $1 || pg_catalog.textin(pg_catalog.bpcharout($2))' LANGUAGE SQL IMMUTABLE STRICT;
CREATE OR REPLACE FUNCTION SUBSTR(BPCHAR, INTEGER, INTEGER) RETURNS TEXT AS
    'SELECT pg_catalog.SUBSTR(pg_catalog.textin(pg_catalog.bpcharout($1)), $2, $3)' LANGUAGE SQL IMMUTABLE STRICT;
CREATE OR REPLACE FUNCTION SUBSTR(BPCHAR, INTEGER) RETURNS TEXT AS
    'SELECT pg_catalog.SUBSTR(pg_catalog.textin(pg_catalog.bpcharout($1)), $2)' LANGUAGE SQL IMMUTABLE STRICT;
