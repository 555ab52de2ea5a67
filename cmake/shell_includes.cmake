# The shell serves every stage and knows none of them: a file of src/shell/ may
# include the shell's own headers and the layers below it (the platform, the
# corner's settings, adverts, effects), never a stage's folder or the driver. Stages register themselves with
# the shell instead (see shell/scene_requirements.h).
#
# Run at configure time and as the "shell_layers" test:
#   cmake -DMG_SHELL_DIR=<folder> -P cmake/shell_includes.cmake
cmake_policy(VERSION 3.25)
if(NOT MG_SHELL_DIR)
  message(FATAL_ERROR "shell_includes.cmake: give -DMG_SHELL_DIR=<folder>")
endif()
set(MG_SHELL_MAY_INCLUDE shell platform settings ads effects)
file(GLOB MG_SHELL_FILES ${MG_SHELL_DIR}/*.h ${MG_SHELL_DIR}/*.cpp)
set(MG_SHELL_BAD)
foreach(f ${MG_SHELL_FILES})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]*/" top "${header}")
    string(REGEX REPLACE "/$" "" top "${top}")
    if(NOT top OR NOT top IN_LIST MG_SHELL_MAY_INCLUDE)
      list(APPEND MG_SHELL_BAD "${f}: includes \"${header}\"")
    endif()
  endforeach()
endforeach()
if(MG_SHELL_BAD)
  list(JOIN MG_SHELL_BAD "\n" bad)
  message(FATAL_ERROR "the shell includes no stage (only ${MG_SHELL_MAY_INCLUDE}):\n${bad}")
endif()
