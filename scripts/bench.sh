#!/usr/bin/env bash
# Builds, generates the benchmark plants (scale 20 by default; QOR_ESCALAS="20 100" for more) kept
# in QOR_BENCH_DIR (by default build/bench; an existing plant is reused, QOR_BENCH_NOVA=1
# generates them again) and runs every benchmark of bench/ on them, headless (offscreen platform).
# Each benchmark prints one line per operation with the project's time, the time of the same work
# done the fastest honest way on the same data (or "sem referência"), their ratio and the
# statements sent. With the local PostgreSQL server up (scripts/pg-teste.sh) the same plants are
# kept in its databases qorbench<scale> (QOR_BENCH_PG names another prefix; generated when
# missing, or again with QOR_BENCH_NOVA=1) and the benchmarks that take --postgresql run there
# too. At the end one table gives, per operation, each engine and scale's time, reference and
# ratio, and the growth of the project's time from the first scale to the last.
# Not part of the test suite.
#   QOR_ESCALAS="20 100" scripts/bench.sh
set -euo pipefail
export QT_QPA_PLATFORM=offscreen
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/build.sh"
build="${QOR_BUILD:-$raiz/build}"
bin="$build/bin"
pasta="${QOR_BENCH_DIR:-$build/bench}"
escalas=(${QOR_ESCALAS:-20})
mkdir -p "$pasta"
saida="$(mktemp -d)"
trap 'rm -rf "$saida"' EXIT

for e in "${escalas[@]}"; do
  banco="$pasta/planta-$e.db"
  if [ ! -f "$banco" ] || [ "${QOR_BENCH_NOVA:-0}" = 1 ]; then
    "$bin/bench_planta" --escala "$e" --banco "$banco"
  fi
  echo "== escala $e ($banco)"
  for b in bench_ocupacao bench_biblioteca bench_slp bench_msv bench_simulacao bench_previsao bench_demanda bench_geracao bench_semestre bench_compras bench_preparo bench_turnos bench_estoque bench_producao_item bench_analise_msv bench_analitica bench_posicao; do
    "$bin/$b" "$banco" | tee -a "$saida/sqlite-$e.txt"
  done
done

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
    for b in bench_ocupacao bench_biblioteca bench_slp bench_msv bench_simulacao bench_geracao bench_semestre bench_compras bench_preparo bench_turnos bench_estoque bench_producao_item bench_analise_msv bench_analitica bench_posicao; do
      "$bin/$b" --postgresql "$conexao" | tee -a "$saida/postgresql-$e.txt"
    done
  done
else
  echo "== PostgreSQL: no local server, skipped"
fi

# One table: a row per operation, for each engine and scale its time, reference and ratio
# ("-" where it did not run; "sem ref." where it has no reference), and the growth of the project's
# time from the first scale to the last on each engine. Lines read: "operation: projeto X s,
# referência Y s, razão Z, N comandos (...)" and "operation: projeto X s, sem referência, N comandos".
colunas=()
for m in sqlite postgresql; do
  for e in "${escalas[@]}"; do
    [ -s "$saida/$m-$e.txt" ] && colunas+=("$m-$e")
  done
done
echo
echo "== tabela (segundos; razão = projeto / referência)"
for c in "${colunas[@]}"; do
  sed -n -e 's/^\(.*\): projeto \([0-9.]*\) s, referência \([0-9.]*\) s, razão \([0-9.]*\), \([0-9]*\) comandos.*$/'"$c"'|\1|\2|\3|\4|\5/p' \
         -e 's/^\(.*\): projeto \([0-9.]*\) s, sem referência, \([0-9]*\) comandos.*$/'"$c"'|\1|\2|||\3/p' "$saida/$c.txt"
done | awk -F '|' -v colunas="${colunas[*]}" -v primeira="${escalas[0]}" -v ultima="${escalas[${#escalas[@]}-1]}" '
  BEGIN { n = split(colunas, col, " ") }
  { if (!(($2) in visto)) { visto[$2] = 1; ops[++nops] = $2 }
    t[$1, $2] = $3; r[$1, $2] = $4; z[$1, $2] = $5 }
  END {
    printf "%-58s", "operação"
    for (i = 1; i <= n; i++) printf " | %-26s", col[i] " (s / ref / razão)"
    printf " | %s\n", "crescimento " primeira "→" ultima
    for (k = 1; k <= nops; k++) {
      o = ops[k]; printf "%-58s", substr(o, 1, 58)
      for (i = 1; i <= n; i++) {
        c = col[i]
        if (!((c, o) in t)) { printf " | %-26s", "-"; continue }
        if (r[c, o] == "") printf " | %-26s", sprintf("%8.3f / sem ref.", t[c, o])
        else printf " | %-26s", sprintf("%8.3f / %8.3f / %5.2f", t[c, o], r[c, o], z[c, o])
      }
      g = ""
      if (primeira != ultima) for (m = 1; m <= 2; m++) {
        motor = (m == 1) ? "sqlite" : "postgresql"
        a = t[motor "-" primeira, o]; b = t[motor "-" ultima, o]
        if (a > 0 && b != "") g = g sprintf(" %s %.1fx", motor, b / a)
      }
      printf " |%s\n", g
    }
  }'
