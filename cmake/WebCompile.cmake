# Objects of the web build are compiled by emscripten's own clang with the flags emcc would pass it
# (`em++ --cflags`): emcc's Python start-up costs about a quarter of a second of CPU per file, a fifth of
# the whole build. Linking stays with em++, which owns every -s setting; a -s option given to a compile
# fails loudly here instead of being half applied.
execute_process(COMMAND em-config LLVM_ROOT OUTPUT_VARIABLE web_llvm OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
foreach(lang C CXX)
  if(lang STREQUAL "CXX")
    set(driver em++)
    set(compiler clang++)
  else()
    set(driver emcc)
    set(compiler clang)
  endif()
  execute_process(COMMAND ${driver} --cflags OUTPUT_VARIABLE web_cflags OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(CMAKE_${lang}_COMPILE_OBJECT
      "${web_llvm}/${compiler} ${web_cflags} <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")
endforeach()
