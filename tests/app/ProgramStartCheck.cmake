# Runs PROGRAM with ARGS (a ;-list) and checks its exit code (CODE) and that its standard output and error
# together match OUTPUT and do not match NOT_OUTPUT (when given).
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
set(text "${out}${err}")
if(NOT code STREQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}; output:\n${text}")
endif()
if(NOT text MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match '${OUTPUT}':\n${text}")
endif()
if(DEFINED NOT_OUTPUT AND text MATCHES "${NOT_OUTPUT}")
  message(FATAL_ERROR "output matches '${NOT_OUTPUT}':\n${text}")
endif()
