#!/usr/bin/env bash
# Builds, generates the benchmark plants of scale 20 and 100 (kept in QOR_BENCH_DIR, by default
# build/bench; an existing plant is reused, QOR_BENCH_NOVA=1 generates them again) and runs every
# benchmark of bench/ on both. Each benchmark prints one line per operation with the project's
# time, the time of the same work as set-based SQL on the same file, their ratio and the
# statements sent; at the end a table gives, per operation, the ratio at each scale and the growth
# of the project's time from scale 20 to 100 (5 times the rows). Not part of the test suite.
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
  for b in bench_ocupacao bench_biblioteca; do
    "$bin/$b" "$banco" | tee -a "$saida/escala-$e.txt"
  done
done

# Lines "operation: projeto X s, referência Y s, razão Z, N comandos (...)".
tabela() {
  sed -n 's/^\(.*\): projeto \([0-9.]*\) s, referência \([0-9.]*\) s, razão \([0-9.]*\), \([0-9]*\) comandos.*$/\1|\2|\3|\4|\5/p' "$1"
}
if [ "${#escalas[@]}" -ge 2 ]; then
  a="${escalas[0]}"
  b="${escalas[${#escalas[@]}-1]}"
  echo
  echo "== crescimento da escala $a para $b"
  printf '%-62s %9s %9s %9s %9s %11s\n' "operação" "s ($a)" "razão" "s ($b)" "razão" "crescimento"
  join -t '|' <(tabela "$saida/escala-$a.txt" | sort -t '|' -k1,1) <(tabela "$saida/escala-$b.txt" | sort -t '|' -k1,1) |
    awk -F '|' '{ c = ($2 > 0) ? $6 / $2 : 0; printf "%-62s %9.3f %9.2f %9.3f %9.2f %10.1fx\n", $1, $2, $4, $6, $8, c }'
fi
