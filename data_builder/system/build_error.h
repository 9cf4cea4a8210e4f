// The error that stops a run of the builder.
#pragma once

#include <stdexcept>

namespace data_builder {

// A failure that stops the whole run; its text is the message for the user.
struct build_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace data_builder
