# Settings for the em++ build. Emscripten 3.1.6 is clang 14 with libc++ 13, which has coroutines
# only as <experimental/coroutine>.

# Only the RapidJSON headers are wanted from the host: a plain /usr/include on the path would
# put glibc's headers in front of Emscripten's own libc, so they come through a folder of their
# own.
find_path(PUZZLE_HOST_RAPIDJSON rapidjson/document.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  NO_DEFAULT_PATH)
if(NOT PUZZLE_HOST_RAPIDJSON)
  message(FATAL_ERROR "rapidjson/document.h is missing: run scripts/setup")
endif()
set(PUZZLE_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${PUZZLE_HOST_INCLUDE})
if(NOT EXISTS ${PUZZLE_HOST_INCLUDE}/rapidjson)
  file(CREATE_LINK ${PUZZLE_HOST_RAPIDJSON}/rapidjson ${PUZZLE_HOST_INCLUDE}/rapidjson SYMBOLIC)
endif()
add_library(puzzle_rapidjson INTERFACE)
target_include_directories(puzzle_rapidjson SYSTEM INTERFACE ${PUZZLE_HOST_INCLUDE})

# Debian's googletest package ships GoogleTest's sources to build with the project's compiler.
find_path(PUZZLE_GOOGLETEST_SOURCE CMakeLists.txt PATHS /usr/src/googletest NO_CMAKE_FIND_ROOT_PATH
  NO_DEFAULT_PATH)
if(NOT PUZZLE_GOOGLETEST_SOURCE)
  message(FATAL_ERROR "/usr/src/googletest is missing: run scripts/setup")
endif()

add_compile_options(-Wno-deprecated-experimental-coroutine)
if(PUZZLE_WEB)
  # The shipped browser build: as small as it gets, nothing here throws, and components know
  # their own types (Component::Is) instead of asking run-time type information. Static
  # destructors never run there (the page never exits, and without EXIT_RUNTIME Emscripten's
  # __cxa_atexit is a stub), so the code that registers them is left out.
  # -finline-functions undoes what em++ adds for -Oz or -Os anywhere on the line
  # (-fno-inline-functions): clang then marks every function noinline, so its size-aware inliner
  # never runs and even the art's -O2 files call each one-line helper per pixel. With it, the
  # program is smaller and its start-up faster. Bulk memory (every browser since 2021) makes each
  # memset and memcpy one instruction instead of the size-optimised C library's byte loop; the
  # saturating float-to-int conversions and sign extension of the same browsers make each float
  # to int one instruction instead of a range check around it, and each narrow sign extension one
  # instead of two shifts.
  add_compile_options(-Oz -flto -fno-exceptions -fno-rtti -fno-c++-static-destructors
    -finline-functions -mbulk-memory -mnontrapping-fptoint -msign-ext)
  add_link_options(-Oz -flto -fno-exceptions -mbulk-memory -mnontrapping-fptoint -msign-ext)
else()
  # Asserts stay on: this build is a test, and the engine's asserts guard its invariants.
  add_compile_options(-UNDEBUG)
endif()
