# puzzle_include_check(<target> SEES <item>...): before <target> compiles, its listed files and
# every repository header they reach may include only what SEES names: a folder (ending in /), a
# file, or another target, whose listed headers it then sees. Paths are relative to the
# repository. Anything else fails the build, naming the file, the line and the header.
set(PUZZLE_CHECK_INCLUDES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)

# The target's listed files, relative to the repository; only headers when `headers_only`.
function(puzzle_listed_files target headers_only result)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files "")
  foreach(source IN LISTS sources)
    if(headers_only AND NOT source MATCHES "\\.(h|hpp)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
    list(APPEND files "${path}")
  endforeach()
  set(${result} ${files} PARENT_SCOPE)
endfunction()

function(puzzle_include_check target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SEES")
  set(sees "")
  foreach(item IN LISTS ARG_SEES)
    if(TARGET ${item})
      puzzle_listed_files(${item} TRUE headers)
      list(APPEND sees ${headers})
    else()
      list(APPEND sees ${item})
    endif()
  endforeach()
  puzzle_listed_files(${target} FALSE files)

  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes)
  set(config_text "set(ROOT \"${PROJECT_SOURCE_DIR}\")\nset(TARGET ${target})\n")
  string(APPEND config_text "set(FILES \"${files}\")\nset(SEES \"${sees}\")\n")
  string(APPEND config_text "set(STAMP \"${base}.stamp\")\nset(DEPFILE \"${base}.d\")\n")
  # Rewritten only when it changes, so that a configure alone does not run the check again.
  file(CONFIGURE OUTPUT ${base}.cmake CONTENT "${config_text}" @ONLY)

  list(TRANSFORM files PREPEND "${PROJECT_SOURCE_DIR}/" OUTPUT_VARIABLE inputs)
  add_custom_command(OUTPUT ${base}.stamp
    COMMAND ${CMAKE_COMMAND} -DCONFIG=${base}.cmake -P ${PUZZLE_CHECK_INCLUDES_SCRIPT}
    DEPENDS ${inputs} ${base}.cmake ${PUZZLE_CHECK_INCLUDES_SCRIPT}
    DEPFILE ${base}.d
    COMMENT "Checking what ${target} includes"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${base}.stamp)
  add_dependencies(${target} ${target}_includes)
endfunction()
