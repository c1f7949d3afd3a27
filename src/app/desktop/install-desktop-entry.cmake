# Installs the desktop entry with the path of the installed program in its
# Exec and TryExec. The path is known only when installing: `cmake --install
# --prefix` may name another prefix than the build did. A staging DESTDIR is
# not part of it (file(INSTALL) adds it to where the entry goes).
# Given: RUNQLX_DESKTOP_IN (the template), RUNQLX_DESKTOP_OUT (where the
# filled-in entry is written in the build tree), RUNQLX_BINDIR and
# RUNQLX_APPLICATIONSDIR (each relative to the prefix, or absolute).
cmake_policy(VERSION 3.25)

function(runqlx_install_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(path "${dir}")
  else()
    set(path "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  # cmake --install makes a relative --prefix absolute; this tidies the
  # joint (a prefix given with a trailing slash).
  get_filename_component(path "${path}" ABSOLUTE)
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# A string value of a desktop entry escapes the backslash and the control
# characters; a leading blank would be dropped, so it is written \s.
function(runqlx_desktop_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  if(text MATCHES "^ ")
    string(REGEX REPLACE "^ " "\\\\s" text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Exec's program as one argument: a path holding a reserved character goes in
# double quotes, inside which ", `, $ and \ take a backslash; % is written %%.
function(runqlx_exec_argument out path)
  set(quote FALSE)
  foreach(c " " "\t" "\n" "\"" "'" "\\" ">" "<" "~" "|" "&" ";" "$" "*" "?" "#" "(" ")" "`")
    string(FIND "${path}" "${c}" at)
    if(NOT at EQUAL -1)
      set(quote TRUE)
    endif()
  endforeach()
  set(arg "${path}")
  if(quote)
    string(REPLACE "\\" "\\\\" arg "${arg}")
    string(REPLACE "\"" "\\\"" arg "${arg}")
    string(REPLACE "`" "\\`" arg "${arg}")
    string(REPLACE "$" "\\$" arg "${arg}")
    set(arg "\"${arg}\"")
  endif()
  string(REPLACE "%" "%%" arg "${arg}")
  runqlx_desktop_string(arg "${arg}")
  set(${out} "${arg}" PARENT_SCOPE)
endfunction()

runqlx_install_path(bindir "${RUNQLX_BINDIR}")
runqlx_install_path(applications "${RUNQLX_APPLICATIONSDIR}")
runqlx_exec_argument(RUNQLX_EXEC "${bindir}/runqlx")
runqlx_desktop_string(RUNQLX_TRYEXEC "${bindir}/runqlx")
configure_file("${RUNQLX_DESKTOP_IN}" "${RUNQLX_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${RUNQLX_DESKTOP_OUT}")
