#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# House rules every source file keeps: it carries its licence as an SPDX
# line, and C++ is laid out as .clang-format says.
#
#   check_sources.sh <source tree>
set -euo pipefail
cd "$1"

mapfile -t cxx < <(find app ui reorder platform tests bench -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) | sort)
mapfile -t other < <(find . -path ./.git -prune -o -path './build*' -prune -o -type f \
  \( -name 'CMakeLists.txt' -o -name '*.cmake' -o -name '*.sh' -o -name '*.py' \) -print | sort)

status=0
for f in "${cxx[@]}" "${other[@]}"; do
  if ! head -n 5 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
    echo "no SPDX licence line: $f"
    status=1
  fi
done

formatted=("${cxx[@]/*.h.in/}")
for f in "${formatted[@]}"; do
  [ -n "$f" ] || continue
  if ! clang-format --dry-run --Werror "$f" 2>/dev/null; then
    echo "not formatted (clang-format -i $f):"
    clang-format "$f" | diff -u "$f" - | head -n 20 || true
    status=1
  fi
done

((status == 0)) && echo "${#cxx[@]} C++ files and ${#other[@]} build and script files keep the house rules"
exit $status
