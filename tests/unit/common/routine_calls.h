// A table of gauge routines, each with the panel-service calls it must make
// in order, checked one routine at a time against the logging services table.
#pragma once

#include "logging_services.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

struct routine_calls {
    const char* routine;
    void (*run)();
    std::vector<std::string> calls;
};

inline void expect_routine_calls(std::initializer_list<routine_calls> cases) {
    for (const routine_calls& c : cases) {
        SCOPED_TRACE(c.routine);
        logging_services::service_log.clear();
        c.run();
        EXPECT_EQ(logging_services::lines(), c.calls);
    }
}
