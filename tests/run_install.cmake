# Installs the build into a fresh prefix and plays a headless script with the installed binary, from a
# working folder outside the source tree, so the content can only come from the prefix.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/run)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORKDIR}/prefix
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()
set(prefix ${WORKDIR}/prefix)
foreach(f bin/redline share/redline/data/cars.json share/redline/data/ru.txt share/redline/assets/ui/gear.svg
          share/applications/redline.desktop share/metainfo/redline.metainfo.xml)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
if(EXPECT_ICONS)
  foreach(size 16 32 48 64 128 256 512)
    if(NOT EXISTS ${prefix}/share/icons/hicolor/${size}x${size}/apps/redline.png)
      message(FATAL_ERROR "icon ${size}x${size} not installed")
    endif()
  endforeach()
  if(NOT EXISTS ${prefix}/share/icons/hicolor/scalable/apps/redline.svg)
    message(FATAL_ERROR "scalable icon not installed")
  endif()
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${prefix}/share/metainfo/redline.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the metainfo does not validate:\n${out}\n${err}")
  endif()
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=REDLINE_DATA_ROOT
          ${prefix}/bin/redline --headless --data-dir ${WORKDIR}/data --seed 1 --clock "01/06/2026 12:00:00"
          --language English --script ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}/run
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT ${TIME_LIMIT})
if(rc MATCHES "timeout")
  message(FATAL_ERROR "the installed game did not end within ${TIME_LIMIT} s (hung?); its output so far:\n${out}\nstderr:\n${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
  file(WRITE ${WORKDIR}/actual.txt "${out}")
  message(FATAL_ERROR "the installed game's output differs from ${EXPECTED} (exit ${rc}); got:\n${out}\nstderr:\n${err}")
endif()
# The log (echoed on standard error) names where the content came from.
string(FIND "${err}" "content: ${prefix}/share/redline" at)
if(at LESS 0)
  message(FATAL_ERROR "the installed game did not take its content from ${prefix}/share/redline:\n${err}")
endif()
