# The web build's third-party libraries: the static WebAssembly builds scripts/web-deps leaves in its cache
# folder, as imported targets under the names the native build gets from pkg-config and CMake packages.
# Left out on purpose: libcurl (the HTTP client uses the browser's fetch), EGL (the page makes the WebGL
# context), SDL (the web host has its own window, input and sound) and threads (the page runs the game
# on its one thread).
set(CURLWICK_WEB_DEPS_DIR "" CACHE PATH "Folder of the WebAssembly dependency build (default: the one scripts/web-deps makes)")
set(web_deps "${CURLWICK_WEB_DEPS_DIR}")
if(NOT web_deps)
  # Asked at every configure: the folder's name follows the library versions and the emscripten release.
  execute_process(COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-deps" --prefix
                  OUTPUT_VARIABLE web_deps OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT EXISTS "${web_deps}/.complete")
  message(FATAL_ERROR "No finished WebAssembly dependency build in ${web_deps}: run scripts/setup --web")
endif()
message(STATUS "WebAssembly dependencies: ${web_deps}")

# NAME: the target; LIB: the archive's name; INCLUDE: the header folder under include/; LINK: what it needs.
function(add_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LIB;INCLUDE" "LINK;DEFINES")
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    IMPORTED_LOCATION "${web_deps}/lib/lib${arg_LIB}.a"
    INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include/${arg_INCLUDE}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}"
    INTERFACE_LINK_LIBRARIES "${arg_LINK}")
endfunction()

add_web_library(PkgConfig::ZLIB LIB z)
add_web_library(PkgConfig::SPNG LIB spng DEFINES SPNG_STATIC LINK PkgConfig::ZLIB)
add_web_library(PkgConfig::PIXMAN LIB pixman-1 INCLUDE pixman-1)
add_web_library(PkgConfig::FREETYPE LIB freetype INCLUDE freetype2 LINK PkgConfig::ZLIB)
add_web_library(PkgConfig::HARFBUZZ LIB harfbuzz INCLUDE harfbuzz LINK PkgConfig::FREETYPE)
add_web_library(PkgConfig::FRIBIDI LIB fribidi INCLUDE fribidi DEFINES FRIBIDI_LIB_STATIC)
add_web_library(PkgConfig::PUGIXML LIB pugixml)
add_web_library(box2d::box2d LIB box2d)
add_web_library(GTest::gtest LIB gtest)
add_web_library(GTest::gtest_main LIB gtest_main LINK GTest::gtest)

# WebGL's GLES 2 headers and functions come with emscripten itself.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

set(CURLWICK_BENCH OFF CACHE BOOL "" FORCE)
set(CURLWICK_FUZZ OFF CACHE BOOL "" FORCE)
