# Shared compile settings for every target of the game.
add_library(velto3_options INTERFACE)
target_compile_options(velto3_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers
  # The match must give the same bits on every machine.
  -ffp-contract=off -fno-fast-math)
if(VELTO3_WERROR)
  target_compile_options(velto3_options INTERFACE -Werror)
endif()
if(VELTO3_SANITIZE)
  target_compile_options(velto3_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velto3_options INTERFACE -fsanitize=address,undefined)
endif()
if(VELTO3_TSAN)
  target_compile_options(velto3_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(velto3_options INTERFACE -fsanitize=thread)
endif()
target_include_directories(velto3_options INTERFACE ${PROJECT_SOURCE_DIR})

# Collects the sources below a folder: every .cpp except the tests (name_test.cpp).
function(velto3_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_test\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(velto3_tests out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# One test program per folder; each test runs in its own process, so the
# program-wide state blocks start fresh for every test.
function(velto3_test_program name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} velto3_testkit GTest::gtest GTest::gtest_main velto3_options)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "VELTO3_BACKEND=headless;VELTO3_GAME_DIR=${VELTO3_GAME_DIR};VELTO3_BUILD_DIR=${CMAKE_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
