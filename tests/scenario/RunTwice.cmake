# Runs a script through the jellypress executable twice with the same seed; the outputs must match
# and the exit code must be 0.
foreach(run 1 2)
  execute_process(COMMAND ${JELLYPRESS} --headless --script - --content ${CONTENT} --seed 5
                  INPUT_FILE ${SCRIPT} OUTPUT_VARIABLE out${run} RESULT_VARIABLE rc${run})
  if(NOT rc${run} EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc${run}}:\n${out${run}}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "two runs differ:\n${out1}\n---\n${out2}")
endif()
if(out1 STREQUAL "")
  message(FATAL_ERROR "the script printed nothing")
endif()
