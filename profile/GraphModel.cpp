#include "profile/GraphModel.h"

#include "protocol/TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace profile {

namespace {

constexpr int kTickFontPixels = 12;
constexpr int kNameFontPixels = 14;
constexpr int kOuterMargin = 10;

const Colour kBlack{0, 0, 0, 1};
const Colour kWhite{1, 1, 1, 1};
const Colour kBackground{0.75, 0.55, 0.85, 0.5};
const Colour kTitleColour{0.3, 0.7, 0.9, 1};

// Bytes equal characters here because the texts are in Windows-1251, one byte each. The width
// estimates below rely on that; UTF-8 Cyrillic would count double.
int Length(const std::string& text) {
    return static_cast<int>(text.size());
}

int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

// Eight points for four edges, since Segments takes independent pairs and each corner ends one
// edge and starts the next.
std::vector<Point> Rectangle(double left, double bottom, double right, double top) {
    return {{left, bottom}, {right, bottom}, {right, bottom}, {right, top},
            {right, top},   {left, top},     {left, top},     {left, bottom}};
}

Primitive Lines(Element element, std::vector<Point> points, double depth) {
    return {element, PrimitiveKind::Segments, kBlack, depth, 1, std::move(points), {}, 0};
}

Primitive Text(Element element, const Colour& colour, Point at, double depth, std::string text,
               int pixels) {
    return {element, PrimitiveKind::Text, colour, depth, 1, {at}, std::move(text), pixels};
}

Primitive Fill(Element element, const Colour& colour, Point a, Point b, double depth) {
    return {element, PrimitiveKind::FilledRect, colour, depth, 1, {a, b}, {}, 0};
}

} // namespace

ParametrsGraf2D ProfileGraphParameters(int width, int height, bool upper) {
    ParametrsGraf2D p;
    p.BoxLeft = kOuterMargin;
    // Each graph gets half the height less a margin at both ends. At height 588 the box is 274
    // high: the lower one spans 10 to 284, the upper one 304 to 578.
    p.BoxBottom = upper ? height / 2 + kOuterMargin : kOuterMargin;
    p.BoxWidth = width - 2 * kOuterMargin;
    p.BoxHeight = height / 2 - 2 * kOuterMargin;
    p.Title = orv::ToCp1251(QStringLiteral("Профиль трассы"));
    p.XAxisName = orv::ToCp1251(QStringLiteral("Расстояние, км"));
    p.YAxisName = orv::ToCp1251(QStringLiteral("Высота, м"));
    return p;
}

GraphGeometry Geometry(const ParametrsGraf2D& p) {
    GraphGeometry g;
    g.L = p.BoxLeft;
    g.R = g.L + p.BoxWidth;
    g.B = p.BoxBottom;
    g.T = g.B + p.BoxHeight;
    // With BoxLeft 10, BoxWidth 1043 and side margins of 60, the box runs from 10 to 1053 and the
    // plot area from 70 to 993.
    g.PL = g.L + p.MarginLeft;
    g.PR = g.R - p.MarginRight;
    g.PB = g.B + p.MarginBottom;
    g.PT = g.T - p.MarginTop;
    return g;
}

Colour UnpackColour(int packed) {
    // For 0xFF0000 shifts 0 and 8 give 0 and shift 16 gives 255 / 255.0 = 1, which is blue. Bits
    // above the third byte are ignored and alpha is fixed at 1.
    const auto channel = [packed](int shift) { return ((packed >> shift) & 0xFF) / 255.0; };
    return {channel(0), channel(8), channel(16), 1};
}

std::string TickLabel(double value) {
    return orv::FormatReal(orv::RoundToDecimals(value, 3));
}

std::vector<Primitive> GraphPrimitives(std::span<const double> x, std::span<const double> y,
                                       const ParametrsGraf2D& p) {
    const GraphGeometry g = Geometry(p);
    const double z = p.Depth;
    const double plotWidth = g.PR - g.PL;
    const double plotHeight = g.PT - g.PB;
    std::vector<Primitive> out;

    if (p.ShowFrame == 1) {
        // Depths are spread around z: the background at z - 5, the curve at z, lines at z + 1, and
        // the axis names at z + 3 above their white boxes at z + 2.
        out.push_back(Fill(Element::Background, kBackground, {double(g.L), double(g.B)},
                           {double(g.R), double(g.T)}, z - 5));
        out.push_back(Lines(Element::Frame, Rectangle(g.L, g.B, g.R, g.T), z + 1));
        out.push_back(Lines(Element::PlotBox, Rectangle(g.PL, g.PB, g.PR, g.PT), z + 1));
        std::vector<Point> grid;
        // Starts at 1 because a line at 0 would repeat the plot box's own edge. With PL 70, a plot
        // width of 923 and 10 divisions, the first line stands at 162.3.
        for (int i = 1; i <= p.XDivisions; ++i) {
            const double gx = g.PL + plotWidth * i / p.XDivisions;
            grid.push_back({gx, double(g.PB)});
            grid.push_back({gx, double(g.PT)});
        }
        for (int j = 1; j <= p.YDivisions; ++j) {
            const double gy = g.PB + plotHeight * j / p.YDivisions;
            grid.push_back({double(g.PL), gy});
            grid.push_back({double(g.PR), gy});
        }
        out.push_back(Lines(Element::Grid, std::move(grid), z + 1));
        // The title is centred by estimate, at 8 pixels a character: 14 characters start 4 * 14 =
        // 56 pixels left of the middle.
        if (p.ShowTitle == 1)
            out.push_back(Text(Element::Title, kTitleColour,
                               {g.PL + plotWidth * 0.5 - 4.0 * Length(p.Title), g.T - 16.0}, z + 2,
                               p.Title, kNameFontPixels));
    }

    // Any side other than 2 is taken as the left one.
    const bool rightSide = p.YLabelSide == 2;
    if (p.ShowLabels == 1) {
        // Both ends are included, so 10 divisions give 11 labels; for the range 0 to 255 the
        // values are 0, 25.5, 51 and so on up to 255.
        for (int j = 0; j <= p.YDivisions; ++j) {
            const double at = g.PB + plotHeight * j / p.YDivisions;
            const std::string label = TickLabel(p.YMin + (p.YMax - p.YMin) * j / p.YDivisions);
            const Point position = rightSide ? Point{g.PR + 10.0, at} : Point{g.PL - 40.0, at - 6};
            out.push_back(
                Text(Element::YTickLabel, kBlack, position, z + 2, label, kTickFontPixels));
        }
        if (!rightSide) {
            for (int i = 0; i <= p.XDivisions; ++i) {
                const double xi = g.PL + plotWidth * i / p.XDivisions;
                const std::string label = TickLabel(p.XMin + (p.XMax - p.XMin) * i / p.XDivisions);
                const int n = Length(label);
                const bool last = i >= p.XDivisions;
                // The first label starts at its tick, the last ends there and the others are
                // centred, at about 6 pixels a character. That keeps the outer labels within the
                // plot's width: a 4-character label in the middle moves 12 pixels left, a
                // 3-character one at the end 18.
                const double left = i == 0 ? xi : last ? xi - 6.0 * n : xi - 3.0 * n;
                out.push_back(Text(Element::XTickLabel, kBlack, {left, g.PB - 15.0},
                                   i == 0 ? 0 : z + 2, label, kTickFontPixels));
            }
        }

        {
            // The name is set against the right edge at 9 pixels a character. With PR 993 and 14
            // characters the text starts at 867 and its box covers 855 to 988.
            const int a = Trunc(g.PR - 9.0 * Length(p.XAxisName));
            const int b = Trunc(g.PR - 5.0);
            const int c = Trunc(g.PB + 10.0);
            const int d = c + 18;
            out.push_back(Fill(Element::XNameBox, kWhite, {a - 12.0, c - 5.0},
                               {double(b), double(d)}, z + 2));
            out.push_back(Text(Element::XName, kBlack, {double(a), double(c)}, z + 3, p.XAxisName,
                               kNameFontPixels));
        }
        {
            const int n = Length(p.YAxisName);
            // The name goes in the top corner on the side of the y labels. On the left, with PL 70
            // and 9 characters, the text starts at 80 and the box covers 75 to 156.
            const int a = rightSide ? Trunc(g.PR - 9.0 * n - 5) : Trunc(g.PL + 10.0);
            const int b = rightSide ? Trunc(g.PR - 10.0) : Trunc(g.PL + 9.0 * n + 5);
            const int c = Trunc(g.PT - 20.0);
            const int d = Trunc(g.PT - 5.0);
            out.push_back(
                Fill(Element::YNameBox, kWhite, {a - 5.0, c - 5.0}, {double(b), double(d)}, z + 2));
            out.push_back(Text(Element::YName, kBlack, {double(a), double(c)}, z + 3, p.YAxisName,
                               kNameFontPixels));
        }
    }

    // A negative PointCount is raised to 0 before the cast; as size_t it would become huge and no
    // longer limit anything.
    const size_t count =
        std::min({x.size(), y.size(), static_cast<size_t>(std::max(p.PointCount, 0))});
    // A strip needs two points, and equal axis ends would divide by zero in the mapping below.
    if (p.ShowCurve == 1 && count >= 2 && p.XMax != p.XMin && p.YMax != p.YMin) {
        Primitive curve{Element::Curve,
                        PrimitiveKind::Strip,
                        UnpackColour(p.LineColor),
                        z,
                        double(p.LineWidth),
                        {},
                        {},
                        0};
        curve.points.reserve(count);
        // The ends are sorted because std::clamp requires low <= high, while an axis may run
        // backwards. NaN needs its own test, since clamp would let it through.
        const double xLow = std::min(p.XMin, p.XMax), xHigh = std::max(p.XMin, p.XMax);
        const double yLow = std::min(p.YMin, p.YMax), yHigh = std::max(p.YMin, p.YMax);
        for (size_t k = 0; k < count; ++k) {
            // A value that is not a number is drawn at the low end of its axis.
            const double xk = std::isnan(x[k]) ? xLow : std::clamp(x[k], xLow, xHigh);
            const double yk = std::isnan(y[k]) ? yLow : std::clamp(y[k], yLow, yHigh);
            // Uses the unsorted XMin and YMin, so a backwards axis comes out mirrored but stays
            // inside the plot. For the range 0 to 512, PL 70 and width 923, x = 256 lands at
            // 531.5.
            curve.points.push_back({g.PL + (xk - p.XMin) * plotWidth / (p.XMax - p.XMin),
                                    g.PB + (yk - p.YMin) * plotHeight / (p.YMax - p.YMin)});
        }
        out.push_back(std::move(curve));
    }
    return out;
}

// Overwrites all 512 entries, so nothing of an earlier, longer series stays behind: after 300
// values, indices 300 to 511 hold 0.
void ProfileSeries::Set(std::span<const double> first, std::span<const double> second) {
    for (int k = 0; k < kProfilePoints; ++k) {
        const auto at = static_cast<size_t>(k);
        firstX[at] = secondX[at] = k;
        firstY[at] = at < first.size() ? first[at] : 0;
        secondY[at] = at < second.size() ? second[at] : 0;
    }
}

} // namespace profile
