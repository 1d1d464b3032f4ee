// How many objects one view can meet, as a load prices showing a track: never fewer than
// the truth, and near it where the track runs on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "world/TrackMemory.h"

namespace {

uint64_t MostInView(const std::vector<std::pair<double, double>>& extents) {
    return TrackMemory::MostInView([&](const std::function<void(double, double)>& extent) {
        for (const auto& [a, b] : extents) extent(a, b);
    });
}

}  // namespace

TEST(MostInView, CoversTheWorstStretchAndNoMore) {
    std::vector<std::pair<double, double>> road;  // a block every 10 units, 2 long
    for (int i = 0; i < 5000; ++i) road.push_back({10.0 * i, 10.0 * i + 2});
    // A camera sees 500 units each way: about 101 blocks meet a 1000-unit stretch.
    EXPECT_GE(MostInView(road), 101u);
    EXPECT_LE(MostInView(road), 130u);

    const std::vector<std::pair<double, double>> stacked(3000, {4.0, 34.0});
    EXPECT_EQ(MostInView(stacked), 3000u);

    std::vector<std::pair<double, double>> far = {{-1e30, -1e30}, {1e30, 1e30}, {0, 1}};
    EXPECT_EQ(MostInView(far), 1u) << "ends of the world apart";
    far.push_back({NAN, 3});
    far.push_back({0, INFINITY});
    EXPECT_EQ(MostInView(far), 3u) << "an object of no finite extent may show anywhere";
    EXPECT_EQ(MostInView({}), 0u);
}
