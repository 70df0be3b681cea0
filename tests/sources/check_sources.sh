#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# House rules every source file keeps: it carries its licence as an SPDX
# line, and C++ is laid out as .clang-format says. A file that holds others'
# work beside Norvessa's names both licences, and the texts of the others'
# are in LICENSES/.
#
#   check_sources.sh <source tree>
set -euo pipefail
cd "$1"

mapfile -t cxx < <(find app ui reorder platform tests bench -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) | sort)
mapfile -t other < <(find . -path ./.git -prune -o -path './build*' -prune -o -type f \
  \( -name 'CMakeLists.txt' -o -name '*.cmake' -o -name '*.sh' -o -name '*.py' -o -name '*.nsh' \) -print | sort)

# Others' work beside Norvessa's, and the licence expression of each.
declare -A mixed=(
  # CMake's own NSIS template, with the installer's changes
  [packaging/windows/NSIS.template.patch]="BSD-3-Clause AND GPL-3.0-or-later"
)

status=0
for f in "${cxx[@]}" "${other[@]}" "${!mixed[@]}"; do
  licence=${mixed[$f]:-GPL-3.0-or-later}
  if ! head -n 5 "$f" | grep -qF "SPDX-License-Identifier: $licence"; then
    echo "no SPDX licence line for $licence: $f"
    status=1
  fi
done
for licence in "${mixed[@]}"; do
  for id in $licence; do
    case $id in
      AND | OR | GPL-3.0-or-later) ;;
      *)
        if [ ! -s "LICENSES/$id.txt" ]; then
          echo "no text of $id in LICENSES/$id.txt"
          status=1
        fi
        ;;
    esac
  done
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

((status == 0)) && echo "${#cxx[@]} C++ files, ${#other[@]} build and script files and ${#mixed[@]} of others' work keep the house rules"
exit $status
