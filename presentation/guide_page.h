// A formatted page of the user guide, and the guide's paging.
#pragma once

#include <string>
#include <vector>

namespace vellumio {

struct GuidePage {
    std::vector<std::string> lines;  // the guide's lines per page, each possibly empty
    int lastLine = 0;                // index of the last line to be drawn
};

// The formatted guide's paging: pages run 1 .. pageLimit - 1, each of linesPerPage lines.
struct GuidePaging {
    int pageLimit = 1;
    int linesPerPage = 0;
};

}  // namespace vellumio
