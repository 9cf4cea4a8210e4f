// DATA.txt, written beside the two data files: where the data came from
// (files, versions, data cycles), the day of the magnetic variation, what the
// run did and the data's licence, for the pilot who wonders how current it is.
#pragma once

#include "xplane/read_counts.h"

#include <string>
#include <vector>

namespace data_builder {

// The text, with CR LF line ends as Windows editors show them: `magnetic_day`
// is the day of the magnetic variation ("2026-06-01"), `summary` the run's
// summary as printed.
std::string data_description(const std::string& magnetic_day,
                             const std::vector<input_description>& inputs,
                             const std::string& summary);

} // namespace data_builder
