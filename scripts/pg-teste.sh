#!/usr/bin/env bash
# Starts the local PostgreSQL server (when installed) and makes sure the test role and
# database exist. Prints the ODBC connection string for the tests and exits 0; when no
# server can be started prints nothing, writes the reason as one line on stderr and exits 1.
# QOR_PG_PORTA names another port (default 5432).
set -u
porta="${QOR_PG_PORTA:-5432}"
falha() { echo "PostgreSQL: $*" >&2; exit 1; }
command -v pg_lsclusters >/dev/null 2>&1 || falha "not installed (no pg_lsclusters; see scripts/install-deps.sh)"
versao=$(pg_lsclusters -h 2>/dev/null | awk 'NR==1{print $1}')
[ -n "$versao" ] || falha "no cluster (pg_lsclusters lists none)"
pg_ctlcluster "$versao" main start >/dev/null 2>&1 || true
for _ in $(seq 1 20); do
  pg_isready -q -h 127.0.0.1 -p "$porta" && break
  sleep 0.5
done
pg_isready -q -h 127.0.0.1 -p "$porta" || falha "server $versao/main does not answer on 127.0.0.1:$porta"
como_pg=(su postgres -c)
[ "$(id -u)" -ne 0 ] && como_pg=(sudo -u postgres sh -c)
"${como_pg[@]}" "psql -p $porta -tAc \"SELECT 1 FROM pg_roles WHERE rolname='qorteste'\"" 2>/dev/null | grep -q 1 ||
  "${como_pg[@]}" "psql -p $porta -qc \"CREATE ROLE qorteste LOGIN PASSWORD 'qorteste'\"" >/dev/null 2>&1
"${como_pg[@]}" "psql -p $porta -tAc \"SELECT 1 FROM pg_database WHERE datname='qorteste'\"" 2>/dev/null | grep -q 1 ||
  "${como_pg[@]}" "createdb -p $porta -O qorteste -T template0 --lc-collate=C qorteste" >/dev/null 2>&1
# A test's commits need not wait for the log to reach the disk (only a crash of the server could
# lose them, and a test database is worth nothing then): the test role's sessions of the test
# database commit so. Its sessions of other databases (the benchmarks' plants) keep the default.
"${como_pg[@]}" "psql -p $porta -qc \"ALTER ROLE qorteste IN DATABASE qorteste SET synchronous_commit = off\"" >/dev/null 2>&1
# A schema a test analysed or vacuumed is handed on to the next test with the planner's counts of
# its tables and indexes put back as the programs' schema left them, and its statistics gone:
# writes to the catalogue only a superuser may make, for relations the calling role owns.
"${como_pg[@]}" "psql -p $porta -d qorteste -q -v ON_ERROR_STOP=1" >/dev/null 2>&1 <<'SQL'
CREATE OR REPLACE FUNCTION public.qor_teste_repoe_contagens(contagens text) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $f$
  WITH m AS (SELECT split_part(e, ':', 1)::oid AS oid, split_part(e, ':', 2)::int AS p,
                    split_part(e, ':', 3)::real AS t, split_part(e, ':', 4)::int AS v
             FROM unnest(string_to_array(contagens, ',')) e),
       d AS (DELETE FROM pg_statistic s USING m, pg_class c WHERE s.starelid = m.oid AND c.oid = m.oid
             AND c.relowner = (SELECT oid FROM pg_roles WHERE rolname = session_user) RETURNING 1)
  UPDATE pg_class c SET relpages = m.p, reltuples = m.t, relallvisible = m.v FROM m
   WHERE c.oid = m.oid AND c.relowner = (SELECT oid FROM pg_roles WHERE rolname = session_user)
     AND (c.relpages, c.reltuples, c.relallvisible) IS DISTINCT FROM (m.p, m.t, m.v)
$f$;
REVOKE ALL ON FUNCTION public.qor_teste_repoe_contagens(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.qor_teste_repoe_contagens(text) TO qorteste;
-- A schema a test takes may have waited while autovacuum vacuumed or analysed it (the rows the
-- test that handed it on wrote and deleted count for its tables): its counts and statistics are
-- mended as above, and its tables' activity counters set to zero, as a new table has them, so
-- autovacuum leaves them alone during the test as it would a new schema's.
CREATE OR REPLACE FUNCTION public.qor_teste_prepara_esquema(contagens text) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $f$
  SELECT pg_stat_reset_single_table_counters(c.oid) FROM pg_class c
   WHERE c.oid IN (SELECT split_part(e, ':', 1)::oid FROM unnest(string_to_array(contagens, ',')) e)
     AND c.relkind = 'r' AND c.relowner = (SELECT oid FROM pg_roles WHERE rolname = session_user);
  SELECT public.qor_teste_repoe_contagens(contagens);
$f$;
REVOKE ALL ON FUNCTION public.qor_teste_prepara_esquema(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.qor_teste_prepara_esquema(text) TO qorteste;
SQL
# A test's schema is named t<process>_<id> and dropped when the test ends; a test run that is
# killed leaves its schemas behind. Those whose process is gone are dropped here.
for esquema in $("${como_pg[@]}" "psql -p $porta -d qorteste -tAc \"SELECT nspname FROM pg_namespace WHERE nspname LIKE 't%'\"" 2>/dev/null); do
  [[ "$esquema" =~ ^t([0-9]+)_[0-9a-f]+$ ]] || continue
  [ -d "/proc/${BASH_REMATCH[1]}" ] && continue
  "${como_pg[@]}" "psql -p $porta -d qorteste -qc 'DROP SCHEMA IF EXISTS $esquema CASCADE'" >/dev/null 2>&1
done
# A schema a finished test handed on to the next is named q<schema key>_<id> and kept across runs;
# the second word of its comment is the time it was handed on. The schema key is that of a build's
# programs' schema: when no schema of a key was handed on for an hour, no test of that build
# runs now (an older build, another branch's), and its schemas only lengthen the catalogues every
# test reads. They are dropped here (the build that comes back to them builds them again).
limite=$(( $(date +%s) - 3600 ))
for esquema in $("${como_pg[@]}" "psql -p $porta -d qorteste -tAc \"SELECT nspname FROM (SELECT nspname, max(COALESCE(NULLIF(split_part(obj_description(oid, 'pg_namespace'), ' ', 2), ''), '0')::bigint) OVER (PARTITION BY split_part(nspname, '_', 1)) AS ultima FROM pg_namespace WHERE nspname ~ '^q[0-9a-f]+_[0-9a-f]+\\$') k WHERE ultima < $limite\"" 2>/dev/null); do
  "${como_pg[@]}" "psql -p $porta -d qorteste -qc 'DROP SCHEMA IF EXISTS $esquema CASCADE'" >/dev/null 2>&1
done
# CommLog=0;Debug=0: the driver's installed defaults may log each connection into a file of
# the temporary folder that every account reads.
echo "DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=$porta;Database=qorteste;Uid=qorteste;Pwd=qorteste;CommLog=0;Debug=0;"
