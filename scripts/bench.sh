#!/usr/bin/env bash
# Builds, generates the benchmark plant (build/bin/bench.db, scale 100 unless QOR_ESCALA says
# otherwise) timing its generation and typical reads, then runs the planning-library benchmark
# on it. Not part of the test suite.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/build.sh"
build="${QOR_BUILD:-$raiz/build}"
bin="$build/bin"
banco="$bin/bench.db"
"$bin/bench_planta" --escala "${QOR_ESCALA:-100}" --banco "$banco"
if [ -x "$bin/bench_biblioteca" ]; then
  "$bin/bench_biblioteca" "$banco"
fi
