#include "plot/PixelLines.h"

#include <algorithm>
#include <cmath>

namespace plot {

namespace {

// Rounded down, for the coordinates of points on or near the image (std::floor is a library call
// on the processors the build aims at); a point far off it is held within what fits.
qint64 Floor(double v) {
    v = std::clamp(v, -1e17, 1e17);
    const auto i = static_cast<qint64>(v);
    return i - (v < static_cast<double>(i) ? 1 : 0);
}

// Writes the pixels of segments into the image's 32-bit words, within the clip.
class Raster {
public:
    Raster(QImage& image, const QRect& clip, QRgb colour)
        : bits_(reinterpret_cast<quint32*>(image.bits())), wordsPerLine_(image.bytesPerLine() / 4),
          clip_(clip & image.rect()), colour_(0xff000000u | colour) {}

    bool Empty() const { return clip_.isEmpty(); }

    // The segment a-b; neither is NaN.
    void Segment(QPointF a, QPointF b) const {
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        if (std::abs(dx) >= std::abs(dy)) {
            if (a.x() > b.x())
                std::swap(a, b);
            Run(a.x(), a.y(), b.x(), dx == 0 ? 0 : dy / dx, clip_.left(), clip_.right(),
                clip_.top(), clip_.bottom(), [this](int major, int minor) { Put(major, minor); });
        } else {
            if (a.y() > b.y())
                std::swap(a, b);
            Run(a.y(), a.x(), b.y(), dx / dy, clip_.top(), clip_.bottom(), clip_.left(),
                clip_.right(), [this](int major, int minor) { Put(minor, major); });
        }
    }

private:
    // Steps along the major axis from `from` to `to` (from <= to), one pixel centre at a time,
    // the minor coordinate following `slope` from `at`; both ends included.
    template <typename Put>
    static void Run(double from, double at, double to, double slope, int low, int high,
                    int minorLow, int minorHigh, const Put& put) {
        // Points far outside (a figure off its scale) are cut to the clip before stepping.
        const qint64 first = std::max(Floor(from + 0.5), static_cast<qint64>(low));
        const qint64 last = std::min(Floor(to + 0.5), static_cast<qint64>(high));
        if (first > last)
            return;
        // The minor coordinate in 16.16 fixed point, stepped a pixel at a time; rising lines are
        // sampled half a pixel on, as the aliased stroker does.
        const double shift = slope > 0 ? 0.5 : 0.0;
        constexpr double kOne = 65536.0;
        qint64 minor = Floor((at + (static_cast<double>(first) + shift - from) * slope) * kOne);
        const qint64 step = Floor(slope * kOne + 0.5);
        const qint64 minorFirst = static_cast<qint64>(minorLow) << 16;
        const qint64 minorEnd = (static_cast<qint64>(minorHigh) + 1) << 16;
        for (auto major = static_cast<int>(first); major <= static_cast<int>(last); ++major) {
            if (minor >= minorFirst && minor < minorEnd)
                put(major, static_cast<int>(minor >> 16));
            minor += step;
        }
    }

    void Put(int x, int y) const { bits_[static_cast<qsizetype>(y) * wordsPerLine_ + x] = colour_; }

    quint32* bits_;
    qsizetype wordsPerLine_;
    QRect clip_;
    quint32 colour_;
};

bool IsPoint(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

bool TakesPixelLines(const QImage& image) {
    return image.format() == QImage::Format_ARGB32_Premultiplied ||
           image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

void DrawPixelLines(QImage& image, const QRect& clip, const QPointF* points, qsizetype count,
                    QRgb colour) {
    const Raster raster(image, clip, colour);
    if (raster.Empty())
        return;
    bool joined = false; // the point before is one to join
    for (qsizetype i = 0; i < count; ++i) {
        const bool point = IsPoint(points[i]);
        if (joined && point)
            raster.Segment(points[i - 1], points[i]);
        joined = point;
    }
}

} // namespace plot
