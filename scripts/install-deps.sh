#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when one is missing
# (qt6-translations-l10n carries Qt's own Portuguese texts of the standard dialogs).
set -euo pipefail
pacotes=(build-essential cmake ninja-build ccache googletest libgtest-dev
  qt6-base-dev libqt6sql6-odbc libqt6sql6-sqlite qt6-charts-dev libgl1-mesa-dev
  unixodbc unixodbc-dev libsqliteodbc odbc-postgresql libsqlite3-dev sqlite3
  fonts-liberation poppler-utils xvfb postgresql qt6-translations-l10n)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#faltam[@]} -gt 0 ]; then
  echo "Instalando: ${faltam[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${faltam[@]}" >/dev/null
fi
# The PostgreSQL driver takes its logging defaults from its installed entries ([PostgreSQL
# Unicode], [PostgreSQL ANSI]), whatever entry a connection names, and the package registers them
# with CommLog=1: a connection string's CommLog=0;Debug=0 holds only while a connection of the
# process is open, and its last close writes a psqlodbc_<program>_<user><pid>.log into /tmp, one
# file per process that used the driver. Both entries get their logs off.
ini="$(odbcinst -j 2>/dev/null | sed -n 's/^DRIVERS[. ]*: *//p' || true)"
# Prints the file with CommLog and Debug at 0 in those entries; fails when it changes nothing.
sem_logs() {
  awk '/^\[/ { s = ($0 ~ /^\[PostgreSQL (Unicode|ANSI)\][ \t]*$/) }
       s && /^[ \t]*(CommLog|Debug)[ \t]*=/ {
         v = $0; sub(/^[^=]*=[ \t]*/, "", v)
         if (v + 0 != 0) { sub(/=.*/, "=0"); mudou = 1 }
       }
       { print }
       END { exit !mudou }' "$1"
}
if [ -n "$ini" ] && [ -f "$ini" ]; then
  novo="$(mktemp)"
  if sem_logs "$ini" >"$novo"; then
    echo "Desligando os logs do driver PostgreSQL em $ini"
    "${sudo_cmd[@]}" tee "$ini" <"$novo" >/dev/null
  fi
  rm -f "$novo"
fi
