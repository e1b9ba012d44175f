#include "core/widgets/arrow_keys.h"

int ArrowKeys::stepOf(int key, Qt::KeyboardModifiers modifiers, bool mirrored)
{
    // An arrow of the number pad says so; it is the same key.
    if ((modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier)
        return 0;
    int step = 0;
    if (key == Qt::Key_Right)
        step = 1;
    else if (key == Qt::Key_Left)
        step = -1;
    return mirrored ? -step : step;
}

int ArrowKeys::targetOf(int index, int step, int count)
{
    if (step == 0 || index < 0 || index >= count)
        return -1;
    const int target = index + step;
    return target >= 0 && target < count ? target : -1;
}
