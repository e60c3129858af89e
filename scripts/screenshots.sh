#!/usr/bin/env bash
# Writes a PNG of every window of every program into a folder (default build/telas): each form
# of each program's menu in its main window on a 1280 x 800 screen over the demo plant, with
# its query run, and each dialog, pick list and drill-down on its own. No display needed.
# The filters are filled as a user would (a period from today, the code a form requires); the
# script fails, naming them, when a query form shows no row on the demo plant.
#   scripts/screenshots.sh [FOLDER]
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/build.sh"
build="${QOR_BUILD:-$raiz/build}"
pasta="${1:-$build/telas}"
mkdir -p "$pasta"
pasta="$(cd "$pasta" && pwd)"
cmake --build "$build" --target qortelas >/dev/null
QT_QPA_PLATFORM="offscreen:configfile=$raiz/tests/ajuste/tela-1280x800.json" LC_ALL=C.UTF-8 \
  "$build/bin/qortelas" --pasta "$pasta"
