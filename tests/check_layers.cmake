# The layers of the source tree point one way. Fails (naming the file and the
# include) when:
# - a unit outside src/app includes src/app (the main window is the top floor);
# - a logic unit (directly in a subsystem folder, or a plain platform unit)
#   includes a Qt header, in any spelling (<QString>, <QtCore/QString>,
#   <qstring.h>), or any window folder (a ui/ path);
# - a logic unit includes a subsystem its library does not link; of the platform
#   seam, the logic may include only its interface, platform/platform.h;
# - a window unit (a subsystem's ui/ folder) includes another subsystem's
#   logic its own logic does not link, unless it is in UI_LOGIC below, or
#   another subsystem's ui/ folder, unless it is in UI_WINDOWS below;
# - a platform unit, plain or Qt, includes a ui/ folder.
# src/app and src/cli are the top floor and may include everything below them.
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

# What a window folder may include beyond its own logic's links and the
# platform. Keep these lists short: each entry is a dependency between
# subsystems that the logic libraries do not have.
set(UI_LOGIC_run tools)          # the options windows name the companion files
set(UI_WINDOWS_run schedule)     # the options windows hold the season calendar

set(problems "")
file(GLOB_RECURSE units RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
foreach(unit IN LISTS units)
  string(REGEX MATCH "^[^/]+" folder "${unit}")
  file(STRINGS "${SRC}/${unit}" includes REGEX "^[ \t]*#[ \t]*include")
  set(kind logic)
  if(folder STREQUAL "app" OR folder STREQUAL "cli")
    set(kind top)
  elseif(unit MATCHES "^[a-z]+/ui/")
    set(kind window)
  elseif(unit MATCHES "^platform/qt")
    set(kind qtplatform)
  endif()
  foreach(line IN LISTS includes)
    if(NOT folder STREQUAL "app" AND line MATCHES "\"app/")
      list(APPEND problems "${unit}: ${line} (only src/app may include src/app)")
    endif()
    if(kind STREQUAL "top")
      continue()
    endif()
    set(target "")
    set(target_ui FALSE)
    if(line MATCHES "[\"<]([a-z]+)/ui/")
      set(target "${CMAKE_MATCH_1}")
      set(target_ui TRUE)
    elseif(line MATCHES "\"([a-z]+)/")
      set(target "${CMAKE_MATCH_1}")
    endif()
    if(folder STREQUAL "platform" AND target_ui)
      list(APPEND problems "${unit}: ${line} (the platform includes no window folder)")
      continue()
    endif()
    if(kind STREQUAL "qtplatform")
      continue()
    endif()
    if(kind STREQUAL "window")
      if(target STREQUAL "" OR target STREQUAL folder OR target STREQUAL "platform"
         OR target STREQUAL "app")
        continue()
      endif()
      if(target_ui)
        list(FIND UI_WINDOWS_${folder} "${target}" found)
        if(found EQUAL -1)
          list(APPEND problems "${unit}: ${line} (${folder}/ui may not include ${target}/ui)")
        endif()
      else()
        list(FIND allowed_${folder} "${target}" linked)
        list(FIND UI_LOGIC_${folder} "${target}" listed)
        if(linked EQUAL -1 AND listed EQUAL -1)
          list(APPEND problems "${unit}: ${line} (${folder}/ui may not include ${target})")
        endif()
      endif()
      continue()
    endif()
    # A logic unit.
    if(line MATCHES "[<\"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>\"]*|q[a-z0-9_]*\\.h)[>\"]")
      list(APPEND problems "${unit}: ${line} (a logic unit includes no Qt header)")
      continue()
    endif()
    if(target_ui)
      list(APPEND problems "${unit}: ${line} (a logic unit includes no window folder)")
      continue()
    endif()
    if(NOT target STREQUAL "" AND DEFINED allowed_${folder})
      list(FIND allowed_${folder} "${target}" found)
      if(found EQUAL -1)
        list(APPEND problems "${unit}: ${line} (${folder} does not link ${target})")
      elseif(target STREQUAL "platform" AND NOT folder STREQUAL "platform"
             AND NOT line MATCHES "\"platform/platform\\.h\"")
        list(APPEND problems "${unit}: ${line} (the logic uses the platform through platform/platform.h only)")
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
