// The hosts' simulated aircraft: flap events move the flap handle variable,
// radio events are kept and shown decoded.
#include "aircraft.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

FLOAT64 looked_up(const aircraft& plane, ID32 id) {
    MODULE_VAR var{};
    var.id = id;
    var.value = -1.0;
    plane.lookup_var(var);
    return var.value;
}

TEST(Aircraft, FlapEventsSetTheHandleVariable) {
    const struct {
        ID32 event;
        FLOAT64 handle;
    } cases[] = {{0x10043, 16383.0}, {0x1003F, 10922.0}, {0x1003D, 5461.0}, {0x1003B, 0.0}};
    aircraft plane;
    for (const auto& c : cases) {
        EXPECT_TRUE(plane.trigger_key_event(c.event, 77));
        EXPECT_EQ(looked_up(plane, VAR_FLAP_HANDLE), c.handle) << std::hex << c.event;
    }
}

TEST(Aircraft, VariablesReadWhatWasSetAndZeroOtherwise) {
    aircraft plane;
    EXPECT_EQ(looked_up(plane, 150), 0.0);
    plane.set_variable(150, 12288.5);
    EXPECT_EQ(looked_up(plane, 150), 12288.5);
    EXPECT_EQ(looked_up(plane, VAR_FLAP_HANDLE), 0.0);
}

TEST(Aircraft, UnknownEventChangesNothing) {
    aircraft plane;
    plane.set_variable(VAR_FLAP_HANDLE, 5461.0);
    const std::vector<std::string> before = plane.radio_lines();
    EXPECT_FALSE(plane.trigger_key_event(0x1003C, 0));
    EXPECT_FALSE(plane.trigger_key_event(65709, 0x11030));
    EXPECT_EQ(plane.variable(VAR_FLAP_HANDLE), 5461.0);
    EXPECT_EQ(plane.radio_lines(), before);
}

TEST(Aircraft, RadiosAreShownDecoded) {
    aircraft plane;
    EXPECT_EQ(plane.radio_lines(),
              (std::vector<std::string>{"NAV1 not set", "OBS1 not set", "ADF not set"}));
    plane.trigger_key_event(KEY_OBS1_SET, 243);
    plane.trigger_key_event(KEY_NAV1_SET, 0x11030);
    plane.trigger_key_event(KEY_ADF_SET, 0x352);
    EXPECT_EQ(plane.radio_lines(),
              (std::vector<std::string>{"NAV1 110.30 MHz", "OBS1 243", "ADF 352 kHz"}));
    // The last event of each radio holds.
    plane.trigger_key_event(KEY_NAV1_SET, 0x10895);
    plane.trigger_key_event(KEY_ADF_SET, 0x1020);
    EXPECT_EQ(plane.radio_lines(),
              (std::vector<std::string>{"NAV1 108.95 MHz", "OBS1 243", "ADF 1020 kHz"}));
}

TEST(Aircraft, RadioValuesThatAreNotBcdAreShownAsSent) {
    aircraft plane;
    plane.trigger_key_event(KEY_NAV1_SET, 0x1A030);
    plane.trigger_key_event(KEY_ADF_SET, 0xF0000352);
    plane.trigger_key_event(KEY_OBS1_SET, 0);
    EXPECT_EQ(plane.radio_lines(), (std::vector<std::string>{"NAV1 0x1A030 (not BCD)", "OBS1 0",
                                                             "ADF 0xF0000352 (not BCD)"}));
}

TEST(Aircraft, BcdDigitsToNumber) {
    EXPECT_EQ(bcd_to_number(0x0), 0u);
    EXPECT_EQ(bcd_to_number(0x11030), 11030u);
    EXPECT_EQ(bcd_to_number(0x99999999), 99999999u);
    EXPECT_EQ(bcd_to_number(0xA), std::nullopt);
    EXPECT_EQ(bcd_to_number(0xB0000000), std::nullopt);
}

} // namespace
