// What a runway designator says: "09L" is the runway whose magnetic heading
// is about 090, the left one of its parallels; and whether a runway's two
// ends are given in the order their coordinates put them.
#pragma once

#include "model/world.h"

#include <optional>
#include <string_view>

namespace data_builder {

struct designator {
    int number = 0;  // 1 to 36: the heading in tens of degrees
    char suffix = 0; // the letter after the digits, upper case ('L', 'C', 'R', 'T', ...), or 0
};

// "09", "9", "09L", "36T": one or two digits from 1 to 36, then at most one
// letter. Anything else ("ILS-cat-I", a region code "LF", "xxx") is none.
std::optional<designator> parse_designator(std::string_view text);

// "04L" and "4L" name one end: leading zeros do not count.
bool same_designator(std::string_view a, std::string_view b);

// The heading a designator stands for, in degrees (36 is 360).
inline double designator_heading(const designator& d) {
    return d.number * 10.0;
}

// Whether a true heading lies within 90 degrees of the heading `designator`
// stands for: the heading less `declination` (east positive), or the true
// heading itself where the designator ends in T. Variation and rounding stay
// far below 90 degrees; beyond it the designator names the opposite
// direction. nullopt when the designator names no number ("N", "H1").
std::optional<bool> heading_fits_designator(std::string_view designator, double true_heading,
                                            double declination);

// How a runway's designators sit against the headings of its ends.
enum class end_order {
    as_given,  // each end's heading within 90 degrees of its designator, or no number to check
    reversed,  // each designator fits the other end: the row gave them in the wrong order
    disagrees, // neither order fits both ends
};

// Each end's heading against its designator, as heading_fits_designator says.
end_order order_of_ends(const runway& r, double declination);

// Puts the designators of a reversed runway where its coordinates say.
void swap_designators(runway& r);

} // namespace data_builder
