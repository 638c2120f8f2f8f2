# The include check (cmake/CheckIncludes.cmake) on a small repository of its own, case by case:
# what it lets through, and that each way of reaching a header it may not see fails with the file,
# the line and the header. Run as `cmake -DSCRIPT=<CheckIncludes.cmake> -DWORK_DIR=<dir> -P`.
cmake_minimum_required(VERSION 3.25)

set(failures 0)

# Writes the repository: `files` holds pairs of path and text, the text's "|" standing for a
# line break.
function(write_repo root)
  file(REMOVE_RECURSE "${root}")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args path text)
    string(REPLACE "|" "\n" text "${text}")
    file(WRITE "${root}/${path}" "${text}\n")
  endwhile()
endfunction()

# Runs the check on rules/Main.cpp, which may see rules/ and lib/Allowed.hpp.
function(check_case name expect_ok expect_text)
  set(root "${WORK_DIR}/${name}")
  write_repo("${root}" ${ARGN})
  set(config "${root}.cmake")
  file(WRITE "${config}" "set(ROOT \"${root}\")\nset(TARGET rules)\n"
    "set(FILES rules/Main.cpp)\nset(SEES \"rules/;lib/Allowed.hpp\")\n"
    "set(STAMP \"${root}.stamp\")\nset(DEPFILE \"${root}.d\")\n")
  file(REMOVE "${root}.stamp")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -P ${SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(ok FALSE)
  if(result EQUAL 0)
    set(ok TRUE)
  endif()
  string(FIND "${out}" "${expect_text}" found)
  if(NOT ok STREQUAL expect_ok OR found EQUAL -1)
    message(NOTICE "FAIL ${name}: passed ${ok}, expected ${expect_ok} with \"${expect_text}\"\n${out}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
    return()
  endif()
  if(ok AND NOT EXISTS "${root}.stamp")
    message(NOTICE "FAIL ${name}: passed without writing its stamp")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  elseif(NOT ok AND EXISTS "${root}.stamp")
    message(NOTICE "FAIL ${name}: failed but left a stamp, so the build would not run it again")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

set(common
  rules/Own.hpp "#pragma once|#include <vector>"
  lib/Allowed.hpp "#pragma once|#include <string>"
  lib/Hidden.hpp "#pragma once"
  lib/Inner.hpp "#pragma once")

# Its own folder, a seen file, the standard library and headers from no folder of the repository.
check_case(SeenIncludesPass TRUE ""
  ${common}
  rules/Main.cpp "#include \"rules/Own.hpp\"|#include \"Own.hpp\"|#include \"lib/Allowed.hpp\"|#include <rapidjson/document.h>|  #  include <vector>")
# The depfile names every file read, so that a later change to one runs the check again.
file(READ "${WORK_DIR}/SeenIncludesPass.d" deps)
foreach(expected rules/Main.cpp rules/Own.hpp lib/Allowed.hpp)
  string(FIND "${deps}" "${WORK_DIR}/SeenIncludesPass/${expected}" found)
  if(found EQUAL -1)
    message(NOTICE "FAIL SeenIncludesPass: the depfile leaves out ${expected}:\n${deps}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

check_case(RootedQuotedInclude FALSE
  "rules/Main.cpp:3: includes lib/Hidden.hpp, which rules may not see"
  ${common}
  rules/Main.cpp "// first|#include \"rules/Own.hpp\"|#include \"lib/Hidden.hpp\"")
check_case(AngleInclude FALSE "rules/Main.cpp:1: includes lib/Hidden.hpp, which rules may not see"
  ${common}
  rules/Main.cpp "#include <lib/Hidden.hpp>")
check_case(RelativeInclude FALSE "rules/Main.cpp:1: includes lib/Hidden.hpp, which rules may not see"
  ${common}
  rules/Main.cpp "#include \"../lib/Hidden.hpp\"")
# A header of the rules' own folder that reaches further is as bad as the source itself doing it.
check_case(ThroughASeenHeader FALSE "rules/Own.hpp:2: includes lib/Inner.hpp, which rules may not see"
  rules/Own.hpp "#pragma once|#include \"lib/Inner.hpp\""
  lib/Allowed.hpp "#pragma once"
  lib/Inner.hpp "#pragma once"
  rules/Main.cpp "#include \"rules/Own.hpp\"")
check_case(ThroughASeenFile FALSE "lib/Allowed.hpp:2: includes lib/Inner.hpp, which rules may not see"
  rules/Own.hpp "#pragma once"
  lib/Allowed.hpp "#pragma once|#include \"Inner.hpp\""
  lib/Inner.hpp "#pragma once"
  rules/Main.cpp "#include \"lib/Allowed.hpp\"")
# A folder whose name only begins like a seen one is not seen.
check_case(FolderPrefixIsNotAFolder FALSE
  "rules/Main.cpp:1: includes rulesmore/X.hpp, which rules may not see"
  ${common}
  rulesmore/X.hpp "#pragma once"
  rules/Main.cpp "#include \"rulesmore/X.hpp\"")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include check case(s) failed")
endif()
