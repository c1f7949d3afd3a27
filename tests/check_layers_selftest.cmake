# The layer check must reject what it is there to reject. Builds a small
# scratch tree that keeps the layers, checks that it passes, then adds one
# stray include at a time and checks that the layer check fails naming it.
# Called as: cmake -DCHECK=<check_layers.cmake> -DSCRATCH=<folder>
#            -DALLOWED_<folder>=... -P check_layers_selftest.cmake

set(allowed_args "")
foreach(folder IN ITEMS common settings teams schedule run tools charts platform)
  list(APPEND allowed_args "-DALLOWED_${folder}=${ALLOWED_${folder}}")
endforeach()

# A tree that keeps every rule: logic over logic, windows over their logic,
# the options windows over the calendar, the Qt platform over the interface.
set(clean_tree
  "common/text.h|#include <string>\n#include <sys/stat.h>\n"
  "settings/store.h|#include \"common/text.h\"\n"
  "schedule/dates.h|#include \"settings/store.h\"\n#include \"platform/platform.h\"\n"
  "schedule/ui/calendar.h|#include <QWidget>\n#include \"schedule/dates.h\"\n#include \"platform/qtplatform.h\"\n"
  "run/flow.h|#include \"schedule/dates.h\"\n#include <queue>\n"
  "run/ui/options.h|#include <QtWidgets/QDialog>\n#include \"schedule/ui/calendar.h\"\n#include \"run/flow.h\"\n"
  "teams/ui/lists.h|#include \"settings/store.h\"\n"
  "platform/platform.h|#include <string>\n"
  "platform/qtplatform.h|#include <QObject>\n#include \"platform/platform.h\"\n"
  "app/main.cpp|#include \"run/ui/options.h\"\n#include \"teams/ui/lists.h\"\n")

# Each stray include: the unit it goes into, the line, and what the check's
# message must name.
set(strays
  "schedule/ui/calendar.h|#include \"run/ui/options.h\"|schedule/ui may not include run/ui"
  "teams/ui/lists.h|#include \"run/ui/options.h\"|teams/ui may not include run/ui"
  "platform/qtplatform.h|#include \"run/ui/options.h\"|the platform includes no window folder"
  "platform/qtplatform.h|#include \"schedule/ui/calendar.h\"|the platform includes no window folder"
  "run/flow.h|#include <QtCore/QString>|a logic unit includes no Qt header"
  "run/flow.h|#include <qstring.h>|a logic unit includes no Qt header"
  "run/flow.h|#include <QString>|a logic unit includes no Qt header"
  "run/flow.h|#include \"schedule/ui/calendar.h\"|a logic unit includes no window folder"
  "schedule/dates.h|#include \"platform/qtplatform.h\"|the logic uses the platform through platform/platform.h only"
  "settings/store.h|#include \"platform/platform.h\"|settings does not link platform"
  "settings/store.h|#include \"run/flow.h\"|settings does not link run"
  "schedule/dates.h|#include \"app/runhome.h\"|only src/app may include src/app")

function(write_tree root)
  file(REMOVE_RECURSE "${root}")
  foreach(entry IN LISTS clean_tree)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 unit)
    list(GET parts 1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${root}/${unit}" "${text}")
  endforeach()
endfunction()

function(run_check root result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${root} ${allowed_args} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")
write_tree("${SCRATCH}/clean")
run_check("${SCRATCH}/clean" result output)
if(NOT result EQUAL 0)
  list(APPEND failures "the clean tree was rejected:\n${output}")
endif()

set(index 0)
foreach(stray IN LISTS strays)
  string(REPLACE "|" ";" parts "${stray}")
  list(GET parts 0 unit)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  set(root "${SCRATCH}/stray${index}")
  write_tree("${root}")
  file(APPEND "${root}/${unit}" "${line}\n")
  run_check("${root}" result output)
  if(result EQUAL 0)
    list(APPEND failures "accepted ${line} in ${unit}")
  else()
    string(FIND "${output}" "${unit}: ${line} (${expected})" at)
    if(at EQUAL -1)
      list(APPEND failures "rejected ${line} in ${unit} without saying \"${expected}\":\n${output}")
    endif()
  endif()
  math(EXPR index "${index} + 1")
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The layer check failed its self-test:\n  ${text}")
endif()
list(LENGTH strays count)
message(STATUS "The layer check rejects each of ${count} stray includes")
