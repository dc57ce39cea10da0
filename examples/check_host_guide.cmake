# Keeps docs/host-guide.md in step with the example host it shows:
#   cmake -DGUIDE=<guide> -DSOURCE=<host_example.cpp> -P check_host_guide.cmake
#     the guide's code block holds the source file exactly;
#   cmake -DGUIDE=<guide> -DPROGRAM=<zunlumo_host_example> -P check_host_guide.cmake
#     the program exits with status 0 and prints exactly the guide's output block.
# Each block stands between the lines "<!-- begin NAME -->" and "<!-- end NAME -->" in a
# fenced block of its own.

# The text of the fenced block between the markers of `name`.
function(guide_block out name)
  file(READ "${GUIDE}" guide)
  set(begin "<!-- begin ${name} -->\n")
  set(end "```\n<!-- end ${name} -->")
  string(FIND "${guide}" "${begin}" at)
  string(FIND "${guide}" "${end}" stop)
  if(at EQUAL -1 OR stop EQUAL -1 OR stop LESS at)
    message(FATAL_ERROR "${GUIDE} has no block between \"${begin}\" and \"${end}\"")
  endif()
  string(LENGTH "${begin}" skip)
  math(EXPR at "${at} + ${skip}")
  math(EXPR length "${stop} - ${at}")
  string(SUBSTRING "${guide}" ${at} ${length} block)
  # Drop the opening fence line.
  string(FIND "${block}" "\n" fence)
  math(EXPR fence "${fence} + 1")
  string(SUBSTRING "${block}" ${fence} -1 block)
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

if(DEFINED SOURCE)
  guide_block(shown examples/host_example.cpp)
  file(READ "${SOURCE}" source)
  if(NOT shown STREQUAL source)
    message(FATAL_ERROR "the code block of ${GUIDE} differs from ${SOURCE}: copy the file into it")
  endif()
endif()

if(DEFINED PROGRAM)
  guide_block(expected "output of examples/host_example.cpp")
  execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "exit status ${status}, expected 0\n${out}${err}")
  endif()
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "output:\n${out}differs from the output block of ${GUIDE}:\n${expected}")
  endif()
endif()
