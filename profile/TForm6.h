#pragma once
// The path profile window: two line graphs of per-channel signal levels drawn with OpenGL,
// the first series below, the second above. The whole client area is the drawing surface.

#include "profile/GlDrawing.h"
#include "profile/GraphModel.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QTimer>

#include <span>

namespace profile {

class TForm6 : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

    // The two per-channel level series (up to 512 values each); x becomes the sample index.
    void SetSeries(std::span<const double> first, std::span<const double> second);
    const ProfileSeries& Series() const { return series_; }

    // Shows the window, draws one frame and returns it (null when no OpenGL context could be
    // had). For tests and diagnostics: the console itself never shows this window.
    QImage GrabFrame();

    // Redraws the window while enabled; created disabled.
    QTimer* Timer1;

public slots:
    void Timer1Timer();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    // One frame: clears to the light blue background, draws both graphs and makes the frame
    // opaque.
    void RenderProfile();
    void FormDestroy();

    ProfileSeries series_;
    FontLists fonts_;
};

} // namespace profile
