# Runs make_art twice into fresh folders and fails unless both runs wrote the same bytes and
# those bytes are the committed assets. Called as a test with MAKE_ART, WORK_DIR and ASSET_DIR.
foreach(run first second)
  file(REMOVE_RECURSE "${WORK_DIR}/${run}")
  execute_process(COMMAND "${MAKE_ART}" "${WORK_DIR}/${run}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "make_art into ${WORK_DIR}/${run} failed: ${status}")
  endif()
endforeach()

file(GLOB_RECURSE pictures RELATIVE "${WORK_DIR}/first" "${WORK_DIR}/first/*.png")
list(LENGTH pictures count)
if(count EQUAL 0)
  message(FATAL_ERROR "make_art wrote no pictures")
endif()

set(failures "")
foreach(picture IN LISTS pictures)
  foreach(other "${WORK_DIR}/second" "${ASSET_DIR}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
      "${WORK_DIR}/first/${picture}" "${other}/${picture}" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      list(APPEND failures "${other}/${picture}")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " listed)
  message(FATAL_ERROR "differs from make_art's output (run scripts/make-art):\n  ${listed}")
endif()
message(STATUS "${count} pictures identical across two runs and the assets")
file(REMOVE_RECURSE "${WORK_DIR}")
