// quillmerePellorinHelper: the tray program that keeps Pellorin's workflows running.
#include "pellorinHelperControllerU.h"
#include "runtime/Application.h"
#include "scene/GdiplusSession.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    try {
        const GdiplusSession gdiplus;
        Application application;
        application.Initialize();
        application.MainFormOnTaskBar = true;
        application.ShowMainForm = false;
        application.Title = u"Quillmere Pellorin Helper";
        std::unique_ptr<TpellorinHelperController> pellorinHelperController;
        application.CreateForm(pellorinHelperController);
        application.Run();
        pellorinHelperController.reset();
    } catch (...) {
        // A failure while the window's parts are loaded (the instance limiter)
        // ends the program.
        ShowApplicationErrorBox();
        return 1;
    }
    return 0;
}
