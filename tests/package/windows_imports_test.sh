#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every Windows program of the build is one .exe: it imports DLLs of
# Windows itself only, none of the compiler's (libstdc++, libgcc,
# libwinpthread), which are linked in statically.
#
#   windows_imports_test.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
objdump="$1"
shift
# The system DLLs a program of ours may import, in upper case.
allowed=" KERNEL32.DLL MSVCRT.DLL USER32.DLL GDI32.DLL COMCTL32.DLL COMDLG32.DLL SHELL32.DLL
          ADVAPI32.DLL OLE32.DLL OLEAUT32.DLL SHLWAPI.DLL UXTHEME.DLL "
allowed=" $(echo $allowed) "  # one blank between names, also across the line break
failures=0
for program in "$@"; do
  imports="$("$objdump" -p "$program" | awk '/DLL Name:/ { print toupper($3) }')"
  [[ -n "$imports" ]] || { echo "FAIL: $program: no imports found" >&2; failures=$((failures + 1)); }
  for dll in $imports; do
    if [[ "$allowed" != *" $dll "* ]]; then
      echo "FAIL: $(basename "$program") imports $dll" >&2
      failures=$((failures + 1))
    fi
  done
  echo "$(basename "$program"): $(echo $imports)"
done
exit $((failures > 0))
