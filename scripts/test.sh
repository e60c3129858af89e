#!/usr/bin/env bash
# Installs, builds and runs the whole test suite headless.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/build.sh"
build="${QOR_BUILD:-$raiz/build}"
export QT_QPA_PLATFORM=offscreen
# The PostgreSQL tests run against a local server when one can be started.
QOR_TESTE_PG="$("$raiz/scripts/pg-teste.sh" || true)"
export QOR_TESTE_PG
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
