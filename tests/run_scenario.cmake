# Runs one automation script headless in a fresh data folder and compares its output with the expected file.
# The first line of a script may be "#! ARGS" with extra command-line arguments.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(extra_args "")
if(first_line MATCHES "^#! (.*)$")
  separate_arguments(extra_args UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
  COMMAND ${REDLINE} --headless --data-dir ${WORKDIR}/data --seed 1 --clock "01/06/2026 12:00:00" ${extra_args} --script ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT ${TIME_LIMIT})
if(rc MATCHES "timeout")
  message(FATAL_ERROR "the game did not end within ${TIME_LIMIT} s (hung?); its output so far:\n${out}\nstderr:\n${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${WORKDIR}/actual.txt "${out}")
  message(FATAL_ERROR "output differs from ${EXPECTED} (exit ${rc}); got:\n${out}\nstderr:\n${err}")
endif()
