// The plot's own line drawing against QPainter's, an aliased one-pixel pen through the same points
// in the same clip: where two segments meet the pixels may differ, never by more than one, and
// the line stays whole, breaks at a NaN point and stays inside its clip.

#include "plot/PixelLines.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

// Draws the same points into two blank images, through plot::DrawPixelLines in Ours and through
// QPainter in Qts, and compares the results as sets of pixel coordinates. Drawn builds those sets
// by looking for this exact colour. The parameterized test asks that the sets lie within one pixel
// of each other, share most pixels and fall into equally many pieces. A separate test covers a
// clip reaching past the image and an empty one.
constexpr QRgb kColour = 0xff2090e0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Pixels = std::set<std::pair<int, int>>; // (x, y)

QImage Blank() {
    // The colour is opaque, so the premultiplied format stores it unchanged and Drawn can compare
    // for equality.
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

Pixels Drawn(const QImage& image) {
    Pixels drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kColour)
                drawn.insert({x, y});
        }
    }
    return drawn;
}

Pixels Ours(const std::vector<QPointF>& points, const QRect& clip) {
    QImage image = Blank();
    // NaN points are passed on as they are; breaking the line there is left to DrawPixelLines,
    // while Qts splits the runs itself.
    plot::DrawPixelLines(image, clip, points.data(), static_cast<qsizetype>(points.size()),
                         kColour);
    return Drawn(image);
}

// QPainter through the runs between NaN points, as the plot drew its lines before.
Pixels Qts(const std::vector<QPointF>& points, const QRect& clip) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setClipRect(clip);
    // Width 0 makes a cosmetic pen, one pixel wide under any transform; antialiasing is off by
    // default, so no blended colours arise.
    painter.setPen(QPen(QColor::fromRgb(kColour), 0));
    std::size_t start = 0;
    // Goes one past the last point, so that the end closes the final run as a NaN would. With a
    // NaN at index 2 of 5 points, the runs are 0 to 1 and 3 to 4.
    for (std::size_t i = 0; i <= points.size(); ++i) {
        if (i < points.size() && !std::isnan(points[i].y()))
            continue;
        // A run of a single point has no segment to draw.
        if (i - start > 1)
            painter.drawPolyline(points.data() + start, static_cast<int>(i - start));
        start = i + 1;
    }
    painter.end();
    return Drawn(image);
}

// Looks at the pixel itself and its eight neighbours, so a diagonal step counts as near.
bool Near(const std::pair<int, int>& p, const Pixels& others) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (others.count({p.first + dx, p.second + dy}))
                return true;
        }
    }
    return false;
}

// How many pieces the pixels make, touching at edges or corners.
int Pieces(Pixels left) {
    int pieces = 0;
    while (!left.empty()) {
        ++pieces;
        // Flood fill from whichever pixel comes first; whatever it cannot reach begins another
        // piece. The set is a copy, so erasing from it leaves the caller's alone.
        std::vector<std::pair<int, int>> next{*left.begin()};
        left.erase(left.begin());
        while (!next.empty()) {
            const auto [x, y] = next.back();
            next.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto found = left.find({x + dx, y + dy});
                    if (found != left.end()) {
                        // Copied before the erase, which invalidates the iterator. Erasing on
                        // discovery also keeps a pixel from being queued twice.
                        next.push_back(*found);
                        left.erase(found);
                    }
                }
            }
        }
    }
    return pieces;
}

std::vector<QPointF> Sawtooth() {
    // A series as the plot holds it: a point every 0.89 pixels, falling slowly, rising at once.
    std::vector<QPointF> points;
    // y goes from 100.3 to 100.3 − 22 × 3.7 = 18.9 and jumps back every 23 points; x ends near
    // 109.3, so the whole series fits the image.
    for (int i = 0; i < 120; ++i)
        points.emplace_back(3.4 + i * 0.89, 100.3 - (i % 23) * 3.7);
    return points;
}

struct Case {
    const char* name;
    std::vector<QPointF> points;
    QRect clip;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PixelLines : public ::testing::TestWithParam<Case> {};

TEST_P(PixelLines, DrawTheLineQPainterDrawsWithinItsClip) {
    const Case& c = GetParam();
    const Pixels ours = Ours(c.points, c.clip);
    const Pixels qts = Qts(c.points, c.clip);
    // With an empty reference the share and missing-pixel checks below would pass without
    // comparing anything.
    ASSERT_FALSE(qts.empty());
    std::size_t same = 0;
    for (const auto& p : ours) {
        EXPECT_TRUE(c.clip.contains(p.first, p.second)) << p.first << "," << p.second;
        EXPECT_TRUE(Near(p, qts)) << "a pixel QPainter has nothing near: " << p.first << ","
                                  << p.second;
        same += qts.count(p);
    }
    // The reverse direction finds gaps: a line drawn half way would pass the loop above.
    for (const auto& p : qts)
        EXPECT_TRUE(Near(p, ours)) << "missing near " << p.first << "," << p.second;
    // Multiplies before the integer division: 95 reference pixels require 855 / 10 = 85 shared
    // ones.
    EXPECT_GE(same, qts.size() * 9 / 10) << "most pixels are QPainter's own";
    EXPECT_EQ(Pieces(ours), Pieces(qts)) << "whole where QPainter's is, broken where it breaks";
}

const QRect kAll(0, 0, 120, 120);

// Two cases test cutting of huge coordinates. The line from x = −1e6 to 1e6 climbs just 10 in y,
// so it crosses the clip at about y = 55.5. The point at y = 1e9 leaves near-vertical strokes at x
// = 10.5 and 50.5, the second joined to the last segment.
INSTANTIATE_TEST_SUITE_P(
    Lines, PixelLines,
    ::testing::Values(
        Case{"ShallowRising", {{10.3, 80.2}, {100.7, 30.6}}, kAll},
        Case{"ShallowFalling", {{4.6, 20.5}, {115.2, 60.4}}, kAll},
        Case{"SteepDown", {{20.2, 5.5}, {30.8, 110.1}}, kAll},
        Case{"SteepUp", {{50.5, 100.5}, {61.4, 2.2}}, kAll},
        Case{"Level", {{5, 50}, {110, 50}}, kAll}, Case{"Upright", {{60, 5}, {60, 110}}, kAll},
        Case{"Diagonal", {{10, 10}, {100, 100}}, kAll}, Case{"Sawtooth", Sawtooth(), kAll},
        Case{"SawtoothInAPlotArea", Sawtooth(), QRect(20, 30, 70, 50)},
        Case{"BrokenAtANaN",
             {{5.5, 40.2}, {30.1, 45.7}, {50.3, kNaN}, {70.6, 60.1}, {110.2, 58.3}},
             kAll},
        Case{"FarOutsideCutToTheClip", {{-1e6, 50.5}, {1e6, 60.5}}, QRect(20, 20, 60, 60)},
        Case{"AFigureOffItsScale",
             {{10.5, 60.5}, {30.5, 1e9}, {50.5, 60.5}, {90.5, 70.5}},
             QRect(0, 10, 120, 100)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PixelLinesClip, NothingOutsideTheImageOrAnEmptyClip) {
    QImage image = Blank();
    const std::vector<QPointF> points = Sawtooth();
    // The clip meets the image just in columns and rows 100 to 119, where the series has one
    // point, i = 115 at (105.75, 100.3).
    plot::DrawPixelLines(image, QRect(100, 100, 200, 200), points.data(),
                         static_cast<qsizetype>(points.size()), kColour);
    for (const auto& [x, y] : Drawn(image)) {
        EXPECT_GE(x, 100);
        EXPECT_GE(y, 100);
    }
    QImage untouched = Blank();
    plot::DrawPixelLines(untouched, QRect(), points.data(), static_cast<qsizetype>(points.size()),
                         kColour);
    // Compares whole images, so a change to any colour is noticed, not just pixels of kColour.
    EXPECT_EQ(untouched, Blank());
}

} // namespace
