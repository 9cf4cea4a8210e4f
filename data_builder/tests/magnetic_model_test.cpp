#include "model/magnetic_model.h"
#include "system/build_error.h"
#include "options.h"

#include <gtest/gtest.h>

using namespace data_builder;

// WMM2025 test values (NOAA/NCEI and BGS): at the model's epoch, on the
// ellipsoid, at 80 N 0 E and at the equator at 120 E; angles to 0.01 degrees,
// the field's components to 0.1 nT.
TEST(MagneticModel, MatchesTheWmm2025TestValues) {
    const magnetic_model& model = magnetic_model::wmm2025();
    magnetic_field north = model.field(80, 0, 0, 2025.0);
    EXPECT_NEAR(north.north, 6521.6, 0.06);
    EXPECT_NEAR(north.east, 145.9, 0.06);
    EXPECT_NEAR(north.down, 54791.5, 0.06);
    EXPECT_NEAR(north.declination, 1.28, 0.006);
    EXPECT_NEAR(north.inclination, 83.21, 0.006);
    EXPECT_NEAR(model.field(0, 120, 0, 2025.0).declination, -0.16, 0.006);
}

// Rows of the model's official high-precision test values (WMM2025_TestValues,
// NOAA/NCEI): above the ellipsoid, near the pole, and half a year on.
TEST(MagneticModel, MatchesTheOfficialHighPrecisionRows) {
    struct row {
        double year, height_km, latitude, longitude;
        double north, east, down, declination, inclination;
    };
    constexpr double NONE = 1e9; // a value the row does not check
    const row rows[] = {
        {2025.0, 28, 89, -121, -255.388723, -1482.460628, 56194.288771, -99.7746, 88.4666},
        {2025.0, 65, 43, 93, NONE, NONE, NONE, 0.4964, 64.0966},
        {2025.5, 63, 26, 81, 34802.613433, NONE, NONE, NONE, NONE},
    };
    for (const row& r : rows) {
        magnetic_field f =
            magnetic_model::wmm2025().field(r.latitude, r.longitude, r.height_km, r.year);
        SCOPED_TRACE(testing::Message() << r.year << " " << r.latitude << " " << r.longitude);
        if (r.north != NONE) {
            EXPECT_NEAR(f.north, r.north, 0.01);
        }
        if (r.east != NONE) {
            EXPECT_NEAR(f.east, r.east, 0.01);
        }
        if (r.down != NONE) {
            EXPECT_NEAR(f.down, r.down, 0.01);
        }
        if (r.declination != NONE) {
            EXPECT_NEAR(f.declination, r.declination, 0.001);
        }
        if (r.inclination != NONE) {
            EXPECT_NEAR(f.inclination, r.inclination, 0.001);
        }
    }
}

// Away from the epoch and the ellipsoid the secular variation and the
// height count: 1 km over Natick, Massachusetts, on 2028-07-04.
TEST(MagneticModel, FollowsTheSecularVariationAndHeight) {
    magnetic_field f =
        magnetic_model::wmm2025().field(42.283, -71.35, 1.0, parse_date("2028-07-04"));
    EXPECT_NEAR(f.declination, -13.6891, 0.001);
    EXPECT_NEAR(f.inclination, 65.9899, 0.001);
    EXPECT_NEAR(f.north, 20139, 1);
    EXPECT_NEAR(f.east, -4905, 1);
    EXPECT_NEAR(f.down, 46532, 1);
}

TEST(MagneticModel, DatesOutsideTheModelAreErrors) {
    EXPECT_DOUBLE_EQ(parse_date("2025-01-01"), 2025.0);
    EXPECT_DOUBLE_EQ(parse_date("2028-07-02"), 2028 + 183.0 / 366);
    EXPECT_NO_THROW(parse_date("2029-12-31"));
    for (const char* bad : {"2024-12-31", "2030-01-01", "2026-02-29", "2026-13-01", "2026-1-01",
                            "yesterday", "2026-01-01x"})
        EXPECT_THROW(parse_date(bad), usage_error) << bad;
}

TEST(MagneticModel, RefusesIncompleteCoefficients) {
    EXPECT_THROW(magnetic_model("1 0 -29351.8 0.0 12.0 0.0\n"), build_error);
    EXPECT_THROW(magnetic_model("1 0 -29351.8 0.0 12.0\n"), build_error);
}
