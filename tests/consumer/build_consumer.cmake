# Configures and builds tests/consumer in a fresh folder, with GoogleTest and Google
# Benchmark hidden so that any search for them fails, and runs its program:
#   cmake -DBINARY_DIR=<folder> -DCXX=<compiler> -DMAKE_PROGRAM=<ninja> [-DBOOST_DIR=<dir>]
#         -DGUIDE=<docs/host-guide.md> -P build_consumer.cmake
# A subproject must add no tests, benchmarks, fuzz targets or examples: their folders
# must not appear in its build tree.

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
endfunction()

set(_configure -S ${CMAKE_CURRENT_LIST_DIR} -B ${BINARY_DIR} -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
               -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
               -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
if(BOOST_DIR)
  list(APPEND _configure -DBoost_DIR=${BOOST_DIR})
endif()
file(REMOVE_RECURSE ${BINARY_DIR})
run("configuring the consumer" ${CMAKE_COMMAND} ${_configure})
foreach(_folder tests bench fuzz examples)
  if(EXISTS ${BINARY_DIR}/zunlumo/${_folder})
    message(FATAL_ERROR "the consumer's build adds zunlumo's ${_folder}/")
  endif()
endforeach()
run("building the consumer" ${CMAKE_COMMAND} --build ${BINARY_DIR} -j 4)

set(PROGRAM ${BINARY_DIR}/app)
include(${CMAKE_CURRENT_LIST_DIR}/../../examples/check_host_guide.cmake)
