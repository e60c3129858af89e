-- Functions the programs expect the database to supply (SQLite gets them from the
-- extension in schema/sqlite_ext).

CREATE FUNCTION CONV_NULL(NUMERIC) RETURNS NUMERIC AS 'SELECT COALESCE($1, 0)' LANGUAGE SQL IMMUTABLE;
