# The em++ smoke build: the engine and the whole game compiled for WebAssembly, and a program of
# routine, io and board-rule checks linked against it that node runs. It proves the code compiles
# and behaves with Emscripten's clang and libc++, which differ from the native toolchain
# (coroutines above all).

# Only the nlohmann headers are wanted from the host: a plain /usr/include on the path would put
# glibc's headers in front of Emscripten's own libc.
foreach(header /usr/include/nlohmann/json.hpp /usr/include/stb/stb_image.h)
  if(NOT EXISTS ${header})
    message(FATAL_ERROR "${header} is missing: run scripts/setup")
  endif()
endforeach()
set(WASM_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${WASM_HOST_INCLUDE})
if(NOT EXISTS ${WASM_HOST_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${WASM_HOST_INCLUDE}/nlohmann SYMBOLIC)
endif()

# The same engine folders as the native engine library: the core's frame loop owns the scene
# registry and the UI system, so they come along.
file(GLOB_RECURSE WASM_SMOKE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/engine/core/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/io/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/ui/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/sdk/*.cpp
  ${PROJECT_SOURCE_DIR}/platform/headless/*.cpp
  ${PROJECT_SOURCE_DIR}/game/*.cpp)

add_library(wasm_core STATIC ${WASM_SMOKE_SOURCES})
target_include_directories(wasm_core PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(wasm_core SYSTEM PUBLIC /usr/include/stb ${WASM_HOST_INCLUDE})
# Our code never relies on exceptions; this keeps nlohmann from needing them under em++.
target_compile_definitions(wasm_core PUBLIC JSON_NOEXCEPTION)
# Asserts stay on: this build is a test, and the engine's asserts guard its invariants.
target_compile_options(wasm_core PUBLIC -Wno-deprecated-experimental-coroutine -UNDEBUG)
puzzle_warnings(wasm_core)
puzzle_game_settings(wasm_core)

# RoutineSmoke.cpp holds main; the other groups of checks sit beside it.
file(GLOB WASM_SMOKE_PROGRAM CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/wasm/*.cpp)
add_executable(wasm_smoke ${WASM_SMOKE_PROGRAM})
target_link_libraries(wasm_smoke PRIVATE wasm_core)
puzzle_warnings(wasm_smoke)
# Synchronous instantiation lets node 20 run the .js directly; the exit code of main is kept.
target_link_options(wasm_smoke PRIVATE
  -sWASM_ASYNC_COMPILATION=0 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
