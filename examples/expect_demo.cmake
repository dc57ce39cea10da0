# Runs the demo host on one script and checks its exit status and what it printed:
#   cmake -DDEMO=<demo> -DSCRIPT=<path> -DSTATUS=<n> [-DSTDERR=<text>] [-DSTDOUT_LINE=<text>]
#         -P expect_demo.cmake
# STDERR is the whole error output (one line; empty: none), STDOUT_LINE one line of the output.
execute_process(COMMAND "${DEMO}" "${SCRIPT}" RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${out}${err}")
endif()
if(DEFINED STDERR)
  set(expected "${STDERR}\n")
  if(STDERR STREQUAL "")
    set(expected "")
  endif()
  if(NOT err STREQUAL expected)
    message(FATAL_ERROR "error output:\n${err}expected:\n${expected}")
  endif()
endif()
if(DEFINED STDOUT_LINE)
  string(FIND "${out}" "${STDOUT_LINE}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "output:\n${out}lacks the line:\n${STDOUT_LINE}\n")
  endif()
endif()
