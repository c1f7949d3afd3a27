#!/usr/bin/env bash
# Formats the project's C++ sources with its .clang-format, or with --check
# only reports the files that are not formatted so (exit status 1).
# clang-format 14 (Debian's clang-format-14) is the version the tree is
# formatted with; another version may lay out a few lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [[ "${1:-}" == "--check" ]]; then
  "$format" --dry-run -Werror "${files[@]}"
else
  "$format" -i "${files[@]}"
fi
