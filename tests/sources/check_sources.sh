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

# licensed FILE LICENCE: whether one of the file's first five lines carries
# the SPDX line for LICENCE. Read in the shell: two programs started for
# each of some 200 files took most of the check's time.
licensed() {
  local line n=0
  # The last line may lack its line break.
  while ((n++ < 5)) && { IFS= read -r line || [ -n "$line" ]; }; do
    [[ $line != *"SPDX-License-Identifier: $2"* ]] || return 0
  done <"$1"
  return 1
}

status=0
for f in "${cxx[@]}" "${other[@]}" "${!mixed[@]}"; do
  licence=${mixed[$f]:-GPL-3.0-or-later}
  if ! licensed "$f" "$licence"; then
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

# One clang-format for all the files; only when it finds a fault, one for
# each file, to show where.
formatted=()
for f in "${cxx[@]}"; do [[ $f == *.h.in ]] || formatted+=("$f"); done
if ! clang-format --dry-run --Werror "${formatted[@]}" 2>/dev/null; then
  for f in "${formatted[@]}"; do
    if ! clang-format --dry-run --Werror "$f" 2>/dev/null; then
      echo "not formatted (clang-format -i $f):"
      clang-format "$f" | diff -u "$f" - | head -n 20 || true
      status=1
    fi
  done
  ((status == 1)) || { echo "clang-format failed on the files as a whole"; status=1; }
fi

((status == 0)) && echo "${#cxx[@]} C++ files, ${#other[@]} build and script files and ${#mixed[@]} of others' work keep the house rules"
exit $status
