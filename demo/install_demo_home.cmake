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
  # A first settings file with the options of a one-game run between two
  # demo teams saved, so that "Team Options" opens ready to play, the demo
  # season's schedule and statistics, and the stand-in companion tools.
  file(WRITE "${DEST}/dizaze.ini"
"[Location]
Home Directory=${DEST}
DAT Directory=${DEST}/dat
Statistic File=${DEST}/dat/DEMO
Stat File Viewer=${DEST}/tools/stat-viewer
Schedule Editor=${DEST}/tools/schedule-editor
Team Editor=${DEST}/tools/team-editor-1.4
Team Editor 2=${DEST}/tools/team-editor-2
Auto Schedule=${DEST}/tools/auto-schedule
QLX Playoffs=${DEST}/tools/qlx-playoffs
[Options]
Auto Load Schedule=1
QLX Version=3
Clear All After Run=0
Save All Options=1
Show Detailed Error Messages=1
Option Type=Team
[Team Options]
Use Visiting Team=1
Visiting Team=COMETS
Use Games=1
Number Of Games=1
Use Home Team=1
Home Team=HARBORS
Use Pitching Rotation Visiting Team=0
Visiting Team Rotation=5
Use Pitching Rotation Home Team=0
Home Team Rotation=5
Use DH=1
Visiting Pitcher=0
Home Pitcher=0
[Misc Options]
Use Sound Effects=0
Use Focusing=0
Use Delay Factor=1
Delay Factor=2
Use Normalization=0
Normalization Factor=
[Schedule Options]
Use Schedule File=1
Schedule File=DEMO2001.sch
Use Series File=0
Series File=
Use Pitching Rotation=1
Rotation=5
DH Home=1
DH Away=0
DH Never=0
Pause After Each Game=0
[Stat File Options]
Use Stats File=1
Stats File=DEMO
")
endif()
