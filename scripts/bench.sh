#!/usr/bin/env bash
# Builds, generates the benchmark plant (build/bin/bench.db, scale 100 unless QOR_ESCALA says
# otherwise) timing its generation and typical reads, then runs the planning-library and the
# occupation benchmarks on it. With the local PostgreSQL server up (scripts/pg-teste.sh) the
# same plant is generated in its database "qorbench" and the reads and the occupation
# benchmark run there too, printed after the SQLite figures. Not part of the test suite.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/build.sh"
build="${QOR_BUILD:-$raiz/build}"
bin="$build/bin"
banco="$bin/bench.db"
escala="${QOR_ESCALA:-100}"
echo "== SQLite"
"$bin/bench_planta" --escala "$escala" --banco "$banco"
if [ -x "$bin/bench_biblioteca" ]; then
  "$bin/bench_biblioteca" "$banco"
fi
"$bin/bench_ocupacao" "$banco"
if teste="$("$raiz/scripts/pg-teste.sh" 2>/dev/null)"; then
  como_pg=(su postgres -c)
  [ "$(id -u)" -ne 0 ] && como_pg=(sudo -u postgres sh -c)
  porta="${QOR_PG_PORTA:-5432}"
  "${como_pg[@]}" "psql -p $porta -tAc \"SELECT 1 FROM pg_database WHERE datname='qorbench'\"" | grep -q 1 ||
    "${como_pg[@]}" "createdb -p $porta -O qorteste qorbench"
  conexao="${teste/Database=qorteste;/Database=qorbench;}"
  echo "== PostgreSQL"
  "$bin/bench_planta" --escala "$escala" --postgresql "$conexao"
  "$bin/bench_ocupacao" --postgresql "$conexao"
else
  echo "== PostgreSQL: no local server, skipped"
fi
