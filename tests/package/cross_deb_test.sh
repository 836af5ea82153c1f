#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of a cross build: built by cpack, for the target's
# architecture, with the target's program and the libraries it needs
# declared; unpacked, and its program started through the emulator on a
# virtual X server, in a working folder with the starter table as the
# launcher gives it, until the window shows. The window is saved to
# SCREENSHOT, as ./run saves the build machine's.
#
#   cross_deb_test.sh BUILD_DIR SOURCE_DIR ARCHITECTURE SCREENSHOT EMULATOR...
set -euo pipefail
build="$1"
source="$2"
architecture="$3"
screenshot="$4"
shift 4
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/package/checks.sh
source "$(dirname "$0")/checks.sh"

make_deb "$build" "$scratch/out"
cp "$deb" "$build/"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Architecture)" == "$architecture" ]] || fail "Architecture is '$(field Architecture)'"
depends="$(field Depends)"
echo "Depends: $depends"
depended="$(sed -e 's/ ([^)]*)//g' -e 's/, /\n/g' <<<"$depends")"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo; do
  grep -Fqx "$library" <<<"$depended" || fail "Depends lacks $library"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
program="$root/usr/libexec/vantiro/vantiro"
machine="$(file -b "$program")"
echo "program: $machine"
case "$architecture" in
  arm64) [[ "$machine" == *"ARM aarch64"* ]] || fail "the program is no arm64 program" ;;
esac

# The launcher's working folder, with the starter table.
work="$scratch/data/vantiro"
mkdir -p "$work"
cp "$root/usr/share/vantiro/rausch-start.txt" "$work/rausch.txt"
(cd "$work" && "$source/scripts/xvfb-window" --wait 120 "TSYS  by Orvel" "$screenshot" -- \
  "$@" "$program") || fail "the window did not show"
[[ -s "$screenshot" ]] && echo "screenshot: $screenshot"

finish_checks
