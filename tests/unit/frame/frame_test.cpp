#include "frame/gauge_state.h"
#include <gtest/gtest.h>
TEST(Frame, Placeholder) { EXPECT_EQ(vostrel::state.current_page, 2); }
