// Expanding the model sources into the records every reader of a model walks.
#include "models/catalogue.h"

#include "strokes/stroke_kinds.h"

namespace vellumio {

// A source may have at most 397 codes: the name marker then takes entry 400, the last of the
// record.
ModelRecord expandModel(const ModelSource& source, int nameIndex) {
    ModelRecord record;
    record.codes[0] = 0;
    record.points[0] = source.start;
    Point at = source.start;
    int i = 1;
    for (int code : source.codes) {
        record.codes[i] = code;
        // Stored before the advance, so points[i] is where stroke i begins and points[1] equals
        // points[0]; where the last stroke ends is not kept.
        record.points[i] = at;
        at = at + kindEndOffset(code);
        ++i;
    }
    record.codes[i] = BoxMarker;
    record.points[i] = {source.box.width, source.box.height};
    record.codes[i + 1] = ValueMarker;
    record.points[i + 1] = {source.value, source.standardTime};
    record.codes[i + 2] = NameMarker;
    record.points[i + 2] = {source.maxScore, nameIndex};
    return record;
}

void loadModelCatalogue(ModelRecord (&records)[kModelSlots], int& modelCount) {
    for (int m = 0; m < kModelSlots; ++m) {
        records[m] = m < kBuiltInModelCount ? expandModel(kModelSources[m], m) : ModelRecord{};
    }
    modelCount = kBuiltInModelCount;
}

int findBoxEntry(const ModelRecord& record) {
    for (int i = 0; i < kModelRecordSize - 1; ++i) {
        if (record.codes[i] == BoxMarker) {
            return i;
        }
    }
    // An empty slot ends here, as its codes are all zero.
    return -1;
}

int countModelStrokes(const ModelRecord& record) {
    int n = 0;
    // The test on n + 1 comes first to keep the read in range. With no marker, as in an empty
    // slot, the zeros count too and the result is 399.
    while (n + 1 < kModelRecordSize - 1 && record.codes[n + 1] < BoxMarker) {
        ++n;
    }
    return n;
}

}  // namespace vellumio
