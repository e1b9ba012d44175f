/*
 * Turns a key press into a new vertical scroll position for a QML view. handle reads the view's
 * geometry through its properties and builds Options from this object's settings. It passes them
 * to the static target, which picks the destination and clamps it to the scrollable range, and
 * then writes the result back to contentY. setFlickable emits changed only when the view really
 * differs.
 */
#include "core/widgets/scroll_keys.h"

#include <algorithm>

std::optional<qreal> ScrollKeys::target(int key, Qt::KeyboardModifiers modifiers, qreal y, qreal top,
                                        qreal bottom, const Options &options)
{
    // Content shorter than the view gives bottom below top; raising bottom to top keeps the clamp
    // range valid, so every key then lands on top.
    bottom = std::max(top, bottom);
    const bool control = modifiers & Qt::ControlModifier;
    // Plain allows bare Home and End, WithControl needs Control held, and NoHomeEnd turns them
    // off.
    const bool homeEnd = options.homeEnd == Plain || (options.homeEnd == WithControl && control);
    qreal to = y;
    switch (key) {
    case Qt::Key_Down:
        if (!options.arrows)
            return std::nullopt;
        to = y + options.lineStep;
        break;
    case Qt::Key_Up:
        if (!options.arrows)
            return std::nullopt;
        to = y - options.lineStep;
        break;
    case Qt::Key_PageDown:
        to = y + options.pageStep;
        break;
    case Qt::Key_PageUp:
        to = y - options.pageStep;
        break;
    case Qt::Key_Space:
        if (!options.space)
            return std::nullopt;
        to = (modifiers & Qt::ShiftModifier) ? y - options.pageStep : y + options.pageStep;
        break;
    case Qt::Key_Home:
        if (!homeEnd)
            return std::nullopt;
        to = top;
        break;
    case Qt::Key_End:
        if (!homeEnd)
            return std::nullopt;
        to = bottom;
        break;
    default:
        return std::nullopt;
    }
    // Example: y 100, lineStep 48, top 0, bottom 120: Down gives 148, which is clamped to 120.
    return std::clamp(to, top, bottom);
}

void ScrollKeys::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable)
        return;
    m_flickable = flickable;
    emit changed();
}

bool ScrollKeys::handle(int key, int modifiers)
{
    if (!m_flickable)
        return false;
    // A property the item lacks reads as an invalid QVariant, which toReal turns into 0.
    const auto number = [this](const char *name) { return m_flickable->property(name).toReal(); };
    const qreal height = m_flickable->height();
    // The list views' own margins and origin count: their content may start above zero.
    const qreal top = number("originY") - number("topMargin");
    // Example: originY 0, contentHeight 1000, bottomMargin 0, height 400 gives bottom 600, where
    // the view's lower edge meets the end of the content.
    const qreal bottom = number("originY") + number("contentHeight") + number("bottomMargin") - height;
    // With the default pageStep of -1 and a view 400 high, a page is 360.
    const Options options{m_lineStep, m_pageStep < 0 ? height * 0.9 : m_pageStep, m_arrows, m_space, m_homeEnd};
    const auto to = target(key, Qt::KeyboardModifiers(modifiers), number("contentY"), top, bottom, options);
    if (!to)
        return false;
    // This also runs when the position does not move (Down already at bottom), so the key is still
    // reported as used.
    m_flickable->setProperty("contentY", *to);
    return true;
}
