// Operations that are not built yet record their name here, so that the driver can say so
// instead of silently doing nothing.
#pragma once

#include <set>
#include <string>

namespace vellumio {

void markNotBuilt(const char* operation);
// Names of the operations that were called but are not built yet; cleared by the reader.
std::set<std::string> takeNotBuilt();

}  // namespace vellumio
