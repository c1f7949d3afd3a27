# Copies demo/home into the build folder without overwriting what is already
# there (a user's settings and season files in the demo stay as they left them),
# and writes a first dizaze.ini that points at the demo league.
# Called as: cmake -DSRC=<demo/home> -DDEST=<build/demo-home> -P install_demo_home.cmake
file(MAKE_DIRECTORY "${DEST}")
file(GLOB_RECURSE _files RELATIVE "${SRC}" "${SRC}/*")
foreach(rel IN LISTS _files)
  if(NOT EXISTS "${DEST}/${rel}")
    get_filename_component(_dir "${DEST}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${_dir}")
    file(COPY "${SRC}/${rel}" DESTINATION "${_dir}")
  endif()
endforeach()
if(NOT EXISTS "${DEST}/dizaze.ini")
  file(WRITE "${DEST}/dizaze.ini"
"[Location]
Home Directory=${DEST}
DAT Directory=${DEST}/dat
Statistic File=${DEST}/dat/DEMO
[Options]
Auto Load Schedule=1
Option Type=Team
[Schedule Options]
Schedule File=DEMO2001.sch
[Stat File Options]
Use Stats File=1
Stats File=DEMO
")
endif()
