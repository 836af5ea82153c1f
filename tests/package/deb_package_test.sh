#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: built by cpack from a finished build, checked by
# lintian, unpacked into a scratch folder, checked for its files, icons,
# licence, changelog, hardened program, desktop entry and AppStream data
# (validated and composed into a software-centre catalogue), and its launcher
# started from the menu entry's command line on a virtual X server until the
# window shows.
#
#   deb_package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/package/checks.sh
source "$(dirname "$0")/checks.sh"
cd "$scratch"
# Prints a tool's report; fails when it has errors or warnings.
clean_report() {
  local what="$1" report="$2"
  cat "$report"
  if grep -Eq '^ *(E|W): ' "$report"; then
    fail "$what reports errors or warnings"
  fi
}

make_deb "$build" "$scratch/out"

# --- what Debian's checker says ---
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 || fail "lintian"
clean_report lintian "$scratch/lintian.log"

# --- control data ---
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == vantiro ]] || fail "Package is '$(field Package)'"
[[ "$(field Architecture)" == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field Architecture)'"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
depends="$(field Depends)"
echo "Depends: $depends"
depended="$(sed -e 's/ ([^)]*)//g' -e 's/, /\n/g' <<<"$depends")"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo; do
  grep -Fqx "$library" <<<"$depended" || fail "Depends lacks $library"
done
# Nothing is done at install or removal but unpacking and deleting files.
maintainer_scripts="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -Ev '^\./(control|md5sums)?$' || true)"
[[ -z "$maintainer_scripts" ]] || fail "control parts besides control and md5sums: $maintainer_scripts"

# --- files ---
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
id="$(basename "$(ls "$root"/usr/share/applications/*.desktop)" .desktop)"
echo "application ID: $id"
sizes=(16 22 24 32 48 64 128 256)
expected="$(sort <<EOF2
usr/bin/vantiro
usr/libexec/vantiro/vantiro
usr/share/applications/$id.desktop
usr/share/doc/vantiro/README.md
usr/share/doc/vantiro/changelog.gz
usr/share/doc/vantiro/copyright
$(for size in "${sizes[@]}"; do echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done)
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/de/man1/vantiro.1.gz
usr/share/man/man1/vantiro.1.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/vantiro/rausch-start.txt
EOF2
)"
actual="$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)"
[[ "$actual" == "$expected" ]] || fail "files differ from the expected list:
$(diff <(echo "$expected") <(echo "$actual") || true)"
[[ -x "$root/usr/bin/vantiro" && -x "$root/usr/libexec/vantiro/vantiro" ]] || fail "programs not executable"
cmp -s "$root/usr/share/vantiro/rausch-start.txt" "$source/resources/rausch-start.txt" ||
  fail "the packaged starter table is not resources/rausch-start.txt"

# Each icon is a PNG of the size its folder names.
for size in "${sizes[@]}"; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [[ -f "$icon" ]] || continue
  header="$(head -c 24 "$icon" | od -An -tx1 | tr -d ' \n')"
  printf -v wanted '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size"
  [[ "$header" == "$wanted" ]] || fail "${size}x$size icon is no PNG of that size"
done
grep -q '<svg ' "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

# --- licence and history ---
copyright="$root/usr/share/doc/vantiro/copyright"
grep -q '^Format: .*copyright-format/1.0/' < <(head -n 1 "$copyright") || fail "copyright is not machine-readable"
grep -q '^License: GPL-3+$' "$copyright" || fail "copyright names no GPL-3+"
grep -q 'Independent JPEG Group' "$copyright" || fail "copyright lacks libjpeg's acknowledgement"
version="$(field Version)"
[[ "$(zcat "$root/usr/share/doc/vantiro/changelog.gz" | head -n 1)" == "vantiro ($version) "* ]] ||
  fail "changelog.gz does not start with version $version"

# --- the program: hardened and stripped ---
program="$root/usr/libexec/vantiro/vantiro"
grep -q 'Type: *DYN' < <(readelf -h "$program") || fail "the program is no position-independent executable"
grep -q GNU_RELRO < <(readelf -lW "$program") || fail "the program has no RELRO segment"
readelf -dW "$program" | grep -Eq '\(BIND_NOW\)|\(FLAGS_1\).* NOW' || fail "the program binds lazily"
symbols="$(readelf --dyn-syms -W "$program")"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"
grep -Eq '__[a-z_]+_chk(@| )' <<<"$symbols" || fail "the program calls no fortified function"
! readelf -SW "$program" | grep -Eq '\.(symtab|debug_info|comment) ' || fail "the program is not stripped"

# --- the program's size: what only the tests need (the streams' output
# operators, with the C++ library's stream and locale machinery) stays out,
# and the program cannot grow unseen ---
program_size="$(stat -c %s "$program")"
echo "the program: $program_size bytes"
((program_size <= 384 * 1024)) || fail "the program has $program_size bytes, more than 384 KiB"
! grep -Eq '_ZNSo|_ZNSi|_ZSt16__ostream_insert' <<<"$symbols" || fail "the program uses C++ streams"

# --- desktop entry and AppStream data ---
desktop="$root/usr/share/applications/$id.desktop"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --pedantic --no-net --no-color "$metainfo" >"$scratch/validate.log" 2>&1 ||
  fail "appstreamcli validate"
clean_report "appstreamcli validate" "$scratch/validate.log"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ "$(entry Name)" == Vantiro ]] || fail "desktop Name is '$(entry Name)'"
[[ "$(entry Icon)" == "$id" ]] || fail "desktop Icon is '$(entry Icon)'"
[[ -n "$(entry 'Comment\[de\]')" && -n "$(entry 'GenericName\[de\]')" ]] || fail "no German desktop texts"
exec_line="$(entry Exec)"
[[ "$exec_line" == vantiro ]] || fail "desktop Exec is '$exec_line'"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "metainfo has no release $version"
# A software centre's catalogue made from the package lists the program
# with its icon.
appstreamcli compose --no-net --no-color --print-report=full --origin=vantiro \
  --result-root="$scratch/catalogue" "$root" >"$scratch/compose.log" 2>&1 || fail "appstreamcli compose"
clean_report "appstreamcli compose" "$scratch/compose.log"
catalogue="$(zcat "$scratch"/catalogue/usr/share/swcatalog/xml/vantiro.xml.gz 2>/dev/null || true)"
grep -q "<id>$id</id>" <<<"$catalogue" || fail "the catalogue does not list $id"
for size in 64 128; do
  if ! grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">$id.png</icon>" <<<"$catalogue" ||
    [[ ! -f "$scratch/catalogue/usr/share/swcatalog/icons/vantiro/${size}x$size/$id.png" ]]; then
    fail "the catalogue has no ${size}x$size icon"
  fi
done

# --- the launcher: working folder and starter table ---
home="$scratch/home"
mkdir -p "$home"
table="$home/.local/share/vantiro/rausch.txt"
launch() { env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$home" "$@"; }
# Without a display the program ends at once with code 1; a table and a
# folder the launcher made for it are gone again.
status=0
launch XDG_DATA_HOME= vantiro >/dev/null 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "without a display the launcher ended with code $status"
[[ ! -e "$home/.local/share/vantiro" ]] || fail "a start without a display left $(ls -A "$home/.local/share/vantiro")"
mkdir -p "${table%/*}"
printf 'mine\r\n' >"$table"
launch vantiro >/dev/null 2>&1 || true
[[ "$(cat "$table")" == $'mine\r' ]] || fail "the launcher overwrote an existing table"
launch XDG_DATA_HOME=relative/data vantiro >/dev/null 2>&1 || true
[[ ! -e relative/data ]] || fail "a relative XDG_DATA_HOME was used"
# With folder and table in place the launcher needs no program but the shell
# and Vantiro: with nothing on PATH it still reaches the program, which ends
# for want of a display.
output="$(env -i PATH=/nonexistent HOME="$home" "$root/usr/bin/vantiro" 2>&1 || true)"
grep -q '^vantiro: kein Bildschirm' <<<"$output" || fail "the launcher needs more than the shell: $output"
# Called through a symbolic link or a relative path it still finds the
# installation.
ln -s "$root/usr/bin/vantiro" "$scratch/link"
output="$(launch "$scratch/link" 2>&1 || true)"
grep -q '^vantiro: kein Bildschirm' <<<"$output" || fail "started through a link: $output"
output="$(cd "$root/usr"; launch bin/vantiro 2>&1 || true)"
grep -q '^vantiro: kein Bildschirm' <<<"$output" || fail "started by a relative path: $output"
left="$(find "$home/.local/share/vantiro" -mindepth 1 -maxdepth 1 ! -name rausch.txt -printf '%f ')"
[[ -z "$left" ]] || fail "the launcher left files behind: $left"

# --- started as the menu entry starts it, until its window shows ---
# The starter table is put in XDG_DATA_HOME where that is set, else in
# ~/.local/share; the window shows.
launch XDG_DATA_HOME="$scratch/data" "$source/scripts/xvfb-window" "TSYS  by Orvel" "" -- $exec_line \
  >/dev/null || fail "the window did not show with XDG_DATA_HOME"
cmp -s "$scratch/data/vantiro/rausch.txt" "$source/resources/rausch-start.txt" ||
  fail "no starter table in XDG_DATA_HOME"
rm -f "$table"
class="$(launch "$source/scripts/xvfb-window" --wm-class "TSYS  by Orvel" "" -- $exec_line)" ||
  fail "the window did not show"
[[ "$class" == "$(entry StartupWMClass)" ]] ||
  fail "the window's class '$class' is not the desktop entry's StartupWMClass '$(entry StartupWMClass)'"
cmp -s "$table" "$source/resources/rausch-start.txt" ||
  fail "no starter table in ~/.local/share/vantiro, or it changed by a start"

finish_checks
