// The game's resource files compiled into the web build, by their names under resources/.
#pragma once

namespace vellumio {

struct EmbeddedFile {
    const char* name;
    const unsigned char* bytes;
    unsigned long size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const int kEmbeddedFileCount;

// The glyph atlas, in the programs that compile it in (web/CMakeLists.txt): one file.
extern const EmbeddedFile kEmbeddedAtlas[];
extern const int kEmbeddedAtlasCount;

}  // namespace vellumio
