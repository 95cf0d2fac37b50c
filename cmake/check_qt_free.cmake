# Fails with the files and lines where the Qt-free core includes a Qt header. Run as
#   cmake -DROOT=SOURCE_DIR -DFOLDERS=a,b -DFILES=x.cpp,y.h -P check_qt_free.cmake
# FOLDERS are searched for every .h and .cpp in them (new files included); FILES are named.
string(REPLACE "," ";" folders "${FOLDERS}")
string(REPLACE "," ";" files "${FILES}")
foreach(folder IN LISTS folders)
  file(GLOB found RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  list(APPEND files ${found})
endforeach()
set(offending "")
foreach(f IN LISTS files)
  # Qt's class headers (<QImage>, <QtCore/QFile>) and its lower-case ones (<qnamespace.h>).
  file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|q[a-z0-9_]*\\.h)")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND offending "\n  ${f}: ${line}")
  endforeach()
endforeach()
if(offending)
  message(FATAL_ERROR "vellumio_rules is the game without Qt (the folders ${FOLDERS} and the "
                      "platform files listed in CMakeLists.txt), but these files include Qt:"
                      "${offending}\nMove the Qt part behind the platform's interfaces "
                      "(platform/text.h, platform/resources.h) or into vellumio_core.")
endif()
