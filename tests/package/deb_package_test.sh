#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: built by cpack from a finished build, unpacked into a
# scratch folder, checked for its files, its control data and its desktop
# files, and its launcher started from the menu entry's command line on a
# virtual X server until the window shows.
#
#   deb_package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "FAIL: no single .deb in ${debs[*]}" >&2; exit 1; }
deb="${debs[0]}"
echo "package: $(basename "$deb")"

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
expected="$(sort <<EOF2
usr/bin/vantiro
usr/libexec/vantiro/vantiro
usr/share/applications/$id.desktop
usr/share/doc/vantiro/README.md
usr/share/icons/hicolor/32x32/apps/$id.png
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
[[ "$(head -c 8 "$root/usr/share/icons/hicolor/32x32/apps/$id.png" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] ||
  fail "the icon is no PNG"

# --- desktop entry and AppStream data ---
desktop="$root/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$scratch/as.log" 2>&1 ||
  { cat "$scratch/as.log" >&2; fail "appstreamcli validate"; }
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ "$(entry Name)" == Vantiro ]] || fail "desktop Name is '$(entry Name)'"
[[ "$(entry Icon)" == "$id" ]] || fail "desktop Icon is '$(entry Icon)'"
exec_line="$(entry Exec)"
[[ "$exec_line" == vantiro ]] || fail "desktop Exec is '$exec_line'"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "metainfo does not launch $id.desktop"

# --- the launcher: working folder and starter table ---
home="$scratch/home"
mkdir -p "$home"
table="$home/.local/share/vantiro/rausch.txt"
launch() { env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$home" "$@"; }
# Without a display the program itself ends at once, after the launcher has
# prepared its folder.
launch XDG_DATA_HOME= vantiro >/dev/null 2>&1 || true
cmp -s "$table" "$source/resources/rausch-start.txt" || fail "no starter table in ~/.local/share/vantiro"
printf 'mine\r\n' >"$table"
launch vantiro >/dev/null 2>&1 || true
[[ "$(cat "$table")" == $'mine\r' ]] || fail "the launcher overwrote an existing table"
launch XDG_DATA_HOME="$scratch/data" vantiro >/dev/null 2>&1 || true
[[ -f "$scratch/data/vantiro/rausch.txt" ]] || fail "XDG_DATA_HOME was not used"
launch XDG_DATA_HOME=relative/data vantiro >/dev/null 2>&1 || true
[[ ! -e relative/data ]] || fail "a relative XDG_DATA_HOME was used"
[[ -z "$(ls -A "$home/.local/share/vantiro" | grep -v '^rausch.txt$' || true)" ]] ||
  fail "the launcher left files behind: $(ls -A "$home/.local/share/vantiro")"

# --- started as the menu entry starts it, until its window shows ---
rm -f "$table"
launch "$source/scripts/xvfb-window" "TSYS  by Orvel" "" -- $exec_line || fail "the window did not show"
cmp -s "$table" "$source/resources/rausch-start.txt" || fail "the table changed by a start"

if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
