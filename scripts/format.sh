#!/usr/bin/env bash
# Lays out every tracked C++ source as .clang-format says. With --check it changes nothing and
# fails, naming each line, where a source departs from that layout.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' sources < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  exec clang-format --style=file --dry-run --Werror "${sources[@]}"
fi
exec clang-format --style=file -i "${sources[@]}"
