# Runs one automation script headless in a fresh data folder and compares its output with the expected file.
# The first line of a script may be "#! ARGS" with extra command-line arguments. The game echoes each
# command ("> LINE") before its result, so a difference names the command that printed it.
# With REDLINE_SCENARIO_UPDATE=1 in the environment (scripts/scenario-update) the output is written
# as the new expected file instead of being compared.
cmake_policy(SET CMP0007 NEW)  # keep empty lines in the line lists below
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(extra_args "")
if(first_line MATCHES "^#! (.*)$")
  separate_arguments(extra_args UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
  COMMAND ${REDLINE} --headless --data-dir ${WORKDIR}/data --seed 1 --clock "01/06/2026 12:00:00" ${extra_args}
          --echo --script ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT ${TIME_LIMIT})
if(rc MATCHES "timeout")
  message(FATAL_ERROR "the game did not end within ${TIME_LIMIT} s (hung?); its output so far:\n${out}\nstderr:\n${err}")
endif()
if("$ENV{REDLINE_SCENARIO_UPDATE}" STREQUAL "1")
  file(WRITE ${EXPECTED} "${out}")
  message(STATUS "wrote ${EXPECTED} (exit ${rc})")
  return()
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${WORKDIR}/actual.txt "${out}")
  # The first line that differs, and the command above it in the game's output (the list functions need
  # the text's own semicolons and brackets out of the way).
  foreach(side out expected)
    string(REPLACE ";" "<sc>" lines "${${side}}")
    string(REPLACE "[" "<lb>" lines "${lines}")
    string(REPLACE "]" "<rb>" lines "${lines}")
    string(REPLACE "\n" ";" lines "${lines}")
    set(${side}_lines "${lines}")
    list(LENGTH lines ${side}_count)
  endforeach()
  set(command "(none: the difference comes before the first command)")
  set(at 0)
  while(at LESS out_count OR at LESS expected_count)
    set(got "(end of output)")
    set(want "(end of file)")
    if(at LESS out_count)
      list(GET out_lines ${at} got)
    endif()
    if(at LESS expected_count)
      list(GET expected_lines ${at} want)
    endif()
    if(NOT got STREQUAL want)
      break()
    endif()
    if(got MATCHES "^> ")
      set(command "${got}")
    endif()
    math(EXPR at "${at} + 1")
  endwhile()
  math(EXPR line "${at} + 1")
  set(first "line ${line}, the result of \"${command}\":\n  expected: ${want}\n  got:      ${got}")
  string(REPLACE "<sc>" ";" first "${first}")
  string(REPLACE "<lb>" "[" first "${first}")
  string(REPLACE "<rb>" "]" first "${first}")
  find_program(DIFF diff)
  set(difference "${out}")
  if(DIFF)
    execute_process(COMMAND ${DIFF} -u --label ${EXPECTED} --label actual ${EXPECTED} ${WORKDIR}/actual.txt
                    OUTPUT_VARIABLE difference)
  endif()
  # NOTICE prints the text as it is; FATAL_ERROR would wrap its lines.
  message(NOTICE "The first difference is at ${first}\n\n${difference}\nstderr:\n${err}")
  message(FATAL_ERROR "output differs from ${EXPECTED} (exit ${rc}); after a reviewed change, "
                      "scripts/scenario-update NAME writes it anew")
endif()
