# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the package tests share, sourced by each: checks that count a failure
# and go on, the end that sums them up, and the one Debian package of a
# build.

failures=0
# A failed check: said on the error output and counted; the test goes on.
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Ends the test: exit status 1 when a check failed.
finish_checks() {
  if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# make_deb BUILD_DIR OUT_DIR: cpack makes the build's Debian package in
# OUT_DIR (its log beside it, OUT_DIR.log) and `deb` is set to its path. A
# failing cpack, or other than one package, ends the test.
make_deb() {
  local build="$1" out="$2" debs
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 ||
    { cat "$out.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
  debs=("$out"/*.deb)
  [[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "FAIL: no single .deb in ${debs[*]}" >&2; exit 1; }
  deb="${debs[0]}"
  echo "package: $(basename "$deb")"
}
