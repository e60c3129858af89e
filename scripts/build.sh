#!/usr/bin/env bash
# Installs what is missing and builds the programs and tests (Release, Ninja, ccache).
# With QOR_SANITIZERS=1 the build folder is configured with AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/test.sh --sanitizers does this in build-asan). QOR_JOBS caps
# the compile jobs (default: every processor), for a machine other people build on too.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/scripts/install-deps.sh"
build="${QOR_BUILD:-$raiz/build}"
# The compile cache keys on paths relative to the source root, so a clone in another folder
# (CI's, a second work tree) reuses what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$raiz}"
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  sanitizers=OFF
  if [ "${QOR_SANITIZERS:-}" = 1 ]; then sanitizers=ON; fi
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_SANITIZERS=$sanitizers >/dev/null
fi
cmake --build "$build" -j "${QOR_JOBS:-$(nproc)}"
