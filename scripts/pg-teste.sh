#!/usr/bin/env bash
# Starts the local PostgreSQL server (when installed) and makes sure the test role and
# database exist. Prints the ODBC connection string for the tests, or nothing when no
# server could be started (the PostgreSQL tests are then skipped).
set -u
command -v pg_lsclusters >/dev/null 2>&1 || exit 0
versao=$(pg_lsclusters -h 2>/dev/null | awk 'NR==1{print $1}')
[ -n "$versao" ] || exit 0
pg_ctlcluster "$versao" main start >/dev/null 2>&1 || true
for _ in $(seq 1 20); do
  pg_isready -q -h 127.0.0.1 && break
  sleep 0.5
done
pg_isready -q -h 127.0.0.1 || exit 0
como_pg=(su postgres -c)
[ "$(id -u)" -ne 0 ] && como_pg=(sudo -u postgres sh -c)
"${como_pg[@]}" "psql -tAc \"SELECT 1 FROM pg_roles WHERE rolname='qorteste'\"" 2>/dev/null | grep -q 1 ||
  "${como_pg[@]}" "psql -qc \"CREATE ROLE qorteste LOGIN PASSWORD 'qorteste'\"" >/dev/null 2>&1
"${como_pg[@]}" "psql -tAc \"SELECT 1 FROM pg_database WHERE datname='qorteste'\"" 2>/dev/null | grep -q 1 ||
  "${como_pg[@]}" "createdb -O qorteste qorteste" >/dev/null 2>&1
echo 'DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=5432;Database=qorteste;Uid=qorteste;Pwd=qorteste;'
