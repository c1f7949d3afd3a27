# The distribution's hardening flags, as dpkg-buildflags gives them to every
# Debian package (fortified C library calls, the strong stack protector,
# read-only relocations bound at start, format checks), in every build that
# is not for debugging, so that the programs of the package are built as the
# distribution builds its own. The build type keeps choosing optimisation and
# debug information (-O and -g are left out). Off with
# -DRUNQLX_DPKG_BUILDFLAGS=OFF; nothing changes where dpkg-buildflags is not
# installed. A DEB_BUILD_MAINT_OPTIONS set in the environment is honoured;
# otherwise every hardening feature is asked for (bindnow is not a default).
option(RUNQLX_DPKG_BUILDFLAGS "Build with the distribution's hardening flags (dpkg-buildflags) unless for debugging" ON)

if(RUNQLX_DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT RUNQLX_SANITIZE
   AND NOT RUNQLX_BUILD_FUZZ)
  find_program(RUNQLX_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
  if(RUNQLX_DPKG_BUILDFLAGS_PROGRAM)
    set(_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
    if(_options STREQUAL "")
      set(_options "hardening=+all")
    endif()
    foreach(_kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${_options}" ${RUNQLX_DPKG_BUILDFLAGS_PROGRAM}
                --get ${_kind}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
      if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${_kind} failed (${_rc})")
      endif()
      separate_arguments(_flags UNIX_COMMAND "${_flags}")
      list(FILTER _flags EXCLUDE REGEX "^-(g|O).*$")
      set(_dpkg_${_kind} ${_flags})
    endforeach()
    add_compile_options(${_dpkg_CPPFLAGS} ${_dpkg_CXXFLAGS})
    add_link_options(${_dpkg_LDFLAGS})
    list(JOIN _dpkg_CPPFLAGS " " _shown)
    list(JOIN _dpkg_CXXFLAGS " " _shown_cxx)
    list(JOIN _dpkg_LDFLAGS " " _shown_ld)
    message(STATUS "dpkg-buildflags (${_options}): ${_shown} ${_shown_cxx} ${_shown_ld}")
  endif()
endif()
