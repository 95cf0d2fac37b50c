// Paging through the roster and the user guide, with their wrap-around rules.
#pragma once

namespace vellumio {

// The first roster row of the next page: from the last page back to the first.
constexpr int rosterPageDown(int firstRow, int rowsPerPage, int playerCount) {
    return firstRow + rowsPerPage < playerCount ? firstRow + rowsPerPage : 0;
}

// The first roster row of the previous page: from the first page to the last one.
constexpr int rosterPageUp(int firstRow, int rowsPerPage, int playerCount) {
    int first = firstRow - rowsPerPage < 0 ? playerCount - playerCount % rowsPerPage
                                           : firstRow - rowsPerPage;
    // A roster that fills its last page exactly would land past its end.
    if (first == playerCount) {
        first -= rowsPerPage;
        if (first < 0) {
            first = 0;
        }
    }
    return first;
}

// Guide pages run 1 .. pageLimit - 1.
constexpr int guidePageDown(int page, int pageLimit) {
    return page + 1 > pageLimit - 1 ? 1 : page + 1;
}
constexpr int guidePageUp(int page, int pageLimit) {
    return page - 1 < 1 ? pageLimit - 1 : page - 1;
}

}  // namespace vellumio
