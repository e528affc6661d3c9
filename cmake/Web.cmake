# The browser build (emcmake cmake ... -DZD_WEB_PREFIX=<libraries>; scripts/web
# runs it). The third-party libraries come from ZD_WEB_PREFIX, built from
# Debian's sources by web/build-libraries; each gets the target name the
# native build's find_package or pkg-config gives, so the folders' CMake
# files are the same for both builds.
if(NOT ZD_WEB_PREFIX OR NOT EXISTS ${ZD_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "the browser build needs -DZD_WEB_PREFIX=<the libraries of web/build-libraries>")
endif()

# C++20 pieces libc++ 13 lacks, first on the path; the native build never sees them.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
# clang 14 finds the coroutine types through <experimental/coroutine> (see
# web/compat/coroutine) and says so at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game's try/catch catches only with exceptions on, in every object.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(web_include ${ZD_WEB_PREFIX}/include)
function(zd_web_target name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files "")
  foreach(lib ${ARG_LIBS})
    list(APPEND files ${ZD_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${web_include};${ARG_INCLUDES}")
endfunction()

zd_web_target(glm::glm)
zd_web_target(nlohmann_json::nlohmann_json)
zd_web_target(SQLite::SQLite3 LIBS sqlite3)
zd_web_target(PkgConfig::BULLET LIBS BulletSoftBody BulletDynamics BulletCollision LinearMath
              INCLUDES ${web_include}/bullet)
zd_web_target(PkgConfig::TINYGLTF LIBS tinygltf)
zd_web_target(SDL2::SDL2 LIBS SDL2 INCLUDES ${web_include}/SDL2)
zd_web_target(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf freetype INCLUDES ${web_include}/freetype2)
zd_web_target(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer)
set(ZD_STB_INCLUDE ${web_include}/stb)

# The game's page: <target>.html with its .js, .wasm and .data (the assets
# and the default fonts, packed at the paths the native build reads them).
function(zd_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/platform/desktop/web)
  set(fonts /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFETCH=1 -lidbfs.js -sEXIT_RUNTIME=0
    # page.js and the smoke test call the game's exported functions so.
    "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"cwrap\"]"
    # -O2 without this fails in emscripten 3.1.6's HTML minifier.
    -sMINIFY_HTML=0
    # SHELL: keeps each option with its value (CMake drops repeated flags otherwise).
    "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/page.js"
    "SHELL:--js-library ${web}/frontend.js" "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/services.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/tests"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/shell.html ${web}/page.js ${web}/frontend.js ${PROJECT_SOURCE_DIR}/platform/web/services.js)
endfunction()
