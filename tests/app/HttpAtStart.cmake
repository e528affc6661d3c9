# The game's programs and the HTTP stack (cmake -DPROGRAMS=<zendrift;zendrift-window>
# -DMODULE=<libzendrift-http.so> -DASSETS=<folder> -DWORK=<folder> -P ...): neither
# program links the HTTP, TLS or compression libraries of the HTTP client,
# the HTTP client module sits beside them, and a headless run with no
# leaderboard service set loads none of it.
foreach(var PROGRAMS MODULE ASSETS WORK)
  if(NOT ${var})
    message(FATAL_ERROR "HttpAtStart.cmake needs -D${var}=")
  endif()
endforeach()
set(http_stack libcpp-httplib libssl libcrypto libzendrift-http)

# Fails when `text` names a library of the HTTP stack right after `prefix`.
function(refuse_http_stack text prefix context)
  foreach(library ${http_stack})
    if(text MATCHES "${prefix}${library}")
      message(FATAL_ERROR "${context} loads ${library}:\n${text}")
    endif()
  endforeach()
endfunction()

foreach(program ${PROGRAMS})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 ${program}
                  OUTPUT_VARIABLE loaded RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "listing the libraries of ${program} failed (${rc})")
  endif()
  refuse_http_stack("${loaded}" "" "${program}, at start,")
  get_filename_component(folder ${program} DIRECTORY)
  get_filename_component(module_folder ${MODULE} DIRECTORY)
  if(NOT folder STREQUAL module_folder)
    message(FATAL_ERROR "the HTTP client module ${MODULE} is not beside ${program}")
  endif()
endforeach()

# What the first program loads as it runs, dlopen included (the loader's own
# list of the files it opens).
list(GET PROGRAMS 0 program)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=ZENDRIFT_LEADERBOARD
                        ZD_ASSETS=${ASSETS} ZENDRIFT_DATA_DIR=${WORK} ASAN_OPTIONS=detect_leaks=0 LD_DEBUG=files
                        ${program} --headless --frames 2
                OUTPUT_VARIABLE out ERROR_VARIABLE files RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\nframes 2\n")
  message(FATAL_ERROR "${program} --headless --frames 2 gave ${rc}:\n${out}")
endif()
if(NOT files MATCHES "calling init: [^\n]*libstdc\\+\\+")
  message(FATAL_ERROR "LD_DEBUG=files listed nothing for ${program}:\n${files}")
endif()
refuse_http_stack("${files}" "file=[^\n]*" "${program} --headless --frames 2")
