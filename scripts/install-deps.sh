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
[ ${#faltam[@]} -eq 0 ] && exit 0
echo "Instalando: ${faltam[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${faltam[@]}" >/dev/null
