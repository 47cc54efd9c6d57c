/*
 * Keeps two series and a set of bitmap fonts and paints both graphs in an OpenGL widget. Qt calls
 * initializeGL, which builds the fonts, before the first paintGL, which draws the frame through
 * RenderProfile. SetSeries just stores values; they appear at the next repaint, which Timer1
 * requests at each tick while it runs.
 */
#include "profile/TForm6.h"

#include "profile/GlFonts.h"

#include "ui/WindowHandlers.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QtGui/qopengl.h>

namespace profile {

namespace {

constexpr int kClientWidth = 1063;
constexpr int kClientHeight = 588;
constexpr int kRedrawMs = 100;
// 12 and 14 are the heights GraphPrimitives asks for, so dropping either would leave its texts
// without a font built here.
constexpr int kFontHeights[] = {10, 12, 14, 16, 20};

} // namespace

TForm6::TForm6(QWidget* parent) : QOpenGLWidget(parent, Qt::Window), Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("График"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(kClientWidth, kClientHeight);
    QSurfaceFormat surface = format();
    surface.setDepthBufferSize(24);
    // Has to happen before the window is first shown, because the context is created with the
    // format set by then.
    setFormat(surface);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRedrawMs);
    ui::ConnectHandler(Timer1, &QTimer::timeout, this, &TForm6::Timer1Timer);
}

TForm6::~TForm6() {
    FormDestroy();
}

void TForm6::FormDestroy() {
    if (fonts_.empty() || !context())
        return;
    // Lists belong to a context, and outside the paint callbacks this one need not be current.
    // Clearing the map afterwards makes a repeated call return early.
    makeCurrent();
    for (const auto& [pixels, base] : fonts_)
        DeleteFontLists(base);
    fonts_.clear();
    doneCurrent();
}

void TForm6::SetSeries(std::span<const double> first, std::span<const double> second) {
    series_.Set(first, second);
}

QImage TForm6::GrabFrame() {
    if (!isVisible()) {
        show();
        QCoreApplication::processEvents();
    }
    return grabFramebuffer();
}

void TForm6::Timer1Timer() {
    update();
}

void TForm6::initializeGL() {
    for (const int pixels : kFontHeights)
        fonts_[pixels] = BuildBitmapFont(pixels);
}

void TForm6::paintGL() {
    RenderProfile();
}

void TForm6::RenderProfile() {
    const qreal ratio = devicePixelRatioF();
    // width() is in logical pixels but the framebuffer is in device pixels: 1063 at a ratio of 1.5
    // gives 1594, the fraction being dropped.
    const int w = static_cast<int>(width() * ratio);
    const int h = static_cast<int>(height() * ratio);

    SetPerspectiveView(w, h, 45, 50, 1000000);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    SetOrthoView(w, h);
    glPushMatrix();
    DrawGraph2D(series_.firstX, series_.firstY, ProfileGraphParameters(w, h, false), fonts_);
    DrawGraph2D(series_.secondX, series_.secondY, ProfileGraphParameters(w, h, true), fonts_);
    glPopMatrix();
    MakeFrameOpaque();
    // The widget presents the frame (the buffer swap) after this returns.
}

} // namespace profile
