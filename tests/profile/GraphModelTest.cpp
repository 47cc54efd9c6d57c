// The profile graph as data: boxes for a client size, the primitives in drawing order with
// their depths and colours, tick labels, axis-name boxes, the curve with its limits.

#include "profile/GraphModel.h"
#include "profile/GlFonts.h"

#include "common/DecimalSeparator.h"

#include "protocol/TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace profile {

// GoogleTest finds this printer by argument-dependent lookup, so it stays in the namespace profile
// and outside the unnamed one below. With it a failed comparison of points, alone or in a vector,
// shows coordinates instead of raw bytes.
void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// GoogleTest builds a new fixture object for each test, so the separator is set before the test
// body runs and no test sees data changed by another one.
class GraphModel : public ::testing::Test {
protected:
    // Tick labels are written with the user's separator: a comma here.
    test::ScopedDecimalSeparator comma{','};

    // The primitives of one element; the test fails when there is not exactly one.
    static const Primitive& Only(const std::vector<Primitive>& all, Element element) {
        // The reference handed back points into the caller's vector, which has to outlive it. A
        // temporary vector will do only when the result is used within the same full expression.
        const Primitive* found = nullptr;
        int count = 0;
        for (const Primitive& p : all) {
            if (p.element == element) {
                found = &p;
                ++count;
            }
        }
        EXPECT_EQ(count, 1);
        return *found;
    }
    // Collects pointers into the given vector, in drawing order, so index 0 of the tick labels is
    // the lowest or leftmost tick. The vector must stay alive and unchanged while they are used;
    // an element that was not drawn gives an empty list.
    static std::vector<const Primitive*> All(const std::vector<Primitive>& all, Element element) {
        std::vector<const Primitive*> out;
        for (const Primitive& p : all)
            if (p.element == element)
                out.push_back(&p);
        return out;
    }

    // Serves as both x and y wherever the curve's shape does not matter. All its points then fall
    // on the plot area's bottom left corner, yet the curve is still one primitive.
    std::vector<double> zeros = std::vector<double>(kProfilePoints, 0.0);
};

// One client size and one of its two graphs. The eight numbers of the expected boxes are given in
// the order noted above the table.
struct GeometryCase {
    const char* name;
    int width, height;
    bool upper;
    GraphGeometry expected;
};

class GraphGeometryTable : public ::testing::TestWithParam<GeometryCase> {};

// The height is halved in whole pixels and each box keeps 10 px from its half's borders: 588 gives
// 10..284 and 304..578. With 501 the half is 250, so the upper box ends at 490 and the spare row
// stays at the top. The plot area lies 60 px inside the box at the left and right, 20 above its
// bottom and 25 below its top.
TEST_P(GraphGeometryTable, BoxesSplitTheHeightInTwoHalves) {
    const GeometryCase& c = GetParam();
    EXPECT_EQ(Geometry(ProfileGraphParameters(c.width, c.height, c.upper)), c.expected);
}

// L R B T, PL PR PB PT
const GeometryCase kGeometryCases[] = {
    {"DefaultLower", 1063, 588, false, {10, 1053, 10, 284, 70, 993, 30, 259}},
    {"DefaultUpper", 1063, 588, true, {10, 1053, 304, 578, 70, 993, 324, 553}},
    {"OddHeightLower", 800, 501, false, {10, 790, 10, 240, 70, 730, 30, 215}},
    {"OddHeightUpper", 800, 501, true, {10, 790, 260, 490, 70, 730, 280, 465}},
};

// The row's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores; the names must also differ from each other.
INSTANTIATE_TEST_SUITE_P(Sizes, GraphGeometryTable, ::testing::ValuesIn(kGeometryCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GraphModel, ElementsInDrawingOrderWithTheirLayers) {
    const ParametrsGraf2D p = ProfileGraphParameters(1063, 588, false);
    const std::vector<Primitive> all = GraphPrimitives(zeros, zeros, p);
    // Runs of the same element are folded into one entry, since each axis has eleven tick labels.
    // An element that turned up again later in the drawing would be listed twice and fail the
    // comparison.
    std::vector<Element> order;
    for (const Primitive& primitive : all)
        if (order.empty() || order.back() != primitive.element)
            order.push_back(primitive.element);
    EXPECT_EQ(order, (std::vector<Element>{Element::Background, Element::Frame, Element::PlotBox,
                                           Element::Grid, Element::Title, Element::YTickLabel,
                                           Element::XTickLabel, Element::XNameBox, Element::XName,
                                           Element::YNameBox, Element::YName, Element::Curve}));

    // Back to front: background, curve, frame and grid, texts and name boxes, axis names.
    struct Layer {
        // Tick labels have no row here: there are eleven per axis, which Only would reject, and
        // the first x label has a depth of its own, checked in the next test.
        Element element;
        double depth;
        Colour colour;
    };
    const Colour black{0, 0, 0, 1};
    const Colour white{1, 1, 1, 1};
    const Layer layers[] = {
        {Element::Background, -5, {0.75, 0.55, 0.85, 0.5}},
        {Element::Curve, 0, {0, 0, 1, 1}},
        {Element::Frame, 1, black},
        {Element::PlotBox, 1, black},
        {Element::Grid, 1, black},
        {Element::Title, 2, {0.3, 0.7, 0.9, 1}},
        {Element::XNameBox, 2, white},
        {Element::YNameBox, 2, white},
        {Element::XName, 3, black},
        {Element::YName, 3, black},
    };
    for (const Layer& layer : layers) {
        const Primitive& primitive = Only(all, layer.element);
        EXPECT_EQ(primitive.depth, layer.depth) << int(layer.element);
        EXPECT_EQ(primitive.colour, layer.colour) << int(layer.element);
    }
    EXPECT_EQ(Only(all, Element::Curve).lineWidth, 3);
    EXPECT_EQ(Only(all, Element::Grid).lineWidth, 1);
    EXPECT_EQ(Only(all, Element::Title).fontPixels, 14);
    EXPECT_EQ(Only(all, Element::XName).fontPixels, 14);
    EXPECT_EQ(Only(all, Element::YName).fontPixels, 14);
}

TEST_F(GraphModel, FrameGridAndTexts) {
    const ParametrsGraf2D p = ProfileGraphParameters(1063, 588, false);
    const std::vector<Primitive> all = GraphPrimitives(zeros, zeros, p);

    EXPECT_EQ(Only(all, Element::Background).points, (std::vector<Point>{{10, 10}, {1053, 284}}));
    const std::vector<Point>& frame = Only(all, Element::Frame).points;
    // Fatal on a mismatch, because the lines below index into the vector. Points come in pairs,
    // two for each segment, so index 3 is the end of the second segment and lies in the corner
    // opposite the first point.
    ASSERT_EQ(frame.size(), 8u) << "four segments";
    EXPECT_EQ(frame.front(), (Point{10, 10}));
    EXPECT_EQ(frame[3], (Point{1053, 284}));
    const std::vector<Point>& grid = Only(all, Element::Grid).points;
    // Two points a line: 0 to 19 are the vertical lines, 20 to 39 the horizontal ones. The first
    // of each kind is one tenth in, as the plot area's left and bottom edges get no grid line.
    ASSERT_EQ(grid.size(), 40u) << "10 vertical and 10 horizontal lines";
    EXPECT_EQ(grid[0], (Point{70 + 923 * 0.1, 30}));
    EXPECT_EQ(grid[19], (Point{993, 259})) << "the last vertical line is the plot box's edge";
    EXPECT_EQ(grid[20].x, 70);
    // The first horizontal line is at 30 + 229 * 0.1. The tolerant comparison allows for the last
    // bits of that sum.
    EXPECT_DOUBLE_EQ(grid[20].y, 52.9);

    const Primitive& title = Only(all, Element::Title);
    EXPECT_EQ(orv::FromCp1251(title.text), "Профиль трассы");
    // The plot area's middle is 70 + 923 / 2 = 531.5; the 14-character title starts 56 px to the
    // left of it, at 475.5, and 16 px below the box's top.
    EXPECT_EQ(title.points[0], (Point{70 + 461.5 - 4 * 14, 284 - 16}));

    QStringList yLabels;
    // Ten steps of 25.5 cover the axis 0..255. A whole value is written without a fraction, so the
    // third label is 51 and not 51,0.
    for (const Primitive* label : All(all, Element::YTickLabel))
        yLabels << orv::FromCp1251(label->text);
    EXPECT_EQ(yLabels, (QStringList{"0", "25,5", "51", "76,5", "102", "127,5", "153", "178,5",
                                    "204", "229,5", "255"}));
    const auto y = All(all, Element::YTickLabel);
    // Labels at the left stand 6 px below their ticks: 30 - 6 = 24 and 259 - 6 = 253.
    EXPECT_EQ(y[0]->points[0], (Point{30, 24}));
    EXPECT_EQ(y[10]->points[0], (Point{30, 253}));
    EXPECT_EQ(y[0]->fontPixels, 12);

    const auto x = All(all, Element::XTickLabel);
    QStringList xLabels;
    for (const Primitive* label : x)
        xLabels << orv::FromCp1251(label->text);
    EXPECT_EQ(xLabels, (QStringList{"0", "51,2", "102,4", "153,6", "204,8", "256", "307,2", "358,4",
                                    "409,6", "460,8", "512"}));
    // First at its tick, middle ones centred by 3 px a character, the last ending at it.
    EXPECT_EQ(x[0]->points[0], (Point{70, 15}));
    // Only the depth tells this label apart in kind: the first one lies at the curve's depth,
    // while the middle one checked below has the depth of the other texts.
    EXPECT_EQ(x[0]->depth, 0);
    // The label is 256, three characters, so it begins 3 * 3 = 9 px before the tick at 531.5. The
    // last label, 512, begins 3 * 6 = 18 px before the right edge.
    EXPECT_EQ(x[5]->points[0], (Point{70 + 461.5 - 9, 15}));
    EXPECT_EQ(x[5]->depth, 2);
    EXPECT_EQ(x[10]->points[0], (Point{993 - 18, 15}));

    const Primitive& xName = Only(all, Element::XName);
    EXPECT_EQ(orv::FromCp1251(xName.text), "Расстояние, км");
    // The name is taken as 9 px a character: 14 * 9 = 126, which makes it end at the plot area's
    // right edge. The nine characters of the other axis name give the 81 used below.
    EXPECT_EQ(xName.points[0], (Point{993 - 126, 40}));
    EXPECT_EQ(Only(all, Element::XNameBox).points,
              (std::vector<Point>{{993 - 126 - 12, 35}, {988, 58}}));
    const Primitive& yName = Only(all, Element::YName);
    EXPECT_EQ(orv::FromCp1251(yName.text), "Высота, м");
    EXPECT_EQ(yName.points[0], (Point{80, 239}));
    EXPECT_EQ(Only(all, Element::YNameBox).points,
              (std::vector<Point>{{75, 234}, {70 + 81 + 5, 254}}));
}

TEST_F(GraphModel, LabelsOnTheRightSide) {
    ParametrsGraf2D p = ProfileGraphParameters(1063, 588, false);
    // This setting moves more than the y labels: the x tick labels vanish, the y labels stand 10
    // px right of the plot area and level with their ticks, without the 6 px shift, and the y name
    // with its box goes to the right edge.
    p.YLabelSide = 2;
    const std::vector<Primitive> all = GraphPrimitives(zeros, zeros, p);
    EXPECT_TRUE(All(all, Element::XTickLabel).empty());
    const auto y = All(all, Element::YTickLabel);
    ASSERT_EQ(y.size(), 11u);
    EXPECT_EQ(y[0]->points[0], (Point{1003, 30}));
    EXPECT_EQ(y[10]->points[0], (Point{1003, 259}));
    EXPECT_EQ(Only(all, Element::YName).points[0], (Point{993 - 81 - 5, 239}));
    EXPECT_EQ(Only(all, Element::YNameBox).points,
              (std::vector<Point>{{993 - 81 - 10, 234}, {983, 254}}));
}

// Each switch is cleared alone, starting from the full set. Clearing the frame switch takes the
// title along, though the title has a switch of its own.
TEST_F(GraphModel, SwitchesLeaveOutTheirElements) {
    const ParametrsGraf2D base = ProfileGraphParameters(1063, 588, false);
    struct Case {
        const char* name;
        // A pointer to member lets the table name the field to clear, so one loop serves all the
        // switches.
        int ParametrsGraf2D::*flag;
        std::vector<Element> gone;
    };
    const Case cases[] = {
        {"frame",
         &ParametrsGraf2D::ShowFrame,
         {Element::Background, Element::Frame, Element::PlotBox, Element::Grid, Element::Title}},
        {"title", &ParametrsGraf2D::ShowTitle, {Element::Title}},
        {"labels",
         &ParametrsGraf2D::ShowLabels,
         {Element::YTickLabel, Element::XTickLabel, Element::XNameBox, Element::XName,
          Element::YNameBox, Element::YName}},
        {"curve", &ParametrsGraf2D::ShowCurve, {Element::Curve}},
    };
    const size_t complete = GraphPrimitives(zeros, zeros, base).size();
    for (const Case& c : cases) {
        ParametrsGraf2D p = base;
        p.*c.flag = 0;
        const std::vector<Primitive> all = GraphPrimitives(zeros, zeros, p);
        // Counts what the complete drawing holds of the missing elements. What is left plus this
        // count must equal the complete number, so a switch that removed anything beyond its list
        // would fail.
        size_t goneCount = 0;
        for (const Element element : c.gone) {
            EXPECT_TRUE(All(all, element).empty()) << c.name << " " << int(element);
            goneCount += All(GraphPrimitives(zeros, zeros, base), element).size();
        }
        EXPECT_EQ(all.size() + goneCount, complete) << c.name << ": nothing else is left out";
    }
}

TEST_F(GraphModel, CurveRunsThroughEveryPointWithinTheAxes) {
    const ParametrsGraf2D p = ProfileGraphParameters(1063, 588, false);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // x, y → vertex (plot area 70..993 × 30..259)
    struct Case {
        // Values map linearly, as 256 of 512 gives 70 + 923 / 2 = 531.5. Those outside the axis
        // are clamped to the nearer edge, so y = 300 is drawn at 259, and NaN ends up at the lower
        // limit of its axis.
        double x, y;
        Point vertex;
    };
    const Case cases[] = {
        {0, 0, {70, 30}},           {512, 255, {993, 259}}, {256, 127.5, {531.5, 144.5}},
        {-5, 300, {70, 259}},       {600, -1, {993, 30}},   {nan, nan, {70, 30}},
        {1e300, -1e300, {993, 30}},
    };
    std::vector<double> x(kProfilePoints, 0.0), y(kProfilePoints, 0.0);
    for (size_t k = 0; k < std::size(cases); ++k) {
        x[k] = cases[k].x;
        y[k] = cases[k].y;
    }
    // The last sample has x = 511 on an axis that ends at 512, so its vertex stays about 1.8 px
    // short of the right edge.
    x.back() = 511;
    y.back() = 10;
    const std::vector<Primitive> primitives = GraphPrimitives(x, y, p);
    const std::vector<Point>& curve = Only(primitives, Element::Curve).points;
    ASSERT_EQ(curve.size(), 512u) << "one connected line through all points, the last included";
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(curve[k], cases[k].vertex) << "point " << k;
    EXPECT_DOUBLE_EQ(curve.back().x, 70 + 511 * 923.0 / 512);
    EXPECT_EQ(Only(GraphPrimitives(x, y, p), Element::Curve).kind, PrimitiveKind::Strip);

    // Shorter arrays bound the curve; an empty axis range leaves it out rather than divide by 0.
    EXPECT_EQ(Only(GraphPrimitives(std::span(x).first(3), y, p), Element::Curve).points.size(), 3u);
    ParametrsGraf2D flat = p;
    flat.YMax = flat.YMin;
    // The primitive itself is absent, not merely left without points.
    EXPECT_TRUE(All(GraphPrimitives(x, y, flat), Element::Curve).empty());
}

TEST_F(GraphModel, PackedLineColour) {
    struct Case {
        int packed;
        Colour colour;
    };
    // Red is in the lowest byte and blue in the third one, so 0xFF0000 is blue. Each byte is
    // divided by 255, 0x33 giving 0.2, and alpha is always 1 in these cases.
    const Case cases[] = {
        {0xFF0000, {0, 0, 1, 1}},
        {0x0000FF, {1, 0, 0, 1}},
        {0x00FF00, {0, 1, 0, 1}},
        {0x330000, {0, 0, 0x33 / 255.0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnpackColour(c.packed), c.colour) << std::hex << c.packed;
}

TEST_F(GraphModel, SeriesTakeTheSampleIndexAsX) {
    ProfileSeries series;
    EXPECT_EQ(series.firstX[511], 0) << "all zero before any read";
    // One input is longer than the 512 stored points and the other far shorter: the surplus is
    // dropped and the missing values read as 0. The x values are filled to the end either way, as
    // secondX[300] shows.
    std::vector<double> first(600, 7.0);
    const std::vector<double> second = {1, 2, 3};
    series.Set(first, second);
    EXPECT_EQ(series.firstX[0], 0);
    EXPECT_EQ(series.firstX[511], 511);
    EXPECT_EQ(series.secondX[300], 300);
    EXPECT_EQ(series.firstY[511], 7);
    EXPECT_EQ(series.secondY[2], 3);
    EXPECT_EQ(series.secondY[3], 0);
}

TEST(GraphFonts, GlyphsAreOneBitBitmapsOnTheBaseline) {
    const QFont font = GraphFont(14);
    const GlyphBitmap letter = RasteriseGlyph(font, 0xCF); // "П" in Windows-1251
    ASSERT_GT(letter.width, 0);
    // Each row is padded to whole bytes, so a glyph 10 px wide takes 2 bytes a row.
    EXPECT_EQ(letter.bits.size(), size_t((letter.width + 7) / 8 * letter.height));
    // The number of set bits depends on the font found on the machine, hence a lower bound rather
    // than an exact count.
    int set = 0;
    for (const unsigned char byte : letter.bits)
        set += __builtin_popcount(byte);
    EXPECT_GT(set, 10);
    EXPECT_GT(letter.advance, 4);
    EXPECT_LE(letter.yOrigin, letter.height);
    EXPECT_GE(letter.height, 10);
    EXPECT_LE(letter.height, 24);

    // A space must still move the pen, though it has no dark pixel. An empty bitmap passes the
    // loop too.
    const GlyphBitmap space = RasteriseGlyph(font, ' ');
    EXPECT_GT(space.advance, 0);
    for (const unsigned char byte : space.bits)
        EXPECT_EQ(byte, 0);
}

} // namespace
} // namespace profile
