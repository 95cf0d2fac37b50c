// The main window's caption, composed from the player's name and the local date and time.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace vellumio {

inline constexpr std::string_view kProductNotice =
    "drawing puzzle: copy the model stroke by stroke";
inline constexpr std::string_view kVersionText = " -- Version J630";

// nameBuffer is the 12-character name box; dateTime the local date and time as shown.
std::string composeCaption(std::string_view nameBuffer, std::string_view dateTime);
// A date and time as text, held without an allocation: it is composed at every click.
struct DateTimeText {
    // Room for every field at its widest (a made-up time's ten-digit negative numbers).
    char text[96] = {};
    std::size_t size = 0;
    std::string_view view() const { return {text, size}; }
};
// The C locale's date and time, as its "%a %b %e %H:%M:%S %Y" gives it: "Fri Dec 18 19:43:04 2026".
// Names out of their range are "?".
DateTimeText cLocaleDateTime(const std::tm& t);

}  // namespace vellumio
