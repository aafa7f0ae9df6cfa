#include "SceneControl.h"

void SceneControl::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    changed();
}

void SceneControl::setHot(bool hot)
{
    if (hot == hot_)
        return;
    hot_ = hot;
    changed();
}

void SceneControl::press()
{
    press_ = Press::Single;
    pressed();
}

void SceneControl::secondPress()
{
    // Marked first: the handlers may pump messages, and the release of this
    // press must find it already spent.
    press_ = Press::SecondOfDouble;
    secondPressed();
}

void SceneControl::release(ScenePoint point)
{
    const Press press = press_;
    press_ = Press::None;
    if (press == Press::Single && enabled_ && bounds_.contains(point))
        clicked();
}
