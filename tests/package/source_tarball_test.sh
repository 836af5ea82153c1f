#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The source as a distribution or a user gets it: the source tarball
# (scripts/source-tarball) unpacked in a fresh folder, with no git folder,
# must hold the files of this tree and pass the lint stage and the release
# build's configure there. And the tree's own file list read without git
# (scripts/source-files --from-tree) is the one git gives.
#
#   tests/package/source_tarball_test.sh [WORK_DIR]     (default build/tarball)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="${1:-$root/build/tarball}"
rm -rf "$work"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
# shellcheck source=tests/package/checks.sh
source "$(dirname "$0")/checks.sh"

"$root/scripts/source-files" >"$work/files"
"$root/scripts/source-files" --from-tree >"$work/files-from-tree"
diff -u "$work/files" "$work/files-from-tree" ||
  fail "the file list read from the tree differs from git's (is .gitignore read right?)"

version="$(sed -n 's/^project(Vantiro VERSION \([0-9][0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")"
"$root/scripts/source-tarball" "$work/vantiro-$version.tar.gz" 2>/dev/null
mkdir "$work/unpacked"
tar -C "$work/unpacked" -xzf "$work/vantiro-$version.tar.gz"
tree="$work/unpacked/vantiro-$version"
[[ -d "$tree" ]] || { echo "FAIL: the tarball holds no vantiro-$version/" >&2; exit 1; }
[[ ! -e "$tree/.git" ]] || fail "the tarball holds a git folder"
grep -Eq '^[0-9]+$' <(sed -n '/^[^#]/p' "$tree/packaging/source-date") ||
  fail "packaging/source-date holds no time stamp in the tarball"

(cd "$tree" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$work/files-in-tarball"
diff -u "$work/files" "$work/files-in-tarball" || fail "the tarball's files are not the tree's"
"$tree/scripts/source-files" >"$work/files-unpacked"
diff -u "$work/files" "$work/files-unpacked" || fail "the unpacked tree lists other files than the tree"

echo "lint in the unpacked tarball"
# A git repository around the folder must not be asked: the unpacked tree
# stands alone, as it does for a user who downloads it.
(cd "$tree" && GIT_CEILING_DIRECTORIES="$work/unpacked" scripts/lint) || fail "the lint stage in the unpacked tarball"

echo "configure of the release build in the unpacked tarball"
(cd "$tree" && GIT_CEILING_DIRECTORIES="$work/unpacked" cmake --preset release >"$work/configure.log" 2>&1) ||
  { cat "$work/configure.log" >&2; fail "cmake --preset release in the unpacked tarball"; }
finish_checks
