#include "model/calendar.h"

#include <cmath>
#include <cstdio>

namespace data_builder {

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : DAYS[month - 1];
}

std::optional<calendar_date> parse_date_text(const std::string& text) {
    calendar_date d;
    char end = 0;
    if (text.size() != 10 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &end) != 3 ||
        text[4] != '-' || text[7] != '-' || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > days_in_month(d.year, d.month))
        return std::nullopt;
    return d;
}

double decimal_year(int year, int month, int day) {
    static constexpr int DAYS_BEFORE[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int day_of_year = DAYS_BEFORE[month - 1] + day + (month > 2 && is_leap_year(year) ? 1 : 0);
    return year + (day_of_year - 1) / (is_leap_year(year) ? 366.0 : 365.0);
}

std::string date_text(double year) {
    const int whole = static_cast<int>(std::floor(year));
    int day = static_cast<int>(std::lround((year - whole) * (is_leap_year(whole) ? 366 : 365))) + 1;
    int month = 1;
    while (month < 12 && day > days_in_month(whole, month))
        day -= days_in_month(whole, month++);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", whole, month, day);
    return text;
}

} // namespace data_builder
