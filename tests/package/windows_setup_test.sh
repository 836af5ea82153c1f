#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer, run silently (/S) under Wine as the prefix's user:
# it installs the program into %LOCALAPPDATA%\Programs\Vantiro, puts the
# starter table into %APPDATA%\Vantiro, makes a Start-menu entry that starts
# the program there and registers its uninstaller under HKCU. Run again over
# an edited table it keeps the table; the uninstaller removes the program,
# the entry and the registration and leaves the table.
#
#   windows_setup_test.sh SETUP.exe FILES_DIR VERSION PUBLISHER SOURCE_DIR RUN...
#
# FILES_DIR holds the files the installer was made from; RUN... is the
# command that runs a Windows program under Wine (scripts/wine-run with its
# prefix). The test first removes what an earlier run left in the prefix.
set -euo pipefail
setup="$1"
files="$2"
version="$3"
publisher="$4"
source="$5"
shift 5
run=("$@")
# shellcheck source=tests/package/checks.sh
source "$(dirname "$0")/checks.sh"
# An icon's image (the .ico file without its 22-byte header) is stored as it
# is in a program's resources.
has_icon() {
  python3 -c 'import sys; sys.exit(open(sys.argv[2], "rb").read()[22:] not in open(sys.argv[1], "rb").read())' \
    "$1" "$source/resources/mainicon.ico"
}

[[ "$(basename "$setup")" == "vantiro-$version-win64-setup.exe" ]] || fail "the installer is named $(basename "$setup")"
setup_size="$(stat -c %s "$setup")"
echo "$(basename "$setup"): $setup_size bytes"
# The program and its face compressed, with the installer's own code: it
# must not grow unseen (the program's own size is windows_zip_test.sh's).
((setup_size <= 640 * 1024)) || fail "the installer has $setup_size bytes, more than 640 KiB"
has_icon "$setup" || fail "the installer does not show the program's icon"

# --- the user's folders in the prefix, as Windows and as Unix paths ---
# (one Wine run for each question: a run takes more than half a second)
{ read -r appdata; read -r localappdata; } < <("${run[@]}" cmd.exe /c 'echo %APPDATA%& echo %LOCALAPPDATA%' | tr -d '\r') || true
[[ "$appdata" == *'\AppData\Roaming' && "$localappdata" == *'\AppData\Local' ]] ||
  { echo "FAIL: no user folders in the prefix: '$appdata', '$localappdata'" >&2; exit 1; }
program_windows="$localappdata\\Programs\\Vantiro\\vantiro.exe"
data_windows="$appdata\\Vantiro"
{ read -r install_dir; read -r data_dir; read -r start_menu; } < <("${run[@]}" winepath.exe -u \
  "$localappdata\\Programs\\Vantiro" "$data_windows" "$appdata\\Microsoft\\Windows\\Start Menu\\Programs" |
  tr -d '\r') || true
[[ -n "$start_menu" ]] || { echo "FAIL: winepath gave no Unix paths" >&2; exit 1; }
install_dir="${install_dir%/}"
data_dir="${data_dir%/}"
shortcut="${start_menu%/}/Vantiro.lnk"
table="$data_dir/rausch.txt"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantiro'

registered() { "${run[@]}" reg.exe query "$key" >/dev/null 2>&1; }
uninstaller="\"$localappdata\\Programs\\Vantiro\\uninstall.exe\""
# check_installed WHEN: the program's files, the table's folder, the
# Start-menu entry and the uninstall entry after an installation.
check_installed() {
  local actual expected link entry
  actual="$(ls -A "$install_dir" 2>/dev/null | sort || true)"
  expected="$(printf '%s\n' LICENSE-Roboto.txt LICENSE.txt LIESMICH.txt uninstall.exe vantiro.exe)"
  [[ "$actual" == "$expected" ]] || fail "$1: the program's folder holds: $(echo $actual)"
  for file in vantiro.exe LIESMICH.txt LICENSE.txt LICENSE-Roboto.txt; do
    cmp -s "$install_dir/$file" "$files/$file" || fail "$1: $file differs from the download's"
  done
  [[ "$(ls -A "$data_dir" 2>/dev/null)" == rausch.txt ]] ||
    fail "$1: the table's folder holds: $(ls -A "$data_dir" 2>/dev/null | tr '\n' ' ')"

  # The Start-menu entry starts the program in the table's folder.
  link="$(python3 "$source/tests/package/shell_link.py" "$shortcut")" ||
    { fail "$1: no readable Start-menu entry $shortcut"; return; }
  field() { sed -n "s/^$1=//p" <<<"$link"; }
  [[ "$(field target)" == "$program_windows" ]] || fail "$1: the shortcut starts '$(field target)'"
  [[ "$(field working_dir)" == "$data_windows" ]] ||
    fail "$1: the shortcut's working folder is '$(field working_dir)'"
  [[ -z "$(field arguments)" ]] || fail "$1: the shortcut passes arguments: '$(field arguments)'"
  [[ "$(field icon)" == "$program_windows" && "$(field icon_index)" == 0 ]] ||
    fail "$1: the shortcut's icon is '$(field icon)',$(field icon_index)"

  # "Apps & features" lists it with version, maker and icon.
  entry="$("${run[@]}" reg.exe query "$key" 2>/dev/null | tr -d '\r')" || fail "$1: no uninstall entry"
  registry() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry"; }
  [[ "$(registry DisplayName)" == Vantiro ]] || fail "$1: DisplayName is '$(registry DisplayName)'"
  [[ "$(registry DisplayVersion)" == "$version" ]] || fail "$1: DisplayVersion is '$(registry DisplayVersion)'"
  [[ "$(registry Publisher)" == "$publisher" ]] || fail "$1: Publisher is '$(registry Publisher)'"
  [[ "$(registry DisplayIcon)" == "\"$program_windows\",0" ]] ||
    fail "$1: DisplayIcon is '$(registry DisplayIcon)'"
  [[ "$(registry UninstallString)" == "$uninstaller" ]] ||
    fail "$1: UninstallString is '$(registry UninstallString)'"
  [[ "$(registry QuietUninstallString)" == "$uninstaller /S" ]] ||
    fail "$1: QuietUninstallString is '$(registry QuietUninstallString)'"
}

# --- a clean prefix ---
rm -rf "$install_dir" "$data_dir" "$shortcut"
"${run[@]}" reg.exe delete "$key" /f >/dev/null 2>&1 || true
registered && { echo "FAIL: cannot remove an earlier uninstall entry" >&2; exit 1; }

# --- first installation ---
"${run[@]}" "$setup" /S || fail "the installer exited with $?"
check_installed "install"
cmp -s "$table" "$source/resources/rausch-start.txt" || fail "no starter table in $data_windows"
has_icon "$install_dir/uninstall.exe" || fail "the uninstaller does not show the program's icon"

# --- an update over an edited table keeps the table ---
printf 'Meine Tabelle\r\n' >"$table"
"${run[@]}" "$setup" /S || fail "the installer exited with $? over an installation"
check_installed "update"
[[ "$(cat "$table")" == $'Meine Tabelle\r' ]] || fail "the update overwrote the user's table"

# --- the uninstaller removes the program and keeps the table ---
# It runs on as a copy of itself in the temporary folder, so that it can
# delete its own file; the removal of the entry is its last step.
"${run[@]}" "$install_dir/uninstall.exe" /S || fail "the uninstaller exited with $?"
for _ in $(seq 120); do
  registered || break
  sleep 0.5
done
! registered || fail "the uninstall entry is still there"
[[ ! -e "$install_dir" ]] || fail "the program's folder is still there: $(ls -A "$install_dir" | tr '\n' ' ')"
[[ ! -e "$shortcut" ]] || fail "the Start-menu entry is still there"
[[ "$(cat "$table" 2>/dev/null)" == $'Meine Tabelle\r' ]] || fail "the uninstaller removed or changed the table"

rm -rf "$data_dir"
finish_checks
