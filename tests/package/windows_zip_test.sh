#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows zip, unpacked into a scratch folder: exactly the program, the
# starter table as rausch.txt, LIESMICH.txt and LICENSE.txt side by side; the
# program is the one the build made, without its symbols and without a
# time of its build; the texts are Windows texts (CR LF, LIESMICH.txt in
# Windows-1252).
#
#   windows_zip_test.sh ZIP PROGRAM.exe OBJDUMP OBJCOPY VERSION SOURCE_DIR
set -euo pipefail
zip="$1"
program="$2"
objdump="$3"
objcopy="$4"
version="$5"
source="$6"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/package/checks.sh
source "$(dirname "$0")/checks.sh"

[[ "$(basename "$zip")" == "vantiro-$version-win64.zip" ]] || fail "the zip is named $(basename "$zip")"
zip_size="$(stat -c %s "$zip")"
echo "$(basename "$zip"): $zip_size bytes"
((zip_size <= 600 * 1024)) || fail "the zip has $zip_size bytes, more than 600 KiB"

# --- the file list: four files, no folder ---
expected="$(printf '%s\n' LICENSE-Roboto.txt LICENSE.txt LIESMICH.txt rausch.txt vantiro.exe)"
actual="$(cmake -E tar tf "$zip" | sort)"
[[ "$actual" == "$expected" ]] || fail "the zip holds other entries than expected:
$(diff <(echo "$expected") <(echo "$actual") || true)"
(cd "$scratch" && cmake -E tar xf "$zip")

# --- the starter table, byte for byte ---
cmp -s "$scratch/rausch.txt" "$source/resources/rausch-start.txt" ||
  fail "rausch.txt is not resources/rausch-start.txt"

# --- the program: the build's, stripped ---
headers="$("$objdump" -f "$scratch/vantiro.exe" 2>&1 || true)"
grep -q 'file format pei-x86-64' <<<"$headers" || fail "vantiro.exe is no 64-bit Windows program: $headers"
"$objcopy" -O binary "$program" "$scratch/built.image"
"$objcopy" -O binary "$scratch/vantiro.exe" "$scratch/zipped.image"
cmp -s "$scratch/built.image" "$scratch/zipped.image" ||
  fail "vantiro.exe holds other code or data than the build's $(basename "$program")"
grep -qx 'no symbols' < <("$objdump" -t "$scratch/vantiro.exe") || fail "vantiro.exe has symbols"

# --- the program's size: at most 700 KiB besides its resources (the
# embedded face, about 310 KiB, the icon and the manifest), so that what
# only the tests need (the streams' output operators, which bring the C++
# library's stream and locale machinery) cannot creep into it ---
program_size="$(stat -c %s "$scratch/vantiro.exe")"
resources_hex="$("$objdump" -h "$scratch/vantiro.exe" | awk '$2 == ".rsrc" { print $3 }')"
[[ -n "$resources_hex" ]] || fail "vantiro.exe has no resource section"
resources_size=$((16#$resources_hex))
echo "vantiro.exe: $program_size bytes, $resources_size of them resources"
((program_size - resources_size <= 700 * 1024)) ||
  fail "vantiro.exe has $((program_size - resources_size)) bytes besides its resources, more than 700 KiB"
! "$objdump" -t "$program" | grep -Eq '_ZNSo|__ostream_insert|8time_get' || fail "vantiro.exe holds C++ streams"

# --- no time of the build in the program: the PE header's TimeDateStamp
# is 0, as are those of the resource directory's tables, and there is no
# debug directory (whose entries carry time stamps too) ---
pe_offset="$(od -An -tu4 -j 60 -N 4 "$scratch/vantiro.exe" | tr -d ' ')"
pe_stamp="$(od -An -tx4 -j $((pe_offset + 8)) -N 4 "$scratch/vantiro.exe" | tr -d ' ')"
[[ "$pe_stamp" == 00000000 ]] || fail "vantiro.exe's PE header has the time stamp 0x$pe_stamp"
private="$("$objdump" -p "$scratch/vantiro.exe")"
grep -q 'Table: .* Time: ' <<<"$private" || fail "vantiro.exe has no resource directory"
! grep -Eq 'Table: .* Time: 0*[1-9a-f]' <<<"$private" || fail "vantiro.exe's resource tables have time stamps"
grep -Eq '^Entry 6 0+ 0+ Debug Directory' <<<"$private" || fail "vantiro.exe has a debug directory"

# --- the texts: CR LF line ends throughout ---
for text in LIESMICH.txt LICENSE.txt LICENSE-Roboto.txt; do
  lone="$(tr -d '\r' <"$scratch/$text" | wc -l)"
  crlf="$(grep -c $'\r$' "$scratch/$text" || true)"
  [[ "$lone" -eq "$crlf" && "$(tail -c 2 "$scratch/$text" | od -An -tx1 | tr -d ' \n')" == 0d0a ]] ||
    fail "$text: not every line ends with CR LF"
done
cmp -s "$scratch/LICENSE.txt" <(sed 's/$/\r/' "$source/LICENSE") ||
  fail "LICENSE.txt is not LICENSE with CR LF line ends"
# The licence of the face that vantiro.exe carries for its fields, whole.
grep -q '^The numbers in the fields of vantiro.exe .* Roboto$' < <(tr -d '\r' <"$scratch/LICENSE-Roboto.txt") ||
  fail "LICENSE-Roboto.txt does not say what it covers"
diff <(tr -d '\r' <"$scratch/LICENSE-Roboto.txt" | sed '1,/^$/d') /usr/share/common-licenses/Apache-2.0 >/dev/null ||
  fail "LICENSE-Roboto.txt does not hold the Apache License 2.0 whole"
python3 -c 'import sys; sys.exit("Roboto Condensed".encode("utf-16-be") not in open(sys.argv[1], "rb").read())' \
  "$scratch/vantiro.exe" || fail "vantiro.exe carries no face named Roboto Condensed"

# LIESMICH.txt: Windows-1252 (ü is byte FC, and the file is no UTF-8), the
# version filled in, nothing left to fill in.
readme="$(iconv -f WINDOWS-1252 -t UTF-8 "$scratch/LIESMICH.txt")"
grep -q $'\xfc' "$scratch/LIESMICH.txt" || fail "LIESMICH.txt has no ü in Windows-1252"
! iconv -f UTF-8 -t UTF-8 "$scratch/LIESMICH.txt" >/dev/null 2>&1 || fail "LIESMICH.txt is UTF-8"
grep -q "^Vantiro $version für Windows" <<<"$readme" || fail "LIESMICH.txt does not name version $version"
grep -Fq '%APPDATA%\Vantiro' <<<"$readme" || fail "LIESMICH.txt does not say where the table lives"
! grep -q '@' <<<"$readme" || fail "LIESMICH.txt has a placeholder left: $(grep '@' <<<"$readme")"

finish_checks
