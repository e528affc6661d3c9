# The library graph: which folder each library is built from, which sources
# and folder each program is built from, and which of our libraries each
# links. zd_library records the libraries; zd_check_library_graph (called
# once, at the end of the root CMakeLists.txt) finds the programs, writes the
# graph for cmake/CheckLibraryGraph.cmake and runs that check as the first
# step of every build, again whenever a source, README.md or the check
# changes. See the check for its rules.

# A library built from `folder` (relative to the project root).
function(zd_graph_library name folder)
  set_property(GLOBAL APPEND PROPERTY ZD_GRAPH_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY ZD_GRAPH_FOLDER_${name} ${folder})
endfunction()

# The headers (and any sources) of `folder` belong to the program `name`, as
# its listed sources do.
function(zd_graph_program name folder)
  if(TARGET ${name})
    set_property(GLOBAL PROPERTY ZD_GRAPH_FOLDER_${name} ${folder})
  endif()
endfunction()

# Every executable defined in `dir` and below.
function(zd_graph_executables dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    zd_graph_executables(${subdirectory} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(zd_check_library_graph)
  # The programs: every executable, owning its sources; the headers of app/,
  # bench/ and tests/<folder>/ belong to zendrift, zendrift_bench and
  # <folder>_tests.
  zd_graph_executables(${PROJECT_SOURCE_DIR} programs)
  zd_graph_program(zendrift app)
  zd_graph_program(zendrift_bench bench)
  file(GLOB test_folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/*)
  foreach(folder ${test_folders})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/${folder})
      zd_graph_program(${folder}_tests tests/${folder})
    endif()
  endforeach()

  get_property(libraries GLOBAL PROPERTY ZD_GRAPH_LIBRARIES)
  set(graph "# Written by cmake/LibraryGraph.cmake; read by cmake/CheckLibraryGraph.cmake.\n")
  string(APPEND graph "set(ZD_GRAPH_ROOT \"${PROJECT_SOURCE_DIR}\")\n")
  string(APPEND graph "set(ZD_GRAPH_LIBRARIES \"${libraries}\")\n")
  string(APPEND graph "set(ZD_GRAPH_PROGRAMS \"${programs}\")\n")
  set(inputs ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/CheckLibraryGraph.cmake)
  foreach(target ${libraries} ${programs})
    get_property(folder GLOBAL PROPERTY ZD_GRAPH_FOLDER_${target})
    # Only our own libraries are edges; third-party targets are left out.
    get_target_property(linked ${target} LINK_LIBRARIES)
    set(deps "")
    foreach(dep ${linked})
      if(dep IN_LIST libraries)
        list(APPEND deps ${dep})
      endif()
    endforeach()
    string(APPEND graph "set(ZD_GRAPH_FOLDER_${target} \"${folder}\")\n")
    string(APPEND graph "set(ZD_GRAPH_DEPS_${target} \"${deps}\")\n")
    if(folder)
      file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
      list(APPEND inputs ${files})
    endif()
    if(target IN_LIST programs)
      get_target_property(sources ${target} SOURCES)
      get_target_property(source_dir ${target} SOURCE_DIR)
      set(own "")
      foreach(source ${sources})
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
        if(relative MATCHES "^[^.].*\\.(cpp|h)$")
          list(APPEND own ${relative})
          list(APPEND inputs ${source})
        endif()
      endforeach()
      string(APPEND graph "set(ZD_GRAPH_SOURCES_${target} \"${own}\")\n")
    endif()
  endforeach()
  set(graph_file ${PROJECT_BINARY_DIR}/LibraryGraph.cmake)
  file(GENERATE OUTPUT ${graph_file} CONTENT "${graph}")

  set(stamp ${PROJECT_BINARY_DIR}/LibraryGraph.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DZD_GRAPH_FILE=${graph_file} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLibraryGraph.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${graph_file} ${inputs}
    COMMENT "Checking the library graph"
    VERBATIM)
  add_custom_target(library_graph ALL DEPENDS ${stamp})
  # Nothing compiles before the graph is known to hold.
  foreach(target ${libraries} ${programs})
    add_dependencies(${target} library_graph)
  endforeach()
endfunction()
