#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The installer's NSIS template stays CMake's own but for Norvessa's marked
# changes (packaging/windows/NSIS.template.patch):
# - it is made from CMake's template the way the Windows build makes it
#   (packaging/windows/nsis-template.cmake), every change applying exactly
#   at the line the patch gives;
# - CMake's template is the very one the changes were made from (the
#   SHA-256 the patch records), so that a line of CMake's changed anywhere,
#   beside a change of ours or far from all of them, fails here until the
#   changes have been read against the new template;
# - every change carries a "Norvessa:" comment, so that no line of CMake's
#   is changed or reworded without a word.
# The same checks then run on copies made wrong in one place each, and must
# find the fault there.
#
#   nsis_template_test.sh CMAKE SOURCE_TREE CMAKE_TEMPLATE
set -euo pipefail
cmake=$1
windows=$2/packaging/windows
cmake_template=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# check TEMPLATE FOLDER: prints every fault of the NSIS template made from
# CMake's TEMPLATE with the patch and script in FOLDER; fails if any.
check() {
  local template=$1 folder=$2 patch_file=$2/NSIS.template.patch faults=0 report want have unmarked
  if report=$("$cmake" -D CMAKE_TEMPLATE="$template" -D OUTPUT="$work/made/NSIS.template.in" \
    -P "$folder/nsis-template.cmake" 2>&1); then
    if [ -n "$report" ]; then
      echo "the changes apply elsewhere than the patch says: $report"
      faults=1
    fi
  else
    echo "the changes do not apply: $report"
    faults=1
  fi

  want=$(sed -n 's/^CMake template SHA-256: \([0-9a-f]\{64\}\)$/\1/p' "$patch_file")
  have=$(sha256sum <"$template" | cut -d' ' -f1)
  if [ -z "$want" ]; then
    echo "no \"CMake template SHA-256:\" line in $patch_file"
    faults=1
  elif [ "$have" != "$want" ]; then
    echo "$template is not the template the changes were made from (SHA-256 $have, the patch's $want):" \
      "read the changes against what diff -u finds between the two, then record the new SHA-256"
    faults=1
  fi

  # Every hunk adds a line marked "Norvessa:".
  unmarked=$(awk '/^@@ / { if (hunk != "" && !marked) print hunk; hunk = $0; marked = 0; next }
                  hunk != "" && /^\+.*Norvessa:/ { marked = 1 }
                  END { if (hunk == "") print "no changes at all"; else if (!marked) print hunk }' \
    "$patch_file")
  if [ -n "$unmarked" ]; then
    echo "changes without a \"Norvessa:\" line: $unmarked"
    faults=1
  fi
  return $faults
}

echo "CMake's template: $cmake_template"
status=0
if ! check "$cmake_template" "$windows"; then
  status=1
fi

# Each case: a copy with one fault, in CMake's template (sed on it) or in
# the patch (awk on it, given the number of the hunk it changes), and what
# the checks must report about it.
#   name | file | change | report
cases=(
  "a comment of CMake's reworded far from any change|template|s/^; AddToPath - Adds the given dir to the search path\.$/; AddToPath - Adds a folder to the search path./|not the template the changes were made from"
  "a line of CMake's code changed far from any change|template|s/^  SetCompressor @CPACK_NSIS_COMPRESSOR@$/  SetCompressor \/SOLID @CPACK_NSIS_COMPRESSOR@/|not the template the changes were made from"
  "a comment of CMake's reworded beside a change|template|s/;Use the entire tree produced by the INSTALL target\./;Use the whole tree the INSTALL target makes./|the changes do not apply"
  "a change of Norvessa's without its mark|patch|n == 3 && /^\+/ { sub(/Norvessa: /, \"\") }|without a \"Norvessa:\" line"
  "a change put at another line|patch|n == 3 && /^@@ / { sub(/^@@ -[0-9]+/, \"@@ -\" (substr(\$2, 2) - 4)) }|apply elsewhere than the patch says"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name file change expected <<<"$row"
  case_folder=$work/case
  rm -rf "$case_folder"
  mkdir -p "$case_folder"
  cp "$windows/nsis-template.cmake" "$windows/NSIS.template.patch" "$case_folder/"
  template=$cmake_template
  if [ "$file" = template ]; then
    template=$case_folder/NSIS.template.in
    sed -e "$change" "$cmake_template" >"$template"
    changed=$template original=$cmake_template
  else
    awk "/^@@ / { n++ } $change { print }" "$windows/NSIS.template.patch" >"$case_folder/NSIS.template.patch"
    changed=$case_folder/NSIS.template.patch original=$windows/NSIS.template.patch
  fi
  if cmp -s "$changed" "$original"; then
    echo "FAIL: $name: the case changes nothing; it no longer fits the $file"
    status=1
  elif report=$(check "$template" "$case_folder"); then
    echo "FAIL: $name: not found"
    status=1
  elif ! grep -qF "$expected" <<<"$report"; then
    echo "FAIL: $name: found, but not as \"$expected\": $report"
    status=1
  else
    echo "ok: $name: found"
  fi
done

((status == 0)) && echo "the NSIS template is CMake's own with Norvessa's marked changes"
exit $status
