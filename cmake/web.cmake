# The web build: the window game compiled to WebAssembly by emscripten, on the
# SDL2 window backend. scripts/web configures it (emcmake, MG_WEB=ON) with the SDL
# libraries it built for the web in MG_WEB_PREFIX, and the page folder comes out
# in <build>/site: index.html, its script, motogarage.js, .wasm and .data.
option(MG_WEB "Build the game as a web page (emscripten; see scripts/web)" OFF)

# The plain build's suite plays the page in headless Chromium (label "web"); the
# test builds the page itself, so it needs nothing from this build.
function(_mg_web_test)
  if(MG_TESTS)
    add_test(NAME web COMMAND "${CMAKE_SOURCE_DIR}/tests/web/run" $<TARGET_FILE:motogarage>)
    set_tests_properties(web PROPERTIES LABELS web TIMEOUT 1800)
  endif()
endfunction()
if(NOT MG_WEB)
  if(NOT MG_SANITIZE)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _mg_web_test)
  endif()
  return()
endif()
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "MG_WEB needs emscripten's toolchain: build it with scripts/web")
endif()
set(MG_WEB_PREFIX "" CACHE PATH "Where scripts/web installed SDL2 and its libraries for the web")
if(NOT EXISTS "${MG_WEB_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "no SDL2 for the web in MG_WEB_PREFIX=\"${MG_WEB_PREFIX}\": build it with scripts/web")
endif()
list(APPEND CMAKE_PREFIX_PATH "${MG_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${MG_WEB_PREFIX}")
set(MG_WINDOW ON CACHE BOOL "" FORCE)

# The header-only libraries come from the machine's own packages; only their
# folders are put on the path, never the rest of /usr/include.
set(_mg_host "${CMAKE_BINARY_DIR}/web-host")
file(MAKE_DIRECTORY "${_mg_host}/include")
foreach(_d nlohmann CLI tweeny)
  if(NOT EXISTS "${_mg_host}/include/${_d}")
    file(CREATE_LINK "/usr/include/${_d}" "${_mg_host}/include/${_d}" SYMBOLIC)
  endif()
endforeach()
foreach(_p nlohmann_json CLI11)
  if(_p STREQUAL "nlohmann_json")
    set(_t nlohmann_json::nlohmann_json)
  else()
    set(_t CLI11::CLI11)
  endif()
  file(WRITE "${_mg_host}/${_p}/${_p}Config.cmake"
    "if(NOT TARGET ${_t})\n  add_library(${_t} INTERFACE IMPORTED)\n"
    "  set_target_properties(${_t} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${_mg_host}/include\")\nendif()\n")
  set(${_p}_DIR "${_mg_host}/${_p}" CACHE PATH "" FORCE)
endforeach()
set(TWEENY_INCLUDE "${_mg_host}/include" CACHE PATH "" FORCE)

# SDL and its libraries are static here; the game links them by their usual names.
# emscripten's own SDL2 package file (which asks for its download port) must not be found.
foreach(_l SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  set(${_l}_DIR "${MG_WEB_PREFIX}/lib/cmake/${_l}" CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED)
# SDL2_image reads PNG through its own stb_image, yet its package file asks for libpng.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
foreach(_l SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${_l}::${_l})
    add_library(${_l}::${_l} INTERFACE IMPORTED)
    set_target_properties(${_l}::${_l} PROPERTIES INTERFACE_LINK_LIBRARIES ${_l}::${_l}-static)
  endif()
endforeach()

# Headers the web's C++ library lacks (<coroutine>).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/platform/web/compat")

# The driver reports bad options and scene files by exceptions: WebAssembly's own,
# with which a call that may throw stays in the program (emscripten's JavaScript
# ones go out to JavaScript and back on every such call).
add_compile_options(-fwasm-exceptions -Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

file(WRITE "${_mg_host}/library_funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(MG_WEB_LINK_OPTIONS
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap','UTF8ToString','addRunDependency','removeRunDependency']"
  # SDL's page scripts call these two of emscripten's own (its download port would add
  # them); in a file, since their names begin with a dollar sign.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_mg_host}/library_funcs.json"
  -sMIN_WEBGL_VERSION=1 -lidbfs.js)
set(MG_WEB_SITE "${CMAKE_BINARY_DIR}/site")

# Targets exist only once CMakeLists.txt has run through; this finishes them then.
function(_mg_web_finish)
  set(_glue "${CMAKE_SOURCE_DIR}/src/platform/web/web_loop.cpp")
  target_sources(motogarage PRIVATE "${_glue}")
  target_compile_definitions(motogarage PRIVATE MG_WEB_GLUE=1)
  set_target_properties(motogarage PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${MG_WEB_SITE}")
  # The game reads its data at /data of the page's file system, packed in motogarage.data.
  file(GLOB_RECURSE _data CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
  set_property(TARGET motogarage APPEND PROPERTY LINK_DEPENDS ${_data})
  # The font goes in cut down to the characters of Latin scripts (a seventh of its
  # size): the page is downloaded, the window build reads the whole font from disk.
  # Debian's python, which has fontTools.
  set(_font "${CMAKE_SOURCE_DIR}/data/fonts/MotoRound-Bold.ttf")
  set(_font_cut "${CMAKE_BINARY_DIR}/web-data/MotoRound-Bold.ttf")
  add_custom_command(OUTPUT "${_font_cut}"
    COMMAND /usr/bin/python3 -m fontTools.subset "${_font}" "--output-file=${_font_cut}"
            "--unicodes=U+0020-007E,U+00A0-024F,U+2010-2027,U+2030-203A,U+20AC,U+2122"
            "--layout-features=*"
    DEPENDS "${_font}" VERBATIM)
  add_custom_target(mg_web_font DEPENDS "${_font_cut}")
  add_dependencies(motogarage mg_web_font)
  set_property(TARGET motogarage APPEND PROPERTY LINK_DEPENDS "${_font_cut}")
  # The pictures baked for the page (tools/bake_web_art.py): WebP files in the
  # page's folder, fetched as they are needed, and their index in the data. The
  # folder is made afresh, so that no picture of a removed SVG stays behind.
  file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/art/*.svg")
  file(GLOB _scenes CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/scenes/*.json")
  set(_baked_index "${CMAKE_BINARY_DIR}/web-data/baked.json")
  add_custom_command(OUTPUT "${_baked_index}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${MG_WEB_SITE}/baked"
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/bake_web_art.py" "${CMAKE_SOURCE_DIR}/data/art"
            "${CMAKE_SOURCE_DIR}/data/scenes" "${MG_WEB_SITE}/baked" "${_baked_index}"
    DEPENDS ${_svgs} ${_scenes} "${CMAKE_SOURCE_DIR}/data/art/manifest.json" "${CMAKE_SOURCE_DIR}/tools/bake_web_art.py"
    VERBATIM)
  add_custom_target(mg_web_baked DEPENDS "${_baked_index}")
  add_dependencies(motogarage mg_web_baked)
  set_property(TARGET motogarage APPEND PROPERTY LINK_DEPENDS "${_baked_index}")
  # The game's renderer needs none of WebGL's extensions, which the GL layer
  # would otherwise all switch on as the context is made (tens of milliseconds).
  target_link_options(motogarage PRIVATE ${MG_WEB_LINK_OPTIONS} -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "--preload-file=${_baked_index}@/data/art/baked.json"
    "--preload-file=${CMAKE_SOURCE_DIR}/data@/data" "--exclude-file=*.md" "--exclude-file=${_font}"
    "--preload-file=${_font_cut}@/data/fonts/MotoRound-Bold.ttf"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/pre/settings.js")
  set_property(TARGET motogarage APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre/settings.js")

  # The page itself: its files, the app manifest and the icons.
  file(GLOB _page CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*.html" "${CMAKE_SOURCE_DIR}/web/*.js"
       "${CMAKE_SOURCE_DIR}/web/*.css" "${CMAKE_SOURCE_DIR}/web/*.webmanifest")
  file(GLOB _icons CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/icons/*")
  add_custom_target(mg_web_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${MG_WEB_SITE}/icons"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_page} "${MG_WEB_SITE}/"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_icons} "${MG_WEB_SITE}/icons/"
    DEPENDS ${_page} ${_icons} VERBATIM)
  # Last, the offline copy's worker, versioned by every other file of the folder.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_target(mg_web_worker ALL
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/web/make_sw.py" "${CMAKE_SOURCE_DIR}/web/sw.js.in" "${MG_WEB_SITE}"
    VERBATIM)
  add_dependencies(mg_web_worker motogarage mg_web_page)

  # An empty SDL2 page built and loaded the same way: the benchmark's yardstick.
  add_executable(empty_page "${CMAKE_SOURCE_DIR}/web/empty/empty_page.cpp")
  target_link_libraries(empty_page PRIVATE SDL2::SDL2)
  set_target_properties(empty_page PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/empty")
  target_link_options(empty_page PRIVATE ${MG_WEB_LINK_OPTIONS})
  # Its page, with the game's page script, kept as current as the game's.
  add_custom_target(mg_web_empty_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/empty"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/empty/index.html"
            "${CMAKE_SOURCE_DIR}/web/shell.js" "${CMAKE_SOURCE_DIR}/web/page.css" "${CMAKE_BINARY_DIR}/empty/"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/empty/index.html" "${CMAKE_SOURCE_DIR}/web/shell.js"
            "${CMAKE_SOURCE_DIR}/web/page.css" VERBATIM)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _mg_web_finish)
