#!/usr/bin/env bash
# Fails when a tracked C++ file is not laid out as .clang-format says; lists the files.
# Usage: check_format.sh <source root>
set -uo pipefail
cd "$1" || exit 2
command -v clang-format >/dev/null || { echo "skipped: clang-format not installed"; exit 77; }
git rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: not a git checkout"; exit 77; }
# Batches of files on every processor at once; each batch's names leave through its own grep,
# a whole line at a time, so that the batches' reports never mix within a line.
bad=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 100 sh -c \
      'clang-format --dry-run "$@" 2>&1 | grep --line-buffered -oE "^[^:]+\.(cpp|h):[0-9]+"; true' sh \
      | cut -d: -f1 | sort -u)
[ -z "$bad" ] && exit 0
echo "Not formatted (run clang-format -i on them):"
echo "$bad"
exit 1
