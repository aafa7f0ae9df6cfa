#pragma once

// What the main window's scene needs of whatever shows it: the time, and word
// that something visible changed. On Windows the host is the window; in tests
// it is a clock the test sets by hand.
class SceneHost {
public:
    // Seconds on a clock that never goes back; only differences matter.
    virtual double currentTime() const = 0;
    // Something visible changed, or a fade began: repaint, and keep repainting
    // while a fade runs.
    virtual void sceneChanged() = 0;

protected:
    ~SceneHost() = default;
};
