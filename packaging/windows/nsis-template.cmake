# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer's NSIS template: CMake's own with NSIS.template.patch
# applied (the patch says why). The Windows build makes it when it is
# configured (packaging/windows.cmake), and the test nsis_template_drift
# makes it the same way, running this file as a script:
#
#   cmake -D CMAKE_TEMPLATE=<CMake's NSIS.template.in> -D OUTPUT=<file> -P nsis-template.cmake

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(NORVESSA_CMAKE_NSIS_TEMPLATE "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in"
      CACHE FILEPATH "CMake's own NSIS template, to which packaging/windows/NSIS.template.patch is applied")
endif()

# norvessa_nsis_template(CMAKE_TEMPLATE OUTPUT REPORT): writes the template
# to OUTPUT, left untouched when it is already the same, or stops with
# patch's report when a change does not apply as it stands: patch takes no
# fuzz, so every line of CMake's around a change must be as it was. REPORT
# is set to what patch says beyond that: a change applied at another line
# than the patch gives, because CMake's template gained or lost lines above.
function(norvessa_nsis_template cmake_template output report_var)
  set(patch_file "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/NSIS.template.patch")
  find_program(NORVESSA_PATCH patch)
  if(NOT NORVESSA_PATCH)
    message(FATAL_ERROR "No patch program for the NSIS template (Debian: patch)")
  endif()
  if(NOT EXISTS "${cmake_template}")
    message(FATAL_ERROR "No NSIS template of CMake's at ${cmake_template}")
  endif()
  get_filename_component(folder "${output}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  execute_process(
    COMMAND "${NORVESSA_PATCH}" --batch --fuzz=0 --no-backup-if-mismatch --reject-file=-
            "--output=${output}.new" "${cmake_template}" "${patch_file}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE report
    ERROR_VARIABLE report)
  string(REGEX REPLACE "patching file [^\n]*\n" "" report "${report}")
  string(STRIP "${report}" report)
  if(NOT result EQUAL 0)
    file(REMOVE "${output}.new")
    message(FATAL_ERROR "${patch_file} does not apply to ${cmake_template}:\n${report}")
  endif()
  file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
  file(REMOVE "${output}.new")
  # patch writes its output for its owner alone.
  file(CHMOD "${output}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  set(${report_var} "${report}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  norvessa_nsis_template("${CMAKE_TEMPLATE}" "${OUTPUT}" report)
  if(report)
    message("${report}")
  endif()
endif()
