#!/usr/bin/env bash
# Formats C++ sources in the house style (.clang-format).
#   scripts/format.sh                  the C++ files this branch changed against main
#   scripts/format.sh FILE...          those files
#   scripts/format.sh --all            every C++ file of src, tests, bench and tools
#   scripts/format.sh --check [...]    change nothing; list the files that are not formatted, exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."
fmt="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$fmt" ]; then
  echo "format: clang-format not found (bash scripts/setup.sh installs it)" >&2
  exit 2
fi
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
if [ "${1:-}" = "--all" ]; then
  mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'tools/*.cpp')
elif [ $# -gt 0 ]; then
  files=("$@")
else
  base="$(git merge-base HEAD main 2>/dev/null || echo HEAD)"
  mapfile -t files < <( { git diff --name-only --diff-filter=AMR "$base"; git ls-files --others --exclude-standard; } |
                        grep -E '\.(cpp|h)$' | sort -u)
fi
[ ${#files[@]} -eq 0 ] && { echo "format: nothing to format"; exit 0; }
if [ $check -eq 1 ]; then
  bad=0
  for f in "${files[@]}"; do
    if ! "$fmt" --dry-run --Werror "$f" >/dev/null 2>&1; then echo "not formatted: $f"; bad=1; fi
  done
  exit $bad
fi
"$fmt" -i "${files[@]}"
echo "format: ${#files[@]} files"
