// The simulated aircraft as the native host drives it: a click on a flap area
// moves the flap handle the knob follows; show-radios prints the radios.
#include "native/native_platform.h"
#include "session/runner.h"
#include "standin/control.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Preview : ::testing::Test {
    std::string folder;
    std::vector<std::string> out;
    std::vector<std::string> err;

    void SetUp() override {
        standin::reset();
        char pattern[] = "/tmp/preview-host-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    int run(const std::string& text) {
        const std::string path = folder + "/s.session";
        std::ofstream(path) << text;
        host::native_platform platform(TEST_MODULES_DIR, TEST_SIM_ROOT);
        return host::run_script_file(
            path, platform, [&](const std::string& l) { out.push_back(l); },
            [&](const std::string& l) { err.push_back(l); });
    }
};

TEST_F(Preview, FlapClicksMoveTheHandleTheKnobFollows) {
    // y 230 lies only in the fourth area (flaps down, 0x10043); the knob then
    // travels from 0 to 48 at one unit per update (both axes take the one
    // callback). y 10 is the first area (flaps up).
    ASSERT_EQ(run("load Quillet\nplace \"KVB Flaps\"\n"
                  "click \"KVB Flaps\" 10 230\nframe 60\nshow \"KVB Flaps\"\n"
                  "click \"KVB Flaps\" 10 10\nframe 60\nshow \"KVB Flaps\"\n"),
              0)
        << (err.empty() ? "" : err[0]);
    EXPECT_EQ(out, (std::vector<std::string>{"key_event 65603 0", "value 8192 48 48",
                                             "key_event 65595 0", "value 8192 3 3"}));
}

TEST_F(Preview, ShowRadiosPrintsEveryRadio) {
    ASSERT_EQ(run("show-radios\n"), 0);
    EXPECT_EQ(out, (std::vector<std::string>{"NAV1 not set", "OBS1 not set", "ADF not set"}));
    out.clear();
    EXPECT_EQ(run("show-radios now\n"), host::EXIT_SCRIPT_ERROR);
}

} // namespace
