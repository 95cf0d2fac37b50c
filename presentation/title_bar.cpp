// The title bar: the player's name, the product label, the local date and time, the version.
#include "presentation/title_bar.h"

#include <clocale>
#include <cstring>
#include <ctime>

#include "game/view.h"

namespace vellumio {

std::string composeCaption(std::string_view nameBuffer, std::string_view dateTime) {
    std::string caption;
    // An empty name box (all spaces) leaves the name out.
    const std::size_t last = nameBuffer.find_last_not_of(' ');
    if (last != std::string_view::npos) {
        caption.append(nameBuffer.substr(0, last + 1));
        caption += ",  ";
    }
    caption += "Vellumio ";
    caption += kProductNotice;
    caption += " -- ";
    caption += dateTime;
    caption += kVersionText;
    return caption;
}

std::string CVellumioView::ComposeCaption() {
    const std::tm now = m_host.localTime();
    char dateTime[128] = {};
    // "%c": the locale's own form of date and time together. Where that form has a two-digit
    // year, the caption shows one; that is the caption's date, so -Wformat-y2k is off for it.
    // The C locale's form is spelt out, since C libraries differ on its day of the month (a
    // space or a zero before a single digit): the day is space-padded, as POSIX has it.
    const char* timeLocale = std::setlocale(LC_TIME, nullptr);
    const bool cLocale = timeLocale == nullptr || std::strcmp(timeLocale, "C") == 0 ||
                         std::strcmp(timeLocale, "POSIX") == 0;
    const char* format = cLocale ? "%a %b %e %H:%M:%S %Y" : "%c";
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-y2k"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (std::strftime(dateTime, sizeof dateTime, format, &now) == 0) {
        dateTime[0] = '\0';
    }
#pragma GCC diagnostic pop
    return composeCaption(m_nameBuffer, dateTime);
}

void CVellumioView::PaintTitleBar() {
    m_host.setCaption(ComposeCaption());
}

}  // namespace vellumio
