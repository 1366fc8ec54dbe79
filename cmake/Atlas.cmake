# Shared build rules: warnings, sanitizers, and the helpers every folder uses to declare its
# libraries, tests and fuzz targets.

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(ATLAS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_program(ATLAS_CCACHE ccache)
if(ATLAS_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${ATLAS_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ATLAS_CCACHE})
endif()

find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

function(atlas_add_if_present dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, so folders
# written side by side never have to edit a shared list.
function(atlas_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# atlas_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS l ...] [ENV K=V ...])
# One test executable per test file; it runs under CTest in the headless backend by default.
function(atlas_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    ATLAS_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ATLAS_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "ATLAS_BACKEND=headless;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;FREETYPE_PROPERTIES=;${T_ENV}")
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# atlas_fuzz(NAME name SOURCES target.cpp LIBS lib ... CORPUS dir)
# A fuzz target defines LLVMFuzzerTestOneInput. The regular build links it with a driver that
# replays every file of its corpus folder (the seeds and every crash ever found), so each target
# is also a permanent regression test. The same file built with clang's -fsanitize=fuzzer makes
# the coverage-guided fuzzer.
function(atlas_fuzz)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  add_test(NAME ${F_NAME} COMMAND ${F_NAME} ${F_CORPUS})
  set_tests_properties(${F_NAME} PROPERTIES TIMEOUT 300 LABELS fuzz
    ENVIRONMENT "ATLAS_BACKEND=headless;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# atlas_bench(NAME name SOURCES a.cpp ... LIBS lib ...)
function(atlas_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${B_NAME} PRIVATE
    ATLAS_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ATLAS_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# The system's subsystems form one library, atlas_core, which the program and the tests link.
# Each folder under src/ hands over its sources and the libraries they need.
function(atlas_core_sources)
  cmake_parse_arguments(C "" "" "SOURCES;LIBS" ${ARGN})
  foreach(s ${C_SOURCES})
    set_property(GLOBAL APPEND PROPERTY ATLAS_CORE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${s})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ATLAS_CORE_LIBS ${C_LIBS})
endfunction()

# Each stage or subcommand folder of tools/atlas-build hands over its sources the same way.
function(atlas_build_sources)
  cmake_parse_arguments(C "" "" "SOURCES;LIBS" ${ARGN})
  foreach(s ${C_SOURCES})
    set_property(GLOBAL APPEND PROPERTY ATLAS_BUILD_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${s})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ATLAS_BUILD_LIBS ${C_LIBS})
endfunction()
