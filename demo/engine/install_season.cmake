# Writes the demo season into the demo home with "DAT Directory" and
# "Statistic File" naming that home's dat folder, unless a season of that
# name is there already.
# Called as: cmake -DSRC=<demo/home/dat/DEMO2001.ssn> -DDEST=<build/demo-home> -P install_season.cmake
get_filename_component(_name "${SRC}" NAME)
set(_target "${DEST}/dat/${_name}")
if(EXISTS "${_target}")
  return()
endif()
file(READ "${SRC}" _text)
string(REGEX REPLACE "DAT Directory=[^\r\n]*" "DAT Directory=${DEST}/dat" _text "${_text}")
string(REGEX REPLACE "Statistic File=[^\r\n]*" "Statistic File=${DEST}/dat/DEMO" _text "${_text}")
file(MAKE_DIRECTORY "${DEST}/dat")
file(WRITE "${_target}" "${_text}")
