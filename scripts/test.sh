#!/usr/bin/env bash
# Installs, builds and runs the whole test suite headless, once on SQLite and once on
# PostgreSQL (the local server, started here), and prints the time of each run.
# Under CI (CI=true) a PostgreSQL server that cannot be started fails the run; elsewhere the
# PostgreSQL run is skipped with one line saying why.
#
#   --sanitizers  builds in build-asan with AddressSanitizer and UndefinedBehaviorSanitizer and
#                 runs the suite there (slower: about three times the plain run). A finding
#                 stops the program that meets it, so its test fails with the report.
set -euo pipefail
limite=600
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for opcao in "$@"; do
  case "$opcao" in
    --sanitizers)
      export QOR_SANITIZERS=1
      # The instrumented programs run about three times slower: the whole demo plant needs more
      # than the plain limit.
      limite=1800
      export QOR_BUILD="${QOR_BUILD:-$raiz/build-asan}"
      # An undefined-behaviour report with the calls that led to it.
      export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
      ;;
    *)
      echo "usage: $0 [--sanitizers]" >&2
      exit 2
      ;;
  esac
done
"$raiz/scripts/build.sh"
build="${QOR_BUILD:-$raiz/build}"
export QT_QPA_PLATFORM=offscreen
motivo="$(mktemp)"
trap 'rm -f "$motivo"' EXIT
if QOR_TESTE_PG="$("$raiz/scripts/pg-teste.sh" 2>"$motivo")"; then
  export QOR_TESTE_PG
else
  if [ "${CI:-}" = "true" ]; then
    echo "FAILED: the PostgreSQL test server did not start, and CI needs both engines. $(cat "$motivo")" >&2
    exit 1
  fi
  echo "PostgreSQL run skipped: $(cat "$motivo")"
  export QOR_TESTE_PG=
fi
cd "$build"
resultado=0
tempos=()
for motor in sqlite postgresql; do
  if [ "$motor" = postgresql ] && [ -z "$QOR_TESTE_PG" ]; then
    continue
  fi
  inicio=$(date +%s)
  ctest --output-on-failure -j "$(nproc)" --timeout "$limite" -L "^$motor\$" || resultado=1
  tempos+=("$motor: $(($(date +%s) - inicio)) s")
done
for t in "${tempos[@]}"; do echo "Run time on $t"; done
exit $resultado
