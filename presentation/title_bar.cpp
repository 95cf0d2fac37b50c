// The title bar: the player's name, the product label, the local date and time, the version.
#include "presentation/title_bar.h"

#include <clocale>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>

#include "game/view.h"

namespace vellumio {

std::string composeCaption(std::string_view nameBuffer, std::string_view dateTime) {
    std::string caption;
    // An empty name box (all spaces) leaves the name out.
    const std::size_t last = nameBuffer.find_last_not_of(' ');
    // Room for it all at once: the caption is composed at every click.
    caption.reserve((last == std::string_view::npos ? 0 : last + 4) + 13 + kProductNotice.size() +
                    dateTime.size() + kVersionText.size());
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

namespace {

// Text written into a DateTimeText, without the C library's formatting.
class DateTimeWriter {
public:
    explicit DateTimeWriter(DateTimeText& out) : m_out(out) { m_out.size = 0; }
    void put(std::string_view text) {
        for (const char c : text) {
            m_out.text[m_out.size++] = c;
        }
    }
    // A whole number in decimal.
    void decimal(long long value) {
        char digits[24];
        char* at = std::end(digits);
        const bool negative = value < 0;
        unsigned long long n = negative ? 0ull - static_cast<unsigned long long>(value)
                                        : static_cast<unsigned long long>(value);
        do {
            *--at = char('0' + n % 10);
            n /= 10;
        } while (n != 0);
        if (negative) {
            *--at = '-';
        }
        put({at, std::size_t(std::end(digits) - at)});
    }
    // A field of at least two characters, padded in front where it is shorter; a negative value
    // (a time the host made up) keeps its sign and is not padded.
    void twoWide(int value, char pad) {
        if (value >= 0 && value < 10) {
            m_out.text[m_out.size++] = pad;
        }
        decimal(value);
    }

private:
    DateTimeText& m_out;
};

}  // namespace

DateTimeText cLocaleDateTime(const std::tm& t) {
    static constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    DateTimeText out;
    DateTimeWriter w(out);
    w.put(t.tm_wday >= 0 && t.tm_wday < 7 ? kDays[t.tm_wday] : "?");
    w.put(" ");
    w.put(t.tm_mon >= 0 && t.tm_mon < 12 ? kMonths[t.tm_mon] : "?");
    w.put(" ");
    w.twoWide(t.tm_mday, ' ');
    w.put(" ");
    w.twoWide(t.tm_hour, '0');
    w.put(":");
    w.twoWide(t.tm_min, '0');
    w.put(":");
    w.twoWide(t.tm_sec, '0');
    w.put(" ");
    w.decimal(static_cast<long long>(t.tm_year) + 1900);
    return out;
}

std::string CVellumioView::ComposeCaption() {
    const std::tm now = m_host.localTime();
    // The C locale's form of date and time is composed here: C libraries differ on its day of
    // the month (a space or a zero before a single digit; the day is space-padded, as POSIX has
    // it), and some format through a slow path, while the caption is composed at every click.
    const char* timeLocale = std::setlocale(LC_TIME, nullptr);
    const bool cLocale = timeLocale == nullptr || std::strcmp(timeLocale, "C") == 0 ||
                         std::strcmp(timeLocale, "POSIX") == 0;
    if (cLocale) {
        return composeCaption(m_nameBox.name(), cLocaleDateTime(now).view());
    }
    // "%c": the locale's own form of date and time together. Where that form has a two-digit
    // year, the caption shows one; that is the caption's date, so -Wformat-y2k is off for it.
    char dateTime[128] = {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-y2k"
    if (std::strftime(dateTime, sizeof dateTime, "%c", &now) == 0) {
        dateTime[0] = '\0';
    }
#pragma GCC diagnostic pop
    return composeCaption(m_nameBox.name(), dateTime);
}

void CVellumioView::PaintTitleBar() {
    m_host.setCaption(ComposeCaption());
}

}  // namespace vellumio
