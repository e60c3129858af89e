#!/usr/bin/env bash
# Installs, builds, creates the demo database and its connection file when absent, and
# starts the launcher: choose DEMO.INI, log in as DEMO with the password DEMO2026.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/build.sh"
build="${QOR_BUILD:-$raiz/build}"
bin="$build/bin"
forcar=()
if [ "${1:-}" = "--nova" ]; then
  forcar=(--forcar)
  shift
fi
"$bin/qorgera" --banco "$bin/demo.db" --conexao DEMO.INI "${forcar[@]}"
exec "$bin/qorp" "$@"
