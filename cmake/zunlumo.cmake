# Shared helpers for the subsystem folders.

# zunlumo_subsystem(<target> DIR <dir> [DEPS <targets>...] [EXTRA <sources>...])
# A static library of every .cpp directly in <dir>; nothing is built while the
# folder holds no sources yet.
function(zunlumo_subsystem target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXTRA" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_library(${target} STATIC ${_sources} ${ARG_EXTRA})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
  foreach(_dep IN LISTS ARG_DEPS)
    # A lower subsystem that has no sources yet is simply not linked.
    if(TARGET ${_dep} OR NOT _dep MATCHES "^zunlumo_")
      target_link_libraries(${target} PUBLIC ${_dep})
    endif()
  endforeach()
endfunction()

# zunlumo_tests(<dir> LIBS <targets>...)
# One test executable per <dir>/*_test.cpp, discovered by CTest.
function(zunlumo_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  get_filename_component(_sub ${dir} NAME)
  foreach(_src IN LISTS _tests)
    get_filename_component(_name ${_src} NAME_WE)
    set(_exe ${_sub}_${_name})
    add_executable(${_exe} ${_src})
    target_include_directories(${_exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${_exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${_exe} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endforeach()
endfunction()

# True when every target named exists.
function(zunlumo_have out)
  set(_ok TRUE)
  foreach(_t IN LISTS ARGN)
    if(NOT TARGET ${_t})
      set(_ok FALSE)
    endif()
  endforeach()
  set(${out} ${_ok} PARENT_SCOPE)
endfunction()
