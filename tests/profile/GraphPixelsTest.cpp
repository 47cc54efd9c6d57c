// The profile window rendered by OpenGL: pixels of the background, the frames, the plot areas
// and the curve, for the default client size and after a resize, as shown and as a scenario's
// "grab" saves the hidden window. Needs a GLX display: ctest runs these under xvfb-run
// (ORVENNA_GL_TESTS=1); the offscreen platform skips them.

#include "profile/TForm6.h"

#include "common/TempDir.h"

#include "ui/RecordingDialogs.h"
#include "ui/ScenarioRunner.h"

#include "journal/ExchangeLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <vector>

namespace profile {
namespace {

bool GlRequired() {
    return qEnvironmentVariableIsSet("ORVENNA_GL_TESTS");
}

class GraphPixels : public ::testing::Test {
protected:
    void SetUp() override {
        const QString platform = QGuiApplication::platformName();
        if (!GlRequired() && (platform == "offscreen" || platform == "minimal"))
            GTEST_SKIP() << "no display for OpenGL; ctest runs these under xvfb-run";
        form = std::make_unique<TForm6>();
    }

    // The frame at the given client size; y counted upwards from the bottom as the drawing does.
    QImage Frame(int width, int height) {
        form->resize(width, height);
        QElapsedTimer waited;
        waited.start();
        QImage image = form->GrabFrame();
        while ((image.width() != width || image.height() != height) && waited.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            image = form->GrabFrame();
        }
        return image;
    }
    static QColor At(const QImage& image, int x, int y) {
        return image.pixelColor(x, image.height() - 1 - y);
    }
    static bool Near(const QColor& got, const QColor& want, int tolerance = 3) {
        return std::abs(got.red() - want.red()) <= tolerance &&
               std::abs(got.green() - want.green()) <= tolerance &&
               std::abs(got.blue() - want.blue()) <= tolerance;
    }
    static bool IsBlack(const QColor& c) { return c.red() + c.green() + c.blue() < 150; }
    static bool IsBlue(const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }
    // A dark pixel on one of the two columns (or rows) a line on a pixel border may take.
    static bool LineAtX(const QImage& image, int x, int y) {
        return IsBlack(At(image, x - 1, y)) || IsBlack(At(image, x, y));
    }
    static bool LineAtY(const QImage& image, int x, int y) {
        return IsBlack(At(image, x, y - 1)) || IsBlack(At(image, x, y));
    }
    // Checks one graph box: background inside, frame and plot box on their edges, nothing of
    // the graph just outside.
    void ExpectGraph(const QImage& image, const GraphGeometry& g, const char* which) {
        SCOPED_TRACE(which);
        const int midY = (g.PB + g.PT) / 2 + 7; // clear of grid lines
        EXPECT_TRUE(Near(At(image, g.L + 5, midY), kBox)) << "background inside the box";
        EXPECT_TRUE(LineAtX(image, g.L, midY)) << "frame, left";
        EXPECT_TRUE(LineAtX(image, g.R, midY)) << "frame, right";
        EXPECT_TRUE(LineAtX(image, g.PL, midY)) << "plot area, left";
        EXPECT_TRUE(LineAtX(image, g.PR, midY)) << "plot area, right";
        const int x = g.PL + (g.PR - g.PL) / 20; // half a grid division in
        EXPECT_TRUE(LineAtY(image, x, g.PB)) << "plot area, bottom";
        EXPECT_TRUE(LineAtY(image, x, g.PT)) << "plot area, top";
        EXPECT_TRUE(LineAtY(image, x, g.B)) << "frame, bottom";
        EXPECT_TRUE(LineAtY(image, x, g.T)) << "frame, top";
        EXPECT_TRUE(Near(At(image, x, g.PB + 5), kBox)) << "inside the plot area";
        EXPECT_TRUE(Near(At(image, g.L - 4, midY), kWindow)) << "left of the box";
        EXPECT_TRUE(Near(At(image, g.R + 4, midY), kWindow)) << "right of the box";
    }
    // The frame of the default size before any read.
    void ExpectDefaultFrame(const QImage& image) {
        ASSERT_FALSE(image.isNull()) << "no OpenGL context";
        ASSERT_EQ(image.size(), QSize(1063, 588));
        EXPECT_TRUE(Near(At(image, 3, 3), kWindow)) << At(image, 3, 3).name().toStdString();
        EXPECT_TRUE(Near(At(image, 500, 294), kWindow)) << "between the graphs";
        ExpectGraph(image, Geometry(ProfileGraphParameters(1063, 588, false)), "lower");
        ExpectGraph(image, Geometry(ProfileGraphParameters(1063, 588, true)), "upper");
        // Before any read both curves collapse onto the plot areas' bottom left corners.
        EXPECT_FALSE(IsBlue(At(image, 500, 31)));
    }

    const QColor kWindow = QColor::fromRgbF(0.7f, 0.7f, 1.0f);
    const QColor kBox = QColor::fromRgbF(0.75f, 0.55f, 0.85f);
    std::unique_ptr<TForm6> form;
};

TEST_F(GraphPixels, DefaultSizeShowsBothGraphsInTheirHalves) {
    const QImage image = Frame(1063, 588);
    ExpectDefaultFrame(image);
    if (qEnvironmentVariableIsSet("ORVENNA_GL_FRAME"))
        image.save(qEnvironmentVariable("ORVENNA_GL_FRAME"));
}

TEST_F(GraphPixels, AScenarioGrabOfTheHiddenWindowShowsWhatTheWindowShows) {
    ::test::TempDir folder;
    const QString file = folder.FilePath("profile.png");
    orv::ExchangeLog log;
    ui::RecordingDialogs dialogs{[](const QString&) {}};
    ui::ScenarioRunner runner({form.get()}, log, dialogs, [](const QString&) {});
    ASSERT_EQ(runner.RunText("grab TForm6 " + file), ui::ScenarioRunner::kExitOk)
        << runner.Failure().toStdString();
    EXPECT_FALSE(form->isVisible());
    const QImage image(file);
    ExpectDefaultFrame(image);
    if (qEnvironmentVariableIsSet("ORVENNA_GL_FRAME"))
        image.save(qEnvironmentVariable("ORVENNA_GL_FRAME") + "-grab.png");
}

TEST_F(GraphPixels, CurvesFollowTheSeriesAndStayInsideThePlotArea) {
    // The lower graph: 100 everywhere; the upper: far above its axis, so drawn on its top edge.
    const std::vector<double> first(kProfilePoints, 100.0);
    const std::vector<double> second(kProfilePoints, 1000.0);
    form->SetSeries(first, second);
    const QImage image = Frame(1063, 588);
    ASSERT_FALSE(image.isNull());

    const GraphGeometry lower = Geometry(ProfileGraphParameters(1063, 588, false));
    const GraphGeometry upper = Geometry(ProfileGraphParameters(1063, 588, true));
    const int x = 500; // between two vertical grid lines
    const int levelY = lower.PB + 100 * (lower.PT - lower.PB) / 255;
    EXPECT_TRUE(IsBlue(At(image, x, levelY))) << At(image, x, levelY).name().toStdString();
    EXPECT_TRUE(Near(At(image, x, levelY + 6), kBox)) << "three pixels wide, not more";
    EXPECT_TRUE(Near(At(image, x, levelY - 6), kBox));
    EXPECT_FALSE(IsBlue(At(image, x, lower.PB + 2))) << "nothing left at zero";

    int blueNearTop = 0;
    for (int y = upper.PT - 2; y <= upper.PT + 2; ++y)
        blueNearTop += IsBlue(At(image, x, y));
    EXPECT_GE(blueNearTop, 1) << "a clamped value lies on the top edge";
    EXPECT_TRUE(Near(At(image, x, upper.PT + 6), kBox)) << "never above the plot area";
    // The plot box (nearer) is drawn over the curve on the edge itself.
    EXPECT_TRUE(LineAtY(image, x, upper.PT));
    // One connected line: the last point (511) is part of it.
    EXPECT_TRUE(IsBlue(At(image, lower.PR - 2, levelY)));
    if (qEnvironmentVariableIsSet("ORVENNA_GL_FRAME"))
        image.save(qEnvironmentVariable("ORVENNA_GL_FRAME") + "-curve.png");
}

TEST_F(GraphPixels, ResizingSplitsTheNewHeight) {
    const QImage image = Frame(800, 501);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(800, 501));
    ExpectGraph(image, Geometry(ProfileGraphParameters(800, 501, false)), "lower");
    ExpectGraph(image, Geometry(ProfileGraphParameters(800, 501, true)), "upper");
    EXPECT_TRUE(Near(At(image, 400, 250), kWindow)) << "between the graphs";
    EXPECT_TRUE(Near(At(image, 795, 100), kWindow)) << "right of the boxes";
}

} // namespace
} // namespace profile
