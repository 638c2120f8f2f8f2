# The languages the game ships besides English: each gettext catalog assets/lang/<code>.po is
# checked by msgfmt --check (header, plural forms, the placeholders of brace-format entries) and
# compiled to assets/lang/<code>.mo, which the game reads through its resources like any other
# data file (the web build packs it). Compiled in the build tree first, so that builds of other
# presets running at the same time never see a half-written catalog.
set(PUZZLE_LANGUAGES es pt_BR fr de it ru tr id ja ko zh_CN)
find_program(PUZZLE_MSGFMT msgfmt PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(PUZZLE_CATALOGS)
foreach(code IN LISTS PUZZLE_LANGUAGES)
  set(po ${PROJECT_SOURCE_DIR}/assets/lang/${code}.po)
  set(built ${CMAKE_BINARY_DIR}/lang/${code}.mo)
  add_custom_command(
    OUTPUT ${built}
    BYPRODUCTS ${PROJECT_SOURCE_DIR}/assets/lang/${code}.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/lang
    COMMAND ${PUZZLE_MSGFMT} --check -o ${built}.part ${po}
    COMMAND ${CMAKE_COMMAND} -E rename ${built}.part ${built}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${built} ${PROJECT_SOURCE_DIR}/assets/lang/${code}.mo
    DEPENDS ${po}
    COMMENT "Checking and compiling the ${code} texts"
    VERBATIM)
  list(APPEND PUZZLE_CATALOGS ${built})
endforeach()
add_custom_target(puzzle_texts ALL DEPENDS ${PUZZLE_CATALOGS})
