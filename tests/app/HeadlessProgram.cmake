# The headless program (cmake -DPROGRAM=<zendrift> -DASSETS=<folder> -DWORK=<folder> -P ...):
# it loads no window, drawing or sound library, runs the headless drive where
# there is no display, and where a display is named but none opens the window
# program it hands over to runs the same drive.
foreach(var PROGRAM ASSETS WORK)
  if(NOT ${var})
    message(FATAL_ERROR "HeadlessProgram.cmake needs -D${var}=")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 ${PROGRAM}
                OUTPUT_VARIABLE loaded RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "listing the libraries of ${PROGRAM} failed (${rc})")
endif()
foreach(library SDL2 libGL libEGL libepoxy libasound libpulse libX11 libwayland)
  if(loaded MATCHES "${library}")
    message(FATAL_ERROR "${PROGRAM} loads ${library}:\n${loaded}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The names the window program's leak checker reports about the window
# libraries at exit are theirs, not ours.
set(run ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
        ZD_ASSETS=${ASSETS} ZENDRIFT_DATA_DIR=${WORK} ASAN_OPTIONS=detect_leaks=0)
foreach(display none bogus)
  set(env "")
  if(display STREQUAL "bogus")
    set(env DISPLAY=:zd-no-such-display)
  endif()
  execute_process(COMMAND ${run} ${env} ${PROGRAM} --frames 2 OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "headless drive" OR NOT out MATCHES "\nframes 2\n")
    message(FATAL_ERROR "display ${display}: ${PROGRAM} --frames 2 gave ${rc}:\n${out}${err}")
  endif()
endforeach()
