# Runs PROGRAM with ARGS (a ;-list) and fails unless it exits with EXPECT and, when MESSAGE is
# set, prints exactly one line on stderr containing it.
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "${EXPECT}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED MESSAGE)
  string(STRIP "${err}" stripped)
  string(FIND "${stripped}" "\n" newline)
  string(FIND "${stripped}" "${MESSAGE}" found)
  if(NOT newline EQUAL -1 OR found EQUAL -1)
    message(FATAL_ERROR "expected one line on stderr containing \"${MESSAGE}\", got:\n${err}")
  endif()
endif()
