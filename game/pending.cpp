// Bookkeeping of operations that were called before they were built.
#include "game/pending.h"

namespace vellumio {

namespace {
std::set<std::string>& notBuilt() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

void markNotBuilt(const char* operation) {
    notBuilt().insert(operation);
}

std::set<std::string> takeNotBuilt() {
    std::set<std::string> out;
    out.swap(notBuilt());
    return out;
}

}  // namespace vellumio
