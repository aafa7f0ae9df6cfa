#pragma once

#include "MarkRaster.h"

#include <string>
#include <vector>

// Writes the pictures as one Windows icon file, each as a 32-bit image with
// its alpha and the 1-bit mask that older Windows versions read. Throws
// std::runtime_error when the file cannot be written.
void writeIcoFile(const std::string& path, const std::vector<SquarePicture>& pictures);
