# Shared build rules: one library target per source folder, one test program per test folder.
option(GATEHOLD_BENCH "Build the benchmark programs" ON)

option(GATEHOLD_WEB_TESTS "Test the web build in headless Chromium (builds it with scripts/web)" OFF)

if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
else()
  find_package(PkgConfig REQUIRED)
  find_package(glm REQUIRED)
  find_package(fmt REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(SDL2 REQUIRED)
  find_package(CLI11 REQUIRED)
  find_package(CURL REQUIRED)
  find_package(GTest REQUIRED)
  find_package(Threads REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
endif()

set(GATEHOLD_WARNINGS -Wall -Wextra -Werror)
# The same seed plays the same match natively and in the page: no compiler may fuse a multiply and an add
# into one rounding where the other rounds twice.
add_compile_options(-ffp-contract=off)
# Nor may it work out a sine, a power and the like itself, or pair a sine with a cosine: the program's
# own (platform/math) are called, the same everywhere.
foreach(function sin cos tan sincos atan atan2 acos asin exp log pow)
  add_compile_options(-fno-builtin-${function} -fno-builtin-${function}f)
endforeach()
# g++ 12 reports overlapping copies inside std::string concatenation at -O3 that cannot happen; the check
# stays on for every other compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND GATEHOLD_WARNINGS -Wno-restrict)
endif()
# The web compiler (clang 14) still finds the coroutine types in std::experimental (platform/async/Coroutine.h)
# and says that this will change; nothing to act on until its library has <coroutine>.
if(EMSCRIPTEN)
  list(APPEND GATEHOLD_WARNINGS -Wno-deprecated-experimental-coroutine)
endif()

# Adds every direct or nested folder below each root that has a CMakeLists.txt of its own.
function(gatehold_add_folders)
  foreach(root IN LISTS ARGN)
    file(GLOB_RECURSE lists RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt)
    list(SORT lists)
    foreach(file IN LISTS lists)
      get_filename_component(dir ${file} DIRECTORY)
      add_subdirectory(${dir})
    endforeach()
  endforeach()
endfunction()

# gatehold_library(NAME DEPS dep... [NATIVE_ONLY file...] [WEB_ONLY file...]): a static library of every
# .cpp in the current folder, whose headers are included by their path from the repository root
# ("platform/core/Ref.h"). NATIVE_ONLY sources are left out of the web build, WEB_ONLY ones out of the
# native build.
function(gatehold_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;NATIVE_ONLY;WEB_ONLY" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(EMSCRIPTEN)
    set(left_out ${ARG_NATIVE_ONLY})
  else()
    set(left_out ${ARG_WEB_ONLY})
  endif()
  foreach(file IN LISTS left_out)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${GATEHOLD_WARNINGS})
    # Every library uses the program's own transcendental functions: the linker finds them after all.
    if(NOT name STREQUAL "platform_math")
      target_link_libraries(${name} PUBLIC platform_math)
    endif()
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# gatehold_test(NAME DEPS dep... [SOURCES file...] [PROPERTIES name value...]): one GoogleTest program of
# every .cpp in the current folder (or of SOURCES); PROPERTIES go to each of its tests.
function(gatehold_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;PROPERTIES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    message(WARNING "${name}: no test sources yet in ${CMAKE_CURRENT_SOURCE_DIR}")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE ${GATEHOLD_WARNINGS})
  target_compile_definitions(${name} PRIVATE GATEHOLD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
endfunction()

# gatehold_bench(NAME DEPS dep...): one Google Benchmark program of every .cpp in the current folder.
function(gatehold_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_options(${name} PRIVATE ${GATEHOLD_WARNINGS})
  target_compile_definitions(${name} PRIVATE GATEHOLD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
