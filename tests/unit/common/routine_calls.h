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

// Every routine of a version-610 header once, in the order a panel's life
// calls them, through the header as the simulator does; query's answer.
inline ELEMENT_HEADER* run_every_routine(const GAUGEHDR& header, HMODULE resources) {
    ELEMENT_HEADER* queried = header.query_routine();
    header.install_routine(resources);
    header.initialize_routine();
    header.update_routine();
    header.generate_routine(1);
    header.draw_routine();
    header.kill_routine();
    return queried;
}
