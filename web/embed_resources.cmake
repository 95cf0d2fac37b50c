# Writes OUT, a C++ file holding the files named in FILES (paths under ROOT, ';'-separated) and
# the files at EXTRA_PATHS, made elsewhere, under the names EXTRA_NAMES (as many of each), as byte
# arrays with a table of their names, TABLE, and its length, COUNT (kEmbeddedFiles and
# kEmbeddedFileCount unless named). Run as
#   cmake [-DROOT=DIR -DFILES=a;b] [-DEXTRA_NAMES=n -DEXTRA_PATHS=p] [-DTABLE=kName -DCOUNT=kCount]
#         -DOUT=FILE -P embed_resources.cmake
if(NOT TABLE)
  set(TABLE kEmbeddedFiles)
  set(COUNT kEmbeddedFileCount)
endif()
set(body "// Made by web/embed_resources.cmake.\n")
string(APPEND body "#include \"web/embedded_resources.h\"\n\nnamespace vellumio {\n\nnamespace {\n\n")
set(table "")
set(index 0)
set(paths "")
foreach(name IN LISTS FILES)
  list(APPEND paths ${ROOT}/${name})
endforeach()
list(APPEND FILES ${EXTRA_NAMES})
list(APPEND paths ${EXTRA_PATHS})
foreach(name path IN ZIP_LISTS FILES paths)
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char kFile${index}[] = {${bytes}0};\n")
  string(APPEND table "    {\"${name}\", kFile${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "\n}  // namespace\n\nconst EmbeddedFile ${TABLE}[] = {\n${table}};\n")
string(APPEND body "const int ${COUNT} = ${index};\n\n}  // namespace vellumio\n")
file(WRITE ${OUT}.new "${body}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
