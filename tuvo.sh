#!/usr/bin/env bash
# One script for everything: ./tuvo.sh run | test | bench
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$here/build"
cmd=${1:-run}

# Debian packages the build, the program and the tests need. The workbook library's
# pkg-config file asks for -lz, and its -dev package does not pull zlib's in. The windows ask
# for Arial: fonts-liberation2 has a face of the same metrics. libcups hands prints to the
# machine's queues and reads their answer. The pinyin collation goes onto the connection
# through SQLite's own call, the start-up's read-only look at the database file opens it
# through that library, and the tests' full-disk stand-in wraps it. The text order is ICU's
# Chinese collation with Latin before Chinese, set through ICU's own call. Qt's own texts in the
# windows (the save-file dialog, a sheet's system menu) come from Qt's Chinese catalogue. A test
# turns Qt's accessibility on, as a screen reader does, through Qt's private headers.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
          libxlsxwriter-dev zlib1g-dev libgl-dev fonts-noto-cjk fonts-liberation2 xvfb xauth python3-openpyxl
          poppler-utils libcups2-dev libsqlite3-dev libicu-dev qt6-translations-l10n qt6-base-private-dev)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
  fi
}

# One command at a time builds in one build folder: two at once (a run started while the tests
# build, say) would link the same programs twice over, and ninja keeps records that two cannot
# write at once. The tests and the benchmarks keep the lock while they run, so that no build
# replaces a program they start; the program started by run does not hold it.
lock_build() {
  mkdir -p "$build"
  exec 9>"$build/.tuvo.lock"
  if ! flock -n 9; then
    echo "waiting for another ./tuvo.sh command to finish with $build ..." >&2
    flock 9
  fi
}

configure_and_build() {
  local launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build "$build" --parallel "${TUVO_JOBS:-$(nproc)}"
}

case "$cmd" in
  run)
    install_missing
    lock_build
    configure_and_build
    workdir="${TUVO_WORKDIR:-$here/run}"
    mkdir -p "$workdir/db"
    [ -f "$workdir/db/tuvo.db" ] || "$build/db/tuvo-newdb" "$workdir/db/tuvo.db"
    exec 9>&-
    cd "$workdir"
    exec "$build/app/tuvo"
    ;;
  test)
    install_missing
    lock_build
    configure_and_build
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
  bench)
    install_missing
    lock_build
    configure_and_build
    "$build/bench/tuvo-bench"
    for b in "$build"/bench/tuvo-bench-*; do
      # A link cut short leaves its <program>.linking behind; only the programs themselves run.
      case "$b" in *.linking) continue ;; esac
      if [ -f "$b" ] && [ -x "$b" ]; then QT_QPA_PLATFORM=offscreen "$b"; fi
    done
    ;;
  *)
    echo "usage: $0 run|test|bench" >&2
    exit 2
    ;;
esac
