#pragma once
// The thin OpenGL layer of the profile window: projections and the emission of a graph's
// primitives in immediate mode. Needs a current compatibility context.

#include "profile/GraphModel.h"

#include <map>

namespace profile {

// Display-list bases of the bitmap fonts by pixel height.
using FontLists = std::map<int, unsigned>;

// Pixel coordinates over the whole client area (y upwards), white clear colour, depth test
// with GL_LESS: a larger depth is drawn over a smaller one.
void SetOrthoView(int width, int height);
// A perspective projection over the whole client area with the light blue clear colour and
// point, line and polygon smoothing on.
void SetPerspectiveView(int width, int height, double fieldOfViewDegrees, double zNear,
                        double zFar);

// Sets the alpha of every pixel of the frame to 1, leaving the colours. The drawing's colours
// carry alpha 0.5 (the background, the boxes) that blends nothing here; left in the frame, it
// would blend a picture of the widget with what lies beneath it.
void MakeFrameOpaque();

// Emits the primitives in order; texts use the font of their pixel height.
void DrawPrimitives(const std::vector<Primitive>& primitives, const FontLists& fonts);

// One graph, drawn inside a saved matrix.
void DrawGraph2D(std::span<const double> x, std::span<const double> y, const ParametrsGraf2D& p,
                 const FontLists& fonts);

} // namespace profile
