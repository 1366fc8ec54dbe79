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

# The parts of the program and which may use which (cmake/Layers.txt): read once, so that each
# source of src/ lands in its part's target and every part's links can be checked.
set(ATLAS_LAYER_NAMES)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/Layers.txt atlas_layer_lines)
foreach(line IN LISTS atlas_layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 4)
    message(FATAL_ERROR "cmake/Layers.txt: not four fields: ${line}")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 targets)
  list(GET fields 2 files)
  list(GET fields 3 uses)
  foreach(field targets uses)
    if(${field} STREQUAL "-")
      set(${field} "")
    endif()
    string(REPLACE "," ";" ${field} "${${field}}")
  endforeach()
  list(APPEND ATLAS_LAYER_NAMES ${name})
  set(ATLAS_LAYER_${name}_TARGETS ${targets})
  set(ATLAS_LAYER_${name}_FILES "${files}")
  set(ATLAS_LAYER_${name}_USES ${uses})
  foreach(t ${targets})
    set(ATLAS_LAYER_OF_${t} ${name})
  endforeach()
endforeach()

# The part a repository path belongs to: the first whose files expression matches it.
function(atlas_layer_of path out)
  foreach(name ${ATLAS_LAYER_NAMES})
    if(path MATCHES "${ATLAS_LAYER_${name}_FILES}")
      set(${out} ${name} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# atlas_core_sources(SOURCES a.cpp ... LIBS lib ...)
# Each part of src/ is a target of its own (an object library); its sources go to the part
# their path belongs to, so one folder may feed two parts (the map window and the map view).
# LIBS are what the sources of this call use: other parts' targets, libraries of lib/, outside
# libraries. atlas_core gathers every part into the one library the program and the tests link.
function(atlas_core_sources)
  cmake_parse_arguments(C "" "" "SOURCES;LIBS" ${ARGN})
  foreach(s ${C_SOURCES})
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${s})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
    atlas_layer_of(${rel} layer)
    if(NOT layer OR NOT ATLAS_LAYER_${layer}_TARGETS)
      message(FATAL_ERROR "${rel} belongs to no part with a target in cmake/Layers.txt")
    endif()
    list(GET ATLAS_LAYER_${layer}_TARGETS 0 target)
    if(NOT TARGET ${target})
      add_library(${target} OBJECT)
      target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
      set_property(GLOBAL APPEND PROPERTY ATLAS_CORE_TARGETS ${target})
    endif()
    target_sources(${target} PRIVATE ${path})
    target_link_libraries(${target} PUBLIC ${C_LIBS})
  endforeach()
endfunction()

# Every part the given parts may use, directly or through the parts they may use.
function(atlas_layer_reach out)
  set(reach)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo name)
    if(NOT name IN_LIST reach)
      list(APPEND reach ${name})
      list(APPEND todo ${ATLAS_LAYER_${name}_USES})
    endif()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# Run once every folder is read: a target of a part that links a target of a part it may not
# use (even through the parts it may use) stops the configure step.
function(atlas_check_layers)
  set(failed FALSE)
  foreach(name ${ATLAS_LAYER_NAMES})
    atlas_layer_reach(allowed ${name})
    foreach(target ${ATLAS_LAYER_${name}_TARGETS})
      if(NOT TARGET ${target})
        continue()
      endif()
      get_target_property(links ${target} LINK_LIBRARIES)
      get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
      set(all ${links} ${interface})
      list(REMOVE_DUPLICATES all)
      foreach(link ${all})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        set(used ${ATLAS_LAYER_OF_${link}})
        if(used AND NOT used IN_LIST allowed)
          message(SEND_ERROR "${target} (${name}) links ${link} (${used}), which ${name} may "
                             "not use: see cmake/Layers.txt")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL atlas_check_layers)

# Each stage or subcommand folder of tools/atlas-build hands over its sources the same way.
function(atlas_build_sources)
  cmake_parse_arguments(C "" "" "SOURCES;LIBS" ${ARGN})
  foreach(s ${C_SOURCES})
    set_property(GLOBAL APPEND PROPERTY ATLAS_BUILD_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${s})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ATLAS_BUILD_LIBS ${C_LIBS})
endfunction()
