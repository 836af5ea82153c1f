#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reproducible downloads: two builds of the same sources, each from a copy of
# its own in another folder, one after the other, under another umask,
# locale and time zone, give the same bytes: the Debian package made by
# cpack, vantiro.exe, the Windows zip and installer, and the winget and Scoop
# manifests; and none of them holds the path of its build. (The Debian
# source package's .deb is built twice by scripts/debian-package.)
#
#   tests/package/reproducible_test.sh [WORK_DIR]     (default build/reproducible)
#
# Each copy holds the files of this work tree as they are (committed or not,
# untracked ones too, ignored ones not: scripts/source-files) and, where
# this tree is a git work tree, is a git repository whose one commit has the
# time of HEAD, as a clone has: each build takes its time stamp from there.
# (From an unpacked source tarball the copies are such trees too, and take
# it from packaging/source-date.) A difference is shown by diffoscope where that is
# installed.
#
#   first   WORK_DIR/a/vantiro                      umask 022, C.UTF-8, UTC
#   second  WORK_DIR/b/other/folder/vantiro-source  umask 002, de_DE.UTF-8, UTC+14
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="${1:-$root/build/reproducible}"
rm -rf "$work"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
# shellcheck source=tests/package/checks.sh
source "$(dirname "$0")/checks.sh"

epoch=""
if [[ -e "$root/.git" ]]; then
  epoch="$(git -C "$root" log -1 --format=%ct)"
fi
# copy DEST: this work tree's files in DEST, committed at HEAD's time.
copy() {
  mkdir -p "$1"
  (cd "$root" && scripts/source-files | tar -T - -c) | tar -x -C "$1"
  [[ -n "$epoch" ]] || return 0
  git -C "$1" init -q
  git -C "$1" add -A
  GIT_AUTHOR_DATE="@$epoch" GIT_COMMITTER_DATE="@$epoch" git -C "$1" -c user.name=Vantiro \
    -c user.email=vantiro@invalid -c commit.gpgsign=false commit -q --no-verify -m sources
}
first="$work/a/vantiro"
second="$work/b/other/folder/vantiro-source"
copy "$first"
copy "$second"

# A German locale of its own (decimal comma), without installing one.
mkdir -p "$work/locale"
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" >/dev/null 2>&1 ||
  { echo "FAIL: localedef could not make de_DE.UTF-8 (package locales)" >&2; exit 1; }

echo "first build: $first"
start=$SECONDS
(umask 022 && env -u SOURCE_DATE_EPOCH -u LANGUAGE LC_ALL=C.UTF-8 TZ=UTC \
  "$first/scripts/build-downloads" "$first/build" "$work/a/out")
echo "  $((SECONDS - start)) s"
echo "second build: $second"
start=$SECONDS
(umask 002 && env -u SOURCE_DATE_EPOCH LOCPATH="$work/locale" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
  LANGUAGE=de TZ=KIR-14 "$second/scripts/build-downloads" "$second/build" "$work/b/out")
echo "  $((SECONDS - start)) s"

exe=build/windows/packaging/windows/download/vantiro.exe
cp "$first/$exe" "$work/a/out/vantiro.exe"
cp "$second/$exe" "$work/b/out/vantiro.exe"

# --- the same files, byte for byte ---
names_a="$(cd "$work/a/out" && ls)"
names_b="$(cd "$work/b/out" && ls)"
[[ "$names_a" == "$names_b" ]] || fail "the builds made other files:
$(diff <(echo "$names_a") <(echo "$names_b") || true)"
for name in $names_a; do
  a="$work/a/out/$name"
  b="$work/b/out/$name"
  [[ -f "$b" ]] || continue
  if cmp -s "$a" "$b"; then
    echo "same: $name $(sha256sum <"$a" | cut -c1-16)"
  else
    fail "$name differs"
    if command -v diffoscope >/dev/null; then
      diffoscope --no-progress --text - "$a" "$b" 2>&1 | head -n 150 >&2 || true
    fi
  fi
done
for kind in .deb .zip -setup.exe .yaml .json; do
  compgen -G "$work/a/out/*$kind" >/dev/null || fail "no *$kind was built"
done

# --- no build path in any of them ---
unpacked="$work/unpacked"
mkdir -p "$unpacked"
for deb in "$work"/a/out/*.deb; do
  dpkg-deb -R "$deb" "$unpacked/$(basename "$deb")"
done
(mkdir -p "$unpacked/zip" && cd "$unpacked/zip" && cmake -E tar xf "$work"/a/out/*.zip)
cp "$work"/a/out/*.exe "$work"/a/out/*.yaml "$work"/a/out/*.json "$unpacked/"
found="$(grep -rlaF -- "$work" "$unpacked" || true)"
[[ -z "$found" ]] || fail "the build path $work is in: $found"

# The builds stay for a look when a check failed.
[[ $failures -ne 0 ]] || rm -rf "$work"
finish_checks
