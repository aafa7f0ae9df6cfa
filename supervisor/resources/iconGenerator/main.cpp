// Draws the application's icon from the product's mark and writes it as an
// .ico file. Runs on the build machine while the Windows programs are built.
//
//     iconGenerator OUTPUT.ico
#include "IcoFile.h"
#include "MarkRaster.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: iconGenerator OUTPUT.ico\n";
        return 2;
    }
    try {
        // The sizes Windows asks for in the tray, the title bar, lists and
        // Explorer's views, at 100 % to 250 % display scaling.
        std::vector<SquarePicture> pictures;
        for (const int side : {16, 20, 24, 32, 40, 48, 64, 256})
            pictures.push_back(rasteriseMark(side));
        writeIcoFile(argv[1], pictures);
    } catch (const std::exception& failure) {
        std::cerr << "iconGenerator: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
