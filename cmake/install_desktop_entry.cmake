# Run by `cmake --install`: writes the desktop entry with Exec the installed game's absolute path,
# VELLUMIO_GAME, and installs it into VELLUMIO_APPLICATIONS (listed in install_manifest.txt).
# A path with a character the entry's Exec reserves is quoted, with ", `, $ and \ escaped, and
# the backslashes doubled once more for the entry's string value.
set(VELLUMIO_EXEC "${VELLUMIO_GAME}")
if(VELLUMIO_EXEC MATCHES "[] \t\n\"'\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" VELLUMIO_EXEC "${VELLUMIO_EXEC}")
  string(REPLACE "\\" "\\\\" VELLUMIO_EXEC "${VELLUMIO_EXEC}")
  set(VELLUMIO_EXEC "\"${VELLUMIO_EXEC}\"")
endif()
configure_file("${VELLUMIO_DESKTOP_IN}" "${VELLUMIO_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${VELLUMIO_APPLICATIONS}" TYPE FILE FILES "${VELLUMIO_DESKTOP_OUT}")
