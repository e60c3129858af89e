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
# The programs are desktop windows: without a graphical display Qt cannot start them.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sem tela gráfica (DISPLAY vazio): o banco de demonstração está pronto em $bin/demo.db," >&2
  echo "mas o QorP precisa de um desktop. Rode num desktop, ou com um X virtual:" >&2
  echo "  Xvfb :99 -screen 0 1280x800x24 & DISPLAY=:99 $0" >&2
  echo "Para ver todas as janelas sem tela: scripts/screenshots.sh" >&2
  exit 1
fi
exec "$bin/qorp" "$@"
