// The main window's caption, composed from the player's name and the local date and time.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace vellumio {

inline constexpr std::string_view kProductNotice =
    "drawing puzzle: copy the model stroke by stroke";
inline constexpr std::string_view kVersionText = " -- Version J630";

// nameBuffer is the 12-character name box; dateTime the local date and time as shown.
std::string composeCaption(std::string_view nameBuffer, std::string_view dateTime);
// The C locale's date and time, as its "%a %b %e %H:%M:%S %Y" gives it: "Fri Dec 18 19:43:04 2026".
// Names out of their range are "?".
std::string cLocaleDateTime(const std::tm& t);

}  // namespace vellumio
