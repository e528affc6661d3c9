# The library graph: which folder each library and program is built from and
# which of our libraries it links. zd_library records the libraries;
# zd_check_library_graph (called once, at the end of the root CMakeLists.txt)
# records the programs, writes the graph for cmake/CheckLibraryGraph.cmake and
# runs that check as the first step of every build, again whenever a source,
# README.md or the check changes. See the check for its rules.

# A library built from `folder` (relative to the project root).
function(zd_graph_library name folder)
  set_property(GLOBAL APPEND PROPERTY ZD_GRAPH_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY ZD_GRAPH_FOLDER_${name} ${folder})
endfunction()

# A program (an executable nothing links) built from `folder`.
function(zd_graph_program name folder)
  if(TARGET ${name})
    set_property(GLOBAL APPEND PROPERTY ZD_GRAPH_PROGRAMS ${name})
    set_property(GLOBAL PROPERTY ZD_GRAPH_FOLDER_${name} ${folder})
  endif()
endfunction()

function(zd_check_library_graph)
  # The programs: the executable, the benchmarks and one test program per
  # folder under tests/ (tests/<folder> builds <folder>_tests).
  zd_graph_program(zendrift app)
  zd_graph_program(zendrift_bench bench)
  zd_graph_program(zendrift_race_fps bench/fps)
  file(GLOB test_folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/*)
  foreach(folder ${test_folders})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/${folder})
      zd_graph_program(${folder}_tests tests/${folder})
    endif()
  endforeach()

  get_property(libraries GLOBAL PROPERTY ZD_GRAPH_LIBRARIES)
  get_property(programs GLOBAL PROPERTY ZD_GRAPH_PROGRAMS)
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
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND inputs ${files})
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
