# Writes OUT, pako's deflate (IN, its UMD build) wrapped so that, run ahead of the module (as
# emscripten's --extern-pre-js, which its optimizer leaves alone), it defines one name,
# vellumioPako, and touches neither module.exports nor the global object. Run as
#   cmake -DIN=pako_deflate.min.js -DOUT=FILE -P wrap_pako.cmake
file(READ ${IN} source)
get_filename_component(name ${IN} NAME)
file(WRITE ${OUT} "// Made by web/wrap_pako.cmake from ${name}.\n"
                  "var vellumioPako = (function () {\n"
                  "var module = { exports: {} };\n"
                  "var exports = module.exports;\n"
                  "var define;\n")
file(APPEND ${OUT} "${source}")
file(APPEND ${OUT} "\nreturn module.exports;\n})();\n")
