#pragma once

#include "Argb.h"
#include "SceneGeometry.h"

// A two-colour linear gradient as the scene describes one: a start and a stop
// point given as fractions of the filled box's width and height, the start
// colour at offset 0 and the stop colour at offset 1. Beyond either end the
// end's colour continues unchanged.
struct LinearGradient {
    Argb startColour;
    Argb stopColour;
    ScenePoint startPoint;
    ScenePoint stopPoint;
};

// The same gradient as a drawing library takes it: an axis long enough to
// cover the whole box, with the two colours held flat from each end of the
// axis to the offsets where the gradient proper begins and ends. Libraries
// repeat a gradient past the ends of its axis; this keeps the box's corners
// at the end colours instead.
struct GradientAxis {
    ScenePoint from;
    ScenePoint to;
    double startOffset = 0; // where startColour stops being flat, 0 to 1 along from-to
    double stopOffset = 1;  // where stopColour begins to be flat
};

// Null when the start and stop points coincide: the gradient has no
// direction, and the box is filled with the stop colour.
bool gradientAxisFor(const LinearGradient& gradient, const SceneRect& box, GradientAxis& axis) noexcept;
