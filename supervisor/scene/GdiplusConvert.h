/*
 * Converts the scene's colour, rectangle and point to GDI+ types. Coordinates are narrowed to
 * GDI+'s REAL, and the colour channels are passed in alpha, red, green, blue order.
 */
#pragma once

#include "Argb.h"
#include "GdiplusApi.h"
#include "SceneGeometry.h"

inline Gdiplus::Color toColor(Argb colour) noexcept
{
    return Gdiplus::Color(colour.alpha, colour.red, colour.green, colour.blue);
}

inline Gdiplus::RectF toRectF(const SceneRect& rect) noexcept
{
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.x), static_cast<Gdiplus::REAL>(rect.y),
                          static_cast<Gdiplus::REAL>(rect.width), static_cast<Gdiplus::REAL>(rect.height));
}

inline Gdiplus::PointF toPointF(ScenePoint point) noexcept
{
    return Gdiplus::PointF(static_cast<Gdiplus::REAL>(point.x), static_cast<Gdiplus::REAL>(point.y));
}
