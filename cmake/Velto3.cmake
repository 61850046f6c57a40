# Shared compile settings for every target of the game.
add_library(velto3_options INTERFACE)
target_compile_options(velto3_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers
  # The match must give the same bits on every machine.
  -ffp-contract=off -fno-fast-math)
if(VELTO3_WERROR)
  target_compile_options(velto3_options INTERFACE -Werror)
endif()
# The sanitizer build optimises less and keeps only line tables: its reports
# still name file and line, its files compile in about half the time, and the
# match's checked-in hashes must come out the same at another optimisation.
if(VELTO3_SANITIZE)
  target_compile_options(velto3_options INTERFACE
    -O1 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velto3_options INTERFACE -fsanitize=address,undefined)
endif()
if(VELTO3_TSAN)
  target_compile_options(velto3_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(velto3_options INTERFACE -fsanitize=thread)
endif()
# Fuzz builds: the game's code is built with the fuzzer's coverage and the
# address and undefined-behaviour sanitizers; each name_fuzz.cpp becomes a
# libFuzzer program name_fuzz, and the target velto3_fuzz builds them all.
if(VELTO3_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "VELTO3_FUZZ needs clang: the fuzz targets are left out")
  set(VELTO3_FUZZ OFF)
endif()
if(VELTO3_FUZZ)
  target_compile_options(velto3_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(velto3_options INTERFACE -fsanitize=address,undefined)
  add_custom_target(velto3_fuzz)
endif()
target_include_directories(velto3_options INTERFACE ${PROJECT_SOURCE_DIR})

# Collects the sources below a folder: every .cpp except the tests (name_test.cpp)
# and the fuzz targets (name_fuzz.cpp).
function(velto3_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_(test|fuzz)\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# The tests below a folder, but for the peer tests (name_peers_test.cpp),
# which start several processes and have a program of their own.
function(velto3_tests out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  list(FILTER all EXCLUDE REGEX "_peers_test\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# One test program per folder; each test runs in its own process, so the
# program-wide state blocks start fresh for every test. The tests run the
# program and read the data the build lays out, which the default target
# builds; a test program does not depend on them, because a target's
# dependencies hold back the compiling of its every source, and the tests'
# compiles would wait for the whole game, the data builder and its run.
function(velto3_test_program name)
  cmake_parse_arguments(T "" "PROCESSORS;LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} velto3_testkit GTest::gtest GTest::gtest_main velto3_options)
  # The test kit has the program folder and the build folder built in
  # (VELTO3_GAME_DIR and VELTO3_BUILD_DIR override them), so the tests need
  # only the backend. A list here would be split into separate properties.
  # A test that starts processes of its own says how many (PROCESSORS), so
  # ctest -j does not run more at once than the machine has.
  set(extra)
  if(T_PROCESSORS)
    list(APPEND extra PROCESSORS ${T_PROCESSORS})
  endif()
  if(T_LABEL)
    list(APPEND extra LABELS ${T_LABEL})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "VELTO3_BACKEND=headless" ${extra}
    DISCOVERY_TIMEOUT 60)
endfunction()

# One libFuzzer program for each name_fuzz.cpp below a folder.
function(velto3_fuzz_programs dir)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  if(NOT VELTO3_FUZZ)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*_fuzz.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${F_LIBS} velto3_options)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(velto3_fuzz ${name})
  endforeach()
endfunction()
