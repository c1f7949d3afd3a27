# The layers of the source tree point one way. Fails (naming the file and the
# include) when:
# - a unit outside src/app includes src/app (the main window is the top floor);
# - a logic unit (directly in a subsystem folder, or a plain platform unit)
#   includes a Qt header;
# - a logic unit includes a subsystem its library does not link; of the platform
#   seam, the logic may include only its interface, platform/platform.h;
# - a plain platform unit includes any subsystem.
# Called as: cmake -DSRC=<src folder> -DALLOWED_<folder>=... -P check_layers.cmake
# (tests/CMakeLists.txt passes the folders from the libraries' links.)

# The folders each library's units may include: its own and those of the
# libraries it links, as the build gives them (-DALLOWED_<folder>=a,b,...).
foreach(folder IN ITEMS common settings teams schedule run tools charts platform)
  if(NOT DEFINED ALLOWED_${folder})
    message(FATAL_ERROR "check_layers.cmake: ALLOWED_${folder} is not given")
  endif()
  string(REPLACE "," ";" allowed_${folder} "${ALLOWED_${folder}}")
endforeach()

set(problems "")
file(GLOB_RECURSE units RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
foreach(unit IN LISTS units)
  string(REGEX MATCH "^[^/]+" folder "${unit}")
  file(STRINGS "${SRC}/${unit}" includes REGEX "^[ \t]*#[ \t]*include")
  set(window FALSE)
  if(unit MATCHES "/ui/" OR folder STREQUAL "app" OR folder STREQUAL "cli"
     OR unit MATCHES "^platform/qt")
    set(window TRUE)
  endif()
  foreach(line IN LISTS includes)
    if(NOT folder STREQUAL "app" AND line MATCHES "\"app/")
      list(APPEND problems "${unit}: ${line} (only src/app may include src/app)")
    endif()
    if(window)
      continue()
    endif()
    if(line MATCHES "<Q[A-Za-z]*>")
      list(APPEND problems "${unit}: ${line} (a logic unit includes no Qt header)")
    endif()
    if(line MATCHES "\"([a-z]+)/")
      set(target "${CMAKE_MATCH_1}")
      if(DEFINED allowed_${folder})
        list(FIND allowed_${folder} "${target}" found)
        if(found EQUAL -1)
          list(APPEND problems "${unit}: ${line} (${folder} does not link ${target})")
        elseif(target STREQUAL "platform" AND NOT folder STREQUAL "platform"
               AND NOT line MATCHES "\"platform/platform\\.h\"")
          list(APPEND problems "${unit}: ${line} (the logic uses the platform through platform/platform.h only)")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layer rule broken:\n  ${text}")
endif()
list(LENGTH units count)
message(STATUS "Layers point one way (${count} units checked)")
