#!/usr/bin/env bash
# Builds, generates the benchmark plants (scale 20 by default; QOR_ESCALAS="20 100" for more) kept
# in QOR_BENCH_DIR (by default build/bench; an existing plant is reused, QOR_BENCH_NOVA=1
# generates them again) and runs every benchmark of bench/ on them, headless (offscreen platform).
# Each benchmark prints one line per operation with the project's time, the time of the same work
# done the fastest honest way on the same data (or "sem referência"), their ratio and the
# statements sent. With the local PostgreSQL server up (scripts/pg-teste.sh) the same plants are
# kept in its databases qorbench<scale> (QOR_BENCH_PG names another prefix; generated when
# missing, or again with QOR_BENCH_NOVA=1) and every benchmark runs there too (it works in the
# database itself and puts back what it writes; each database is compacted before its runs). At the end one table gives, per operation, each
# engine and scale's time, reference and ratio, and the growth of the project's time from the
# first scale to the last. A benchmark that fails is said at once and again before the table; the
# others still run. QOR_BENCH_TRAVA names a file each PostgreSQL benchmark holds (flock) while it
# runs, so that the server's benchmarks of several people run one at a time; QOR_BENCH_SAIDA a
# folder that keeps every benchmark's printed lines (sqlite-<scale>.txt, postgresql-<scale>.txt).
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
if [ -n "${QOR_BENCH_SAIDA:-}" ]; then
  saida="$QOR_BENCH_SAIDA"
  mkdir -p "$saida"
  rm -f "$saida"/sqlite-*.txt "$saida"/postgresql-*.txt
else
  saida="$(mktemp -d)"
  trap 'rm -rf "$saida"' EXIT
fi
benchmarks=(bench_ocupacao bench_biblioteca bench_slp bench_msv bench_simulacao bench_previsao bench_demanda
  bench_geracao bench_semestre bench_compras bench_preparo bench_turnos bench_estoque bench_producao_item
  bench_analise_msv bench_analitica bench_posicao bench_acompanhamento bench_analise bench_capacidade_sfc
  bench_crp bench_exportacao bench_inicio_operacao bench_manutencao bench_plano bench_posicao_anual
  bench_programacao bench_telas)
falhas=()

# roda MOTOR-ESCALA BENCHMARK ARGUMENTOS...: its lines added to that column's file; a failure noted.
roda() {
  local coluna="$1" b="$2"
  shift 2
  local trava=()
  [ "${coluna%%-*}" = postgresql ] && [ -n "${QOR_BENCH_TRAVA:-}" ] && trava=(flock "$QOR_BENCH_TRAVA")
  if ! "${trava[@]}" "$bin/$b" "$@" | tee -a "$saida/$coluna.txt"; then
    echo "== $b falhou ($coluna)"
    falhas+=("$b ($coluna)")
  fi
}

for e in "${escalas[@]}"; do
  banco="$pasta/planta-$e.db"
  if [ ! -f "$banco" ] || [ "${QOR_BENCH_NOVA:-0}" = 1 ]; then
    "$bin/bench_planta" --escala "$e" --banco "$banco"
  fi
  echo "== escala $e ($banco)"
  for b in "${benchmarks[@]}"; do
    roda "sqlite-$e" "$b" "$banco"
  done
done

if teste="$("$raiz/scripts/pg-teste.sh" 2>/dev/null)"; then
  como_pg=(su postgres -c)
  [ "$(id -u)" -ne 0 ] && como_pg=(sudo -u postgres sh -c)
  porta="${QOR_PG_PORTA:-5432}"
  for e in "${escalas[@]}"; do
    base="${QOR_BENCH_PG:-qorbench}$e"
    "${como_pg[@]}" "psql -p $porta -tAc \"SELECT 1 FROM pg_database WHERE datname='$base'\"" | grep -q 1 ||
      "${como_pg[@]}" "createdb -p $porta -O qorteste -T template0 --lc-collate=C $base"
    conexao="${teste/Database=qorteste;/Database=$base;}"
    if [ "${QOR_BENCH_NOVA:-0}" = 1 ] ||
       ! "${como_pg[@]}" "psql -p $porta -d $base -tAc \"SELECT to_regclass('public.vndamset') IS NOT NULL\"" | grep -q t; then
      "$bin/bench_planta" --escala "$e" --postgresql "$conexao"
    fi
    # The benchmarks put back what they write, but the server keeps its files' size: a plant that
    # took many runs reads more pages for the same rows. Compacted first, every run measures the
    # plant's rows as generated, whatever ran on it before; then vacuumed as the server's own
    # maintenance leaves a table that stopped changing (its pages marked all visible).
    trava=()
    [ -n "${QOR_BENCH_TRAVA:-}" ] && trava=(flock "$QOR_BENCH_TRAVA")
    "${trava[@]}" "${como_pg[@]}" "psql -p $porta -d $base -qc 'VACUUM FULL' -qc 'VACUUM (ANALYZE)'"
    echo "== PostgreSQL, escala $e (banco $base)"
    for b in "${benchmarks[@]}"; do
      roda "postgresql-$e" "$b" --postgresql "$conexao"
    done
  done
else
  echo "== PostgreSQL: no local server, skipped"
fi

for f in "${falhas[@]}"; do
  echo "== falhou: $f"
done

# One table: a row per operation, for each engine and scale its time, reference and ratio
# ("-" where it did not run; "sem ref." where it has no reference), and the growth of the project's
# time from the first scale to the last on each engine beside its reference's and the goal it is
# held to (1.1 times the growth of the scale, 5.5x from 20 to 100, "fixa"; or the reference's own
# growth where that is higher, "da ref."), and per scale the PostgreSQL time over the
# SQLite time of the same operation ("PG/SQLite", where both ran), beside the same ratio of its
# reference ("ref."); where both are over 3 the column says "piso do servidor": the same work done
# the fastest honest way costs the server as much over SQLite, so the project's ratio is the
# server's own work, not its round trips or commits. An operation's line starts at the margin
# (an indented line is a detail of the one above it) in one of these forms:
#   "operation: projeto X s, referência Y s, razão Z, N comandos (...)"
#   "operation: projeto X s, sem referência, N comandos (...)"
#   "operation: projeto X s, leitura Y s, razão Z; leitura + grade mínima W s, razão V, N comandos (...)"
#     (a screen: its reference is the plain read plus the least grid of the same cells, W and V)
#   "operation: X s, N comandos SQL (...)" (a step measured without a reference)
# Any other line at the margin with a time and "comandos" is listed after the table, so a format
# a benchmark starts printing is seen rather than left out.
colunas=()
for m in sqlite postgresql; do
  for e in "${escalas[@]}"; do
    [ -s "$saida/$m-$e.txt" ] && colunas+=("$m-$e")
  done
done
echo
echo "== tabela (segundos; razão = projeto / referência)"
for c in "${colunas[@]}"; do
  sed -n -e 's/^\([^ ].*\): projeto \([0-9.]*\) s, referência \([0-9.]*\) s, razão \([0-9.]*\), \([0-9]*\) comandos.*$/'"$c"'|\1|\2|\3|\4|\5/p' -e t \
         -e 's/^\([^ ].*\): projeto \([0-9.]*\) s, sem referência, \([0-9]*\) comandos.*$/'"$c"'|\1|\2|||\3/p' -e t \
         -e 's/^\([^ ].*\): projeto \([0-9.]*\) s, leitura [0-9.]* s, razão [0-9.]*; leitura + grade mínima \([0-9.]*\) s, razão \([0-9.]*\), \([0-9]*\) comandos.*$/'"$c"'|\1|\2|\3|\4|\5/p' -e t \
         -e 's/^\([^ ].*\): \([0-9.]*\) s, \([0-9]*\) comandos SQL.*$/'"$c"'|\1|\2|||\3/p' -e t \
         -e 's/^\([^ ].* s, .*comandos.*\)$/'"$c"'||\1/p' "$saida/$c.txt"
done | LC_ALL=C awk -F '|' -v colunas="${colunas[*]}" -v escalas="${escalas[*]}" -v primeira="${escalas[0]}" -v ultima="${escalas[${#escalas[@]}-1]}" '
  # Widths in characters of UTF-8 text read as bytes (the continuation bytes take no column);
  # names are printed whole, each column as wide as its longest cell.
  function largura(s,   x) { x = s; return length(s) - gsub(/[\200-\277]/, "", x) }
  function celula(s, w,   f) { for (f = largura(s); f < w; f++) s = s " "; return s }
  BEGIN {
    n = split(colunas, col, " "); wn = largura("operação")
    # The scales both engines ran: a PG/SQLite column each.
    for (i = 1; i <= n; i++) tem[col[i]] = 1
    ne = split(escalas, esc, " ")
    for (i = 1; i <= ne; i++) if (("sqlite-" esc[i]) in tem && ("postgresql-" esc[i]) in tem) pares[++np] = esc[i]
  }
  $2 == "" { fora[++nfora] = $1 ": " $3; next }
  { if (!(($2) in visto)) { visto[$2] = 1; ops[++nops] = $2; if (largura($2) > wn) wn = largura($2) }
    t[$1, $2] = $3; r[$1, $2] = $4; z[$1, $2] = $5 }
  END {
    printf "%s", celula("operação", wn)
    for (i = 1; i <= n; i++) {
      cab[i] = col[i] " (s / ref / razão)"; wc[i] = largura(cab[i]) > 27 ? largura(cab[i]) : 27
      printf " | %s", celula(cab[i], wc[i])
    }
    for (j = 1; j <= np; j++) {
      cabp[j] = "PG/SQLite " pares[j] " (ref.)"; wp[j] = largura(cabp[j]) > 34 ? largura(cabp[j]) : 34
      printf " | %s", celula(cabp[j], wp[j])
    }
    printf " | %s\n", "crescimento " primeira "→" ultima
    for (k = 1; k <= nops; k++) {
      o = ops[k]; printf "%s", celula(o, wn)
      for (i = 1; i <= n; i++) {
        c = col[i]
        if (!((c, o) in t)) v = "-"
        else if (r[c, o] == "") v = sprintf("%8.3f / sem ref.", t[c, o])
        else v = sprintf("%8.3f / %8.3f / %5.2f", t[c, o], r[c, o], z[c, o])
        printf " | %s", celula(v, wc[i])
      }
      for (j = 1; j <= np; j++) {
        a = t["sqlite-" pares[j], o]; b = t["postgresql-" pares[j], o]
        v = (a > 0 && b != "") ? sprintf("%.2f", b / a) : "-"
        ra = r["sqlite-" pares[j], o]; rb = r["postgresql-" pares[j], o]
        if (v != "-" && ra > 0 && rb != "") {
          v = v sprintf(" (ref. %.2f)", rb / ra)
          if (b / a > 3 && rb / ra > 3) v = v " piso do servidor"
        }
        printf " | %s", celula(v, wp[j])
      }
      g = ""
      if (primeira != ultima) for (m = 1; m <= 2; m++) {
        motor = (m == 1) ? "sqlite" : "postgresql"
        a = t[motor "-" primeira, o]; b = t[motor "-" ultima, o]
        if (!(a > 0 && b != "")) continue
        # The goal: 1.1 times the growth of the scale (5.5x from 20 to 100), or the reference'"'"'s
        # own growth where that is higher (work that grows faster than the plant).
        meta = 1.1 * ultima / primeira; qual = "fixa"
        ra = r[motor "-" primeira, o]; rb = r[motor "-" ultima, o]
        if (ra > 0 && rb != "") { gr = rb / ra; if (gr > meta) { meta = gr; qual = "da ref." } }
        g = g sprintf(" %s %.2fx", motor, b / a)
        if (ra > 0 && rb != "") g = g sprintf(" (ref. %.2fx", gr); else g = g " (sem ref."
        g = g sprintf("; meta %.2fx %s: %s)", meta, qual, b / a <= meta ? "atende" : "ACIMA")
      }
      printf " |%s\n", g
    }
    if (nfora) print "\n== linhas de medida que a tabela não leu (formato desconhecido):"
    for (k = 1; k <= nfora; k++) print fora[k]
  }'
