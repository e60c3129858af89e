#!/usr/bin/env bash
# Builds, generates the benchmark plants of scale 20 and 100 (kept in QOR_BENCH_DIR, by default
# build/bench; an existing plant is reused, QOR_BENCH_NOVA=1 generates them again) and runs every
# benchmark of bench/ on both. Each benchmark prints one line per operation with the project's
# time, the time of the same work as set-based SQL on the same file, their ratio and the
# statements sent; at the end a table gives, per operation, the ratio at each scale and the growth
# of the project's time from scale 20 to 100 (5 times the rows). With the local PostgreSQL
# server up (scripts/pg-teste.sh) the same plants are kept in its databases qorbench<scale>
# (QOR_BENCH_PG names another prefix; generated when missing, or again with QOR_BENCH_NOVA=1)
# and the benchmarks that take --postgresql (ocupacao, biblioteca, slp, msv, simulacao) run
# there too, printed after the SQLite figures.
# Not part of the test suite.
#   QOR_ESCALAS="20 100" scripts/bench.sh
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/build.sh"
build="${QOR_BUILD:-$raiz/build}"
bin="$build/bin"
pasta="${QOR_BENCH_DIR:-$build/bench}"
escalas=(${QOR_ESCALAS:-20 100})
mkdir -p "$pasta"
saida="$(mktemp -d)"
trap 'rm -rf "$saida"' EXIT

for e in "${escalas[@]}"; do
  banco="$pasta/planta-$e.db"
  if [ ! -f "$banco" ] || [ "${QOR_BENCH_NOVA:-0}" = 1 ]; then
    "$bin/bench_planta" --escala "$e" --banco "$banco"
  fi
  echo "== escala $e ($banco)"
  for b in bench_ocupacao bench_biblioteca bench_slp bench_msv bench_simulacao bench_previsao bench_demanda bench_geracao bench_semestre; do
    "$bin/$b" "$banco" | tee -a "$saida/escala-$e.txt"
  done
done

# Lines "operation: projeto X s, referência Y s, razão Z, N comandos (...)".
tabela() {
  sed -n 's/^\(.*\): projeto \([0-9.]*\) s, referência \([0-9.]*\) s, razão \([0-9.]*\), \([0-9]*\) comandos.*$/\1|\2|\3|\4|\5/p' "$1"
}
crescimento() { # prefixo of the result files, title
  [ "${#escalas[@]}" -ge 2 ] || return 0
  local a="${escalas[0]}" b="${escalas[${#escalas[@]}-1]}"
  echo
  echo "== $2: crescimento da escala $a para $b"
  printf '%-62s %9s %9s %9s %9s %11s\n' "operação" "s ($a)" "razão" "s ($b)" "razão" "crescimento"
  join -t '|' <(tabela "$saida/$1-$a.txt" | sort -t '|' -k1,1) <(tabela "$saida/$1-$b.txt" | sort -t '|' -k1,1) |
    awk -F '|' '{ c = ($2 > 0) ? $6 / $2 : 0; printf "%-62s %9.3f %9.2f %9.3f %9.2f %10.1fx\n", $1, $2, $4, $6, $8, c }'
}
crescimento escala SQLite

if teste="$("$raiz/scripts/pg-teste.sh" 2>/dev/null)"; then
  como_pg=(su postgres -c)
  [ "$(id -u)" -ne 0 ] && como_pg=(sudo -u postgres sh -c)
  porta="${QOR_PG_PORTA:-5432}"
  for e in "${escalas[@]}"; do
    base="${QOR_BENCH_PG:-qorbench}$e"
    "${como_pg[@]}" "psql -p $porta -tAc \"SELECT 1 FROM pg_database WHERE datname='$base'\"" | grep -q 1 ||
      "${como_pg[@]}" "createdb -p $porta -O qorteste $base"
    conexao="${teste/Database=qorteste;/Database=$base;}"
    if [ "${QOR_BENCH_NOVA:-0}" = 1 ] ||
       ! "${como_pg[@]}" "psql -p $porta -d $base -tAc \"SELECT to_regclass('public.vndamset') IS NOT NULL\"" | grep -q t; then
      "$bin/bench_planta" --escala "$e" --postgresql "$conexao"
    fi
    echo "== PostgreSQL, escala $e (banco $base)"
    for b in bench_ocupacao bench_biblioteca bench_slp bench_msv bench_simulacao bench_semestre; do
      "$bin/$b" --postgresql "$conexao" | tee -a "$saida/pg-$e.txt"
    done
  done
  crescimento pg PostgreSQL
else
  echo "== PostgreSQL: no local server, skipped"
fi
