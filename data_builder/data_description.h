// DATA.txt, written beside the two data files: where the data came from
// (files, versions, data cycles), the day of the magnetic variation, what the
// run did and the data's licence, for the pilot who wonders how current it is.
#pragma once

#include "options.h"
#include "summary.h"

#include <string>

namespace data_builder {

// The text, with CR LF line ends as Windows editors show them.
std::string data_description(const options& o, const build_summary& summary);

} // namespace data_builder
