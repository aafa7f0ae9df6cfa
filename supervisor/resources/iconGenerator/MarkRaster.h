#pragma once

#include <cstdint>
#include <vector>

// A square picture with straight (not premultiplied) alpha, one
// 0xAARRGGBB value per pixel, top row first.
struct SquarePicture {
    int side = 0;
    std::vector<std::uint32_t> pixels;
};

// The product's mark (supervisor/scene/LogoMark.h) at `side` pixels, its
// edges smoothed by sampling each pixel many times.
SquarePicture rasteriseMark(int side);
