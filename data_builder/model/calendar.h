// The Gregorian calendar as the builder needs it: dates of the form
// YYYY-MM-DD and decimal years, for the day of the magnetic variation and
// the age of a data cycle.
#pragma once

#include <optional>
#include <string>

namespace data_builder {

struct calendar_date {
    int year = 0, month = 0, day = 0;
};

bool is_leap_year(int year);
int days_in_month(int year, int month);

// "2025-07-02": a date of exactly that form that the calendar has; nullopt
// for anything else.
std::optional<calendar_date> parse_date_text(const std::string& text);

// The decimal year of a date: 2025-07-02 is 2025.5 (day of year less one
// over the days of that year).
double decimal_year(int year, int month, int day);

// "2026-12-21": the day of a decimal year as decimal_year makes it.
std::string date_text(double year);

} // namespace data_builder
