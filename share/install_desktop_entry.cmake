# Run at install time (cmake --install), after the icons are in place:
# writes the desktop entry with the program's full path and renews the
# desktop's MIME and icon caches in the installed folders.
set(share "${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_DATADIR}")
set(program "${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_BINDIR}/quorvex")
# A path with characters the entry's Exec key reserves goes in double quotes,
# with the characters that stay special inside them escaped.
if(NOT program MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REPLACE "\\" "\\\\" program "${program}")
  foreach(c "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" program "${program}")
  endforeach()
  set(program "\"${program}\"")
endif()
file(READ "${QV_DESKTOP_ENTRY_TEMPLATE}" entry)
string(REPLACE "\nExec=quorvex " "\nExec=${program} " entry "${entry}")
set(target "$ENV{DESTDIR}${share}/applications/quorvex.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")

if("$ENV{DESTDIR}" STREQUAL "")
  find_program(QV_DESKTOP_DB update-desktop-database)
  find_program(QV_ICON_CACHE gtk-update-icon-cache)
  if(QV_DESKTOP_DB)
    execute_process(COMMAND "${QV_DESKTOP_DB}" -q "${share}/applications")
  endif()
  if(QV_ICON_CACHE AND IS_DIRECTORY "${share}/icons/hicolor")
    execute_process(COMMAND "${QV_ICON_CACHE}" -q -t -f "${share}/icons/hicolor")
  endif()
endif()
