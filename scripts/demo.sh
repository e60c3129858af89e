#!/usr/bin/env bash
# Installs, builds, creates the demo database and its connection file when absent, and
# starts the launcher: choose DEMO.INI, log in as DEMO with the password DEMO2026.
#   --nova        makes a fresh demo database
#   --postgresql  puts the demo database on the local PostgreSQL server (database "qordemo",
#                 started and created here) and its connection file DEMO-PG.INI beside DEMO.INI
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/build.sh"
build="${QOR_BUILD:-$raiz/build}"
bin="$build/bin"
forcar=()
pg=0
while [ $# -gt 0 ]; do
  case "$1" in
    --nova) forcar=(--forcar) ;;
    --postgresql) pg=1 ;;
    *) break ;;
  esac
  shift
done
if [ "$pg" = 1 ]; then
  # The test server's start-up, its role and connection string; then a database of the demo's own.
  teste="$("$raiz/scripts/pg-teste.sh")" || { echo "PostgreSQL server not available." >&2; exit 1; }
  como_pg=(su postgres -c)
  [ "$(id -u)" -ne 0 ] && como_pg=(sudo -u postgres sh -c)
  porta="${QOR_PG_PORTA:-5432}"
  "${como_pg[@]}" "psql -p $porta -tAc \"SELECT 1 FROM pg_database WHERE datname='qordemo'\"" | grep -q 1 ||
    "${como_pg[@]}" "createdb -p $porta -O qorteste -T template0 --lc-collate=C qordemo"
  conexao="${teste/Database=qorteste;/Database=qordemo;}"
  # The password goes to the generator in its environment, never on its command line (which
  # every account of the workstation reads).
  senha="$(sed -n 's/.*;Pwd=\([^;]*\);.*/\1/p' <<<"$conexao")"
  conexao="${conexao/;Pwd=$senha;/;}"
  PGPASSWORD="$senha" "$bin/qorgera" --postgresql "$conexao" --conexao DEMO-PG.INI "${forcar[@]}"
  # A demo database made by an earlier build follows the programs to their schema version.
  "$bin/qoratualiza" "$bin/DEMO-PG.INI"
else
  "$bin/qorgera" --banco "$bin/demo.db" --conexao DEMO.INI "${forcar[@]}"
  "$bin/qoratualiza" "$bin/DEMO.INI"
fi
# The programs are desktop windows: without a graphical display Qt cannot start them.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sem tela gráfica (DISPLAY vazio): o banco de demonstração está pronto," >&2
  echo "mas o QorP precisa de um desktop. Rode num desktop, ou com um X virtual:" >&2
  echo "  Xvfb :99 -screen 0 1280x800x24 & DISPLAY=:99 $0" >&2
  echo "Para ver todas as janelas sem tela: scripts/screenshots.sh" >&2
  exit 1
fi
exec "$bin/qorp" "$@"
