/*
 * Takes a snapshot of every top-level Qt Quick window: the constructor walks each window's content
 * item depth-first into m_objects, where a later entry paints above an earlier one. Along the way
 * it collects popups into m_popups and then maps each popup's visual item back to its popup. The
 * queries read this snapshot plus live properties of the objects in it. They climb ancestors
 * through next(), which steps from a popup's item to the popup, and from a parentless popup to its
 * "parent" item. scrollIntoView is the only method that changes the scene, by writing content
 * positions of enclosing Flickables.
 */
#include "scene.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace probe {

namespace {

// Tested by class name with inherits(), so subclasses such as Dialog count as popups too; a null
// object gives false.
bool isPopup(const QObject *object) { return object && object->inherits("QQuickPopup"); }

// The Qt class under a QML-declared type ("Button", not "Button_QMLTYPE_12").
QString typeName(const QObject *object)
{
    // QML-declared types are generated subclasses whose names contain "_QML"; climbing stops at
    // the first class without it. For example, "Button_QMLTYPE_12" gives QQuickButton, then
    // "Button". The superClass() check keeps the loop from stepping past the root class.
    const QMetaObject *meta = object->metaObject();
    while (meta->superClass() && QByteArray(meta->className()).contains("_QML"))
        meta = meta->superClass();
    QString name = QString::fromLatin1(meta->className());
    // 6 is the length of "QQuick"; classes without that prefix, such as QObject, keep their full
    // name.
    if (name.startsWith(QLatin1String("QQuick")))
        name.remove(0, 6);
    return name;
}

// The item that shows a popup: the parent of its content or background item.
QQuickItem *popupItem(const QObject *popup)
{
    // contentItem is tried before background; the parent of either is the popup's own item.
    // Returns null when neither exists or neither has a parent item.
    for (const char *part : {"contentItem", "background"}) {
        if (auto *item = popup->property(part).value<QQuickItem *>(); item && item->parentItem())
            return item->parentItem();
    }
    return nullptr;
}

double effectiveOpacity(const QQuickItem *item)
{
    // A parent's opacity applies to its children, so the values multiply up the chain; 0.5 inside
    // 0.5 gives 0.25.
    double opacity = 1.0;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// Uses the item's own bounds, not its children's, mapped through every parent position and
// transform.
QRectF sceneRect(const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

QJsonObject rectJson(const QRectF &r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

// A null object gives an empty name, which is how stack() lists a page it could not fetch.
QString nameOf(const QObject *object) { return object ? object->objectName() : QString(); }

// New content position that brings [start, end) (relative to the view) inside [0, extent),
// with a little room at the edges where it fits; clamped to the view's content bounds.
double reposition(double position, double start, double end, double extent, double min, double max)
{
    // The margin is half the spare room, capped to 0..16. A view 200 high with an item 40 high has
    // 160 spare, so 80, clamped to 16. An item taller than the view gives a negative value,
    // clamped to 0.
    const double margin = std::clamp((extent - (end - start)) / 2, 0.0, 16.0);
    double delta = 0;
    // Content that starts too close to the top edge, or is too tall to fit between both margins,
    // is aligned to the start margin. Content past the far edge is aligned to the end margin.
    // Otherwise nothing moves. Example: extent 200, item at 800..840 and margin 16: the end 840 is
    // past 184, so delta is 656.
    if (start < margin || end - start > extent - 2 * margin)
        delta = start - margin;
    else if (end > extent - margin)
        delta = end - (extent - margin);
    // max falls below min when the content is smaller than the view; std::max keeps std::clamp's
    // requirement that lo not exceed hi.
    return std::clamp(position + delta, min, std::max(min, max));
}

} // namespace

Scene::Scene()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window)) {
            m_windows.append(quick);
            walk(quick->contentItem());
        }
    }
    // Built only after every window has been walked, because a popup may be reached from anywhere
    // in the walk.
    for (QObject *popup : std::as_const(m_popups)) {
        if (QQuickItem *item = popupItem(popup))
            m_popupOfItem.insert(item, popup);
    }
}

void Scene::walk(QObject *object)
{
    // Without m_seen, objects would be listed twice, and cycles would recurse forever. An item is
    // reached both as a child item and as a QObject child, and a popup both through its item and
    // through its object tree.
    if (!object || m_seen.contains(object))
        return;
    // An object is appended before its children, which keeps parents ahead of children in
    // m_objects.
    m_seen.insert(object);
    m_objects.append(object);
    if (isPopup(object))
        m_popups.append(object);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        // A popup's own item sits in the window's overlay; the popup may have no other owner.
        if (isPopup(item->parent()))
            walk(item->parent());
        // Visual children are stably sorted by z, so equal z keeps the order of childItems(). A
        // higher z therefore lands later, and find()'s reverse scan meets what paints on top
        // first.
        QList<QQuickItem *> children = item->childItems();
        std::stable_sort(children.begin(), children.end(),
                         [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
        for (QQuickItem *child : std::as_const(children))
            walk(child);
    }
    // QObject children reach non-visual objects, such as popups declared inside an item; anything
    // already walked as a child item is skipped.
    for (QObject *child : object->children())
        walk(child);
}

QQuickItem *Scene::itemOf(QObject *object) const
{
    // A popup maps to its overlay item, which may be null; any other non-item object gives null.
    if (isPopup(object))
        return popupItem(object);
    return qobject_cast<QQuickItem *>(object);
}

QObject *Scene::next(QObject *object) const
{
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        // The overlay item that shows a popup climbs to the popup rather than the overlay. This
        // lets a name inside a dialog match the dialog, and the page that declares it, as an
        // ancestor.
        if (QObject *popup = m_popupOfItem.value(item))
            return popup;
        return item->parentItem() ? item->parentItem() : item->parent();
    }
    // A popup without a QObject parent continues from the item in its "parent" property.
    if (isPopup(object) && !object->parent())
        return object->property("parent").value<QQuickItem *>();
    return object->parent();
}

bool Scene::hasAncestorNamed(QObject *object, const QString &name) const
{
    // The guard caps the climb at 1000 steps in case next() ever loops. The climb starts at
    // next(object), so an object is never its own ancestor.
    int guard = 0;
    for (QObject *o = next(object); o && guard < 1000; o = next(o), ++guard) {
        if (o->objectName() == name)
            return true;
    }
    return false;
}

QObject *Scene::popupContaining(QObject *object) const
{
    int guard = 0;
    // Starts at the object itself, so a popup is its own containing popup.
    for (QObject *o = object; o && guard < 1000; o = next(o), ++guard) {
        if (isPopup(o))
            return o;
    }
    return nullptr;
}

bool Scene::visible(QObject *object) const
{
    // A popup is judged first by its own visible property, since its overlay item alone does not
    // decide it.
    if (isPopup(object) && !object->property("visible").toBool())
        return false;
    const QQuickItem *item = itemOf(object);
    // Hidden means any of: the item is invisible, has no shown window, has zero width or height,
    // or has a combined opacity of 0.001 or less.
    return item && item->isVisible() && item->window() && item->window()->isVisible() && item->width() > 0
           && item->height() > 0 && effectiveOpacity(item) > 0.001;
}

bool Scene::blocked(QObject *object) const
{
    QObject *own = popupContaining(object);
    // An object outside any popup gets order -1.
    const qsizetype ownOrder = own ? m_objects.indexOf(popupItem(own)) : -1;
    for (QObject *popup : m_popups) {
        if (popup == own || !popup->property("modal").toBool() || !visible(popup))
            continue;
        // With no own popup, any other visible modal popup blocks. Inside a popup, only a modal
        // popup whose item comes later in the walk, and so paints above, blocks.
        if (!own || m_objects.indexOf(popupItem(popup)) > ownOrder)
            return true;
    }
    return false;
}

bool Scene::settled(QObject *object) const
{
    int guard = 0;
    // The object itself is checked too, so a popup that has not finished opening is not settled.
    for (QObject *o = object; o && guard < 1000; o = next(o), ++guard) {
        if (o->inherits("QQuickStackView") && o->property("busy").toBool())
            return false;
        if (isPopup(o) && !o->property("opened").toBool())
            return false;
        if (o->inherits("QQuickFlickable") && o->property("moving").toBool())
            return false;
    }
    return true;
}

QObject *Scene::find(const QString &path) const
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    // Splits at the last slash: "a/b/field" gives the name "field" and the ancestors ["a", "b"].
    // Each ancestor must appear somewhere above the object, in any order.
    const QStringList ancestors = slash < 0 ? QStringList() : path.left(slash).split(QLatin1Char('/'));
    QObject *fallback = nullptr;
    QObject *covered = nullptr;
    // Topmost first: the walk visits what paints above later.
    for (auto it = m_objects.crbegin(); it != m_objects.crend(); ++it) {
        QObject *o = *it;
        if (o->objectName() != name)
            continue;
        if (!std::all_of(ancestors.cbegin(), ancestors.cend(), [&](const QString &a) { return hasAncestorNamed(o, a); }))
            continue;
        // Hidden matches are kept only as a fallback, and only the topmost one. For
        // "firstPage/field", the field on the covered page is returned through this path.
        if (!visible(o)) {
            fallback = fallback ? fallback : o;
            continue;
        }
        if (!blocked(o))
            return o;
        // A visible match under a modal popup is preferred over a hidden match, but only when no
        // visible, unblocked match exists.
        covered = covered ? covered : o;
    }
    return covered ? covered : fallback;
}

int Scene::count(const QString &path) const
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    // Only the last path segment is counted; any ancestors in the path are ignored.
    return int(std::count_if(m_objects.cbegin(), m_objects.cend(), [&](const QObject *o) { return o->objectName() == name; }));
}

QRectF Scene::visibleRect(QQuickItem *item) const
{
    QRectF r = sceneRect(item);
    // Each clipping ancestor cuts the rectangle down, and so does the window. An item at y 800 in
    // a clipped view 200 high comes out empty.
    for (QQuickItem *a = item->parentItem(); a; a = a->parentItem()) {
        if (a->clip())
            r &= sceneRect(a);
    }
    if (QQuickWindow *w = item->window())
        r &= QRectF(0, 0, w->width(), w->height());
    return r;
}

QJsonObject Scene::describe(QObject *object) const
{
    if (!object)
        return {{"found", false}};
    QJsonObject d{{"found", true},
                  {"name", object->objectName()},
                  {"type", typeName(object)},
                  {"visible", visible(object)},
                  {"settled", settled(object)},
                  {"blocked", blocked(object)}};
    QQuickItem *item = itemOf(object);
    // A popup with no item yet reports only the basic fields.
    if (!item)
        return d;
    d.insert("enabled", isPopup(object) ? object->property("enabled").toBool() : item->isEnabled());
    d.insert("opacity", effectiveOpacity(item));
    QQuickWindow *window = item->window();
    if (!window)
        return d;
    const double dpr = window->effectiveDevicePixelRatio();
    const QRectF rect = sceneRect(item);
    const QRectF shown = visibleRect(item);
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.5; };
    // In view means that the shown part matches the full rectangle within half a pixel on every
    // edge, so nothing is clipped.
    const bool inView = !shown.isEmpty() && near(shown.left(), rect.left()) && near(shown.top(), rect.top())
                        && near(shown.right(), rect.right()) && near(shown.bottom(), rect.bottom());
    d.insert("rect", rectJson(rect));
    d.insert("visibleRect", rectJson(shown));
    d.insert("inView", inView);
    d.insert("dpr", dpr);
    // A string keeps the full 64-bit window id exact, which a JSON number, being a double, might
    // not.
    d.insert("window", QString::number(window->winId()));
    // Where a click lands: the middle of the part that shows, in the window's device pixels.
    if (!shown.isEmpty())
        d.insert("click", QJsonObject{{"x", qRound(shown.center().x() * dpr)}, {"y", qRound(shown.center().y() * dpr)}});
    return d;
}

QJsonObject Scene::stack(const QString &name) const
{
    // An empty name tries "screenStack" first, then the first StackView in walk order, which is
    // the outermost one, since parents come first.
    QObject *view = find(name.isEmpty() ? QStringLiteral("screenStack") : name);
    if (!view && name.isEmpty()) {
        auto it = std::find_if(m_objects.cbegin(), m_objects.cend(), [](QObject *o) { return o->inherits("QQuickStackView"); });
        view = it == m_objects.cend() ? nullptr : *it;
    }
    if (!view || !view->inherits("QQuickStackView"))
        return {{"found", false}};
    const int depth = view->property("depth").toInt();
    QJsonArray items;
    for (int i = 0; i < depth; ++i) {
        QQuickItem *page = nullptr;
        // If the call fails, page stays null and the entry becomes an empty name; index 0 is the
        // bottom of the stack.
        QMetaObject::invokeMethod(view, "get", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(int, i));
        items.append(nameOf(page));
    }
    return {{"found", true},
            {"name", view->objectName()},
            {"depth", depth},
            {"busy", view->property("busy").toBool()},
            {"top", nameOf(view->property("currentItem").value<QQuickItem *>())},
            {"items", items}};
}

QJsonArray Scene::openPopups() const
{
    QJsonArray popups;
    for (QObject *popup : m_popups) {
        // A popup that is visible but still opening is listed too, with opened false.
        if (!visible(popup))
            continue;
        QJsonObject p{{"name", popup->objectName()},
                      {"type", typeName(popup)},
                      {"opened", popup->property("opened").toBool()},
                      {"modal", popup->property("modal").toBool()}};
        if (QQuickItem *item = popupItem(popup))
            p.insert("rect", rectJson(sceneRect(item)));
        popups.append(p);
    }
    return popups;
}

QJsonArray Scene::visibleNames() const
{
    QJsonArray names;
    QSet<QString> listed;
    for (QObject *o : m_objects) {
        const QString name = o->objectName();
        // Only a name's first visible occurrence is listed, in walk order; unnamed objects are
        // skipped.
        if (!name.isEmpty() && !listed.contains(name) && visible(o)) {
            listed.insert(name);
            names.append(name);
        }
    }
    return names;
}

QJsonArray Scene::windows() const
{
    QJsonArray list;
    // Lists every captured window, hidden ones included.
    for (QQuickWindow *w : m_windows) {
        list.append(QJsonObject{{"window", QString::number(w->winId())},
                                {"title", w->title()},
                                {"visible", w->isVisible()},
                                {"exposed", w->isExposed()},
                                {"dpr", w->effectiveDevicePixelRatio()},
                                {"width", w->width()},
                                {"height", w->height()}});
    }
    return list;
}

QQuickWindow *Scene::mainWindow() const
{
    auto it = std::find_if(m_windows.cbegin(), m_windows.cend(), [](QQuickWindow *w) { return w->isVisible(); });
    return it == m_windows.cend() ? nullptr : *it;
}

bool Scene::scrollIntoView(QObject *object) const
{
    QQuickItem *item = itemOf(object);
    if (!item)
        return false;
    bool enclosed = false;
    // Enclosing Flickables are handled innermost first. Each gets the item's rectangle in its own
    // coordinates, read after any inner view has moved.
    for (QQuickItem *view = item->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        enclosed = true;
        const QRectF r = item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
        const auto prop = [view](const char *name) { return view->property(name).toDouble(); };
        // The range runs from originY minus topMargin to the content's far end minus the view
        // height. For content 1000 high in a view 200 high, that is 0 to 800; an item at 800..840
        // then yields 656.
        const double y = reposition(prop("contentY"), r.top(), r.bottom(), view->height(),
                                    prop("originY") - prop("topMargin"),
                                    prop("originY") + prop("contentHeight") + prop("bottomMargin") - view->height());
        const double x = reposition(prop("contentX"), r.left(), r.right(), view->width(),
                                    prop("originX") - prop("leftMargin"),
                                    prop("originX") + prop("contentWidth") + prop("rightMargin") - view->width());
        // An axis is written only when its content is larger than the view and the position
        // actually changes.
        if (prop("contentHeight") > view->height() && y != prop("contentY"))
            view->setProperty("contentY", y);
        if (prop("contentWidth") > view->width() && x != prop("contentX"))
            view->setProperty("contentX", x);
    }
    // True whenever some Flickable encloses the item, even if it was already in view and nothing
    // moved.
    return enclosed;
}

} // namespace probe
