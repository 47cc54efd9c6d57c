/*
 * Sets up the projections and draws graphs with fixed-function OpenGL. A caller first chooses a
 * view, which also sets clear values and the depth test, then draws; DrawGraph2D has
 * GraphPrimitives turn the data into primitives and DrawPrimitives emit them. MakeFrameOpaque
 * belongs after the drawing, as it rewrites the alpha of what is already there.
 */
#include "profile/GlDrawing.h"

#include "profile/GlFonts.h"

#include <QtGui/qopengl.h>

#include <cmath>
#include <numbers>

namespace profile {

namespace {

void Vertex(const Point& p, double depth) {
    glVertex3d(p.x, p.y, depth);
}

} // namespace

void SetOrthoView(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel. Depths from -width to width are visible and others are clipped; at
    // equal depth GL_LESS keeps what was drawn first.
    glOrtho(0, width, 0, height, -width, width);
    glMatrixMode(GL_MODELVIEW);
    glShadeModel(GL_SMOOTH);
    glClearColor(1, 1, 1, 1);
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_NORMALIZE);
}

void SetPerspectiveView(int width, int height, double fieldOfViewDegrees, double zNear,
                        double zFar) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A window of height 0 would divide by zero, so it counts as square.
    const double aspect = height > 0 ? double(width) / height : 1.0;
    // Dividing by 360 halves the angle and turns it into radians: 90 degrees gives tan(45°) = 1,
    // so top equals zNear, and an 800 by 400 window spans twice that sideways.
    const double top = zNear * std::tan(fieldOfViewDegrees * std::numbers::pi / 360.0);
    glFrustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
    glMatrixMode(GL_MODELVIEW);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.7f, 0.7f, 1.0f, 0.5f);
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    // Unlike the orthographic view, a later fragment at equal depth replaces the earlier one.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_NORMALIZE);
    for (const GLenum smooth : {GL_POINT_SMOOTH, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH})
        glEnable(smooth);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void MakeFrameOpaque() {
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // glClear obeys the colour mask, so only alpha is written. The clear colour is restored
    // afterwards, while the mask ends fully open whatever it was before.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
}

void DrawPrimitives(const std::vector<Primitive>& primitives, const FontLists& fonts) {
    for (const Primitive& p : primitives) {
        glColor4d(p.colour.r, p.colour.g, p.colour.b, p.colour.a);
        switch (p.kind) {
        case PrimitiveKind::FilledRect: {
            // Two opposite corners: (10,20) and (30,50) give (10,20), (30,20), (30,50), (10,50).
            // at() throws if a point is missing.
            const Point& a = p.points.at(0);
            const Point& b = p.points.at(1);
            glBegin(GL_QUADS);
            Vertex({a.x, a.y}, p.depth);
            Vertex({b.x, a.y}, p.depth);
            Vertex({b.x, b.y}, p.depth);
            Vertex({a.x, b.y}, p.depth);
            glEnd();
            break;
        }
        case PrimitiveKind::Segments:
        case PrimitiveKind::Strip:
            // Not allowed between glBegin and glEnd, so it is set first.
            glLineWidth(static_cast<GLfloat>(p.lineWidth));
            // GL_LINES joins points in pairs and ignores an odd last one; a strip joins each point
            // to the next.
            glBegin(p.kind == PrimitiveKind::Strip ? GL_LINE_STRIP : GL_LINES);
            for (const Point& point : p.points)
                Vertex(point, p.depth);
            glEnd();
            break;
        case PrimitiveKind::Text: {
            // The raster colour is taken from the current colour here.
            const Point& at = p.points.at(0);
            glRasterPos3d(at.x, at.y, p.depth);
            const auto font = fonts.find(p.fontPixels);
            // Text whose pixel height has no font list is skipped and the remaining primitives are
            // still drawn.
            if (font != fonts.end())
                DrawGLText(p.text, font->second);
            break;
        }
        }
    }
}

void DrawGraph2D(std::span<const double> x, std::span<const double> y, const ParametrsGraf2D& p,
                 const FontLists& fonts) {
    // Restores only the matrix; the colour and line width last set stay in force.
    glPushMatrix();
    DrawPrimitives(GraphPrimitives(x, y, p), fonts);
    glPopMatrix();
}

} // namespace profile
