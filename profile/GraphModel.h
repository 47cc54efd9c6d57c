#pragma once
// One line graph of the profile window as plain data: the parameters that describe it, the
// boxes it occupies, and the list of primitives (in drawing order, each with its colour and
// depth) that the OpenGL layer emits. Nothing here calls OpenGL.

#include <array>
#include <span>
#include <string>
#include <vector>

namespace profile {

constexpr int kProfilePoints = 512;

// The parameters of one graph; field names and meanings as the drawing code uses them.
struct ParametrsGraf2D {
    double XMin = 0;
    double XMax = 512;
    double XDivisions = 10;
    double YMin = 0;
    double YMax = 255;
    double YDivisions = 10;
    int YLabelSide = 1; // 1: y labels left, x labels drawn; 2: y labels right, no x labels
    int BoxLeft = 10;
    int BoxBottom = 10;
    int BoxWidth = 0;
    int BoxHeight = 0;
    int MarginLeft = 60;
    int MarginRight = 60;
    int MarginTop = 25;
    int MarginBottom = 20;
    int Depth = 0;
    int PointCount = kProfilePoints;
    int LineWidth = 3;
    int LineColor = 0xFF0000; // lowest byte red, then green, then blue: pure blue
    int ShowCurve = 1;
    int ShowFrame = 1;
    int ShowLabels = 1;
    int ShowTitle = 1;
    std::string Title;     // Windows-1251
    std::string XAxisName; // Windows-1251
    std::string YAxisName; // Windows-1251
};

// The parameters of the profile window's lower (first series) or upper (second series) graph
// for a client area of width × height pixels.
ParametrsGraf2D ProfileGraphParameters(int width, int height, bool upper);

// Pixel coordinates, y upwards from the bottom of the client area.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Colour&) const = default;
};

// The graph box (L, B – R, T) and the plot area inside it (PL, PB – PR, PT).
struct GraphGeometry {
    int L = 0, R = 0, B = 0, T = 0;
    int PL = 0, PR = 0, PB = 0, PT = 0;
    bool operator==(const GraphGeometry&) const = default;
};
GraphGeometry Geometry(const ParametrsGraf2D& p);

enum class PrimitiveKind {
    FilledRect, // points: two opposite corners
    Segments,   // points: pairs, each an independent segment
    Strip,      // points: one connected line through all of them
    Text,       // points: the raster position; text drawn with the font of fontPixels
};

// What each primitive is, for tests and for reading the list.
enum class Element {
    Background,
    Frame,
    PlotBox,
    Grid,
    Title,
    YTickLabel,
    XTickLabel,
    XNameBox,
    XName,
    YNameBox,
    YName,
    Curve,
};

struct Primitive {
    Element element;
    PrimitiveKind kind;
    Colour colour;
    double depth = 0;
    double lineWidth = 1;
    std::vector<Point> points;
    std::string text; // Windows-1251
    int fontPixels = 0;
};

// Everything one graph draws, in drawing order. At most PointCount points of x and y are
// used (fewer when the arrays are shorter); values are limited to the axis ranges. The curve
// is one connected line through all points; it is left out when an axis range is empty.
std::vector<Primitive> GraphPrimitives(std::span<const double> x, std::span<const double> y,
                                       const ParametrsGraf2D& p);

// The curve colour of a packed LineColor, each byte scaled to 0..1.
Colour UnpackColour(int packed);

// A tick label as the graph writes it: rounded to 3 decimals, general format, the locale's
// decimal separator.
std::string TickLabel(double value);

// The four value arrays of the window, all zero until a series is set.
struct ProfileSeries {
    std::array<double, kProfilePoints> firstX{};
    std::array<double, kProfilePoints> firstY{};
    std::array<double, kProfilePoints> secondX{};
    std::array<double, kProfilePoints> secondY{};

    // first and second become the y values at indices 0, 1, ... (values beyond 512 are
    // ignored, missing ones are 0); both x arrays become 0 … 511.
    void Set(std::span<const double> first, std::span<const double> second);
};

} // namespace profile
