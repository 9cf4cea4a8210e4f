// DATA.txt, written beside the two data files: where the data came from
// (files, versions, data cycles), the day of the magnetic variation, what the
// run did and the data's licence, for the pilot who wonders how current it is.
#pragma once

#include "xplane/read_counts.h"

#include <string>
#include <vector>

namespace data_builder {

// The text, UTF-8 throughout (an input's header in another encoding is read
// as Latin-1, as FlightGear's is), with CR LF line ends as Windows editors
// show them: `magnetic_day` is the day of the magnetic variation
// ("2026-06-01"), `settings` every option that shaped the files ("--radius
// 30"), `summary` the run's summary as printed.
std::string data_description(const std::string& magnetic_day,
                             const std::vector<std::string>& settings,
                             const std::vector<input_description>& inputs,
                             const std::string& summary);

// The text for files built from the simulator's own scenery: `summary`
// names the areas read; the variation is the scenery's own.
std::string scenery_data_description(const std::vector<std::string>& settings,
                                     const std::string& summary);

} // namespace data_builder
