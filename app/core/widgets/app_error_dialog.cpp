/*
 * Builds and opens error dialogs from QML, and turns server field errors into rows for the details
 * panel. The ErrorSeverity helpers map each severity to a label, an icon name and a colour. show()
 * clamps the int severity it is given, creates the ErrorDialogContent component in the calling
 * item's engine and context, parents the dialog to that item and opens it. The static helpers
 * build and style the rows of the details panel. One process-wide instance keeps the dialog opened
 * last in a guarded pointer, so current turns null once that dialog is deleted after closing.
 */
#include "core/widgets/app_error_dialog.h"

#include "core/navigation/navigator.h"

#include <QCoreApplication>
#include <QHash>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>

#include <cstdio>

namespace ErrorSeverity {

QString toString(Value severity)
{
    switch (severity) {
    case Info: return QStringLiteral("ErrorSeverity.info");
    case Warning: return QStringLiteral("ErrorSeverity.warning");
    case Error: return QStringLiteral("ErrorSeverity.error");
    case Network: return QStringLiteral("ErrorSeverity.network");
    case Validation: return QStringLiteral("ErrorSeverity.validation");
    }
    // Reached only for a value outside the enum, such as a cast int, which gets an empty string.
    return QString();
}

QString iconName(Value severity)
{
    switch (severity) {
    case Info: return QStringLiteral("info_outline");
    case Warning: return QStringLiteral("warning_amber");
    case Error: return QStringLiteral("error_outline");
    case Network: return QStringLiteral("wifi_off");
    case Validation: return QStringLiteral("edit_note");
    }
    // A value outside the enum falls back to the Error icon, the same fallback that toSeverity
    // uses.
    return QStringLiteral("error_outline");
}

QColor color(Value severity)
{
    switch (severity) {
    // The colours are ARGB with full alpha; Warning and Network share one value.
    case Info: return QColor(0xFF007AFFu);
    case Warning: return QColor(0xFFFF9500u);
    case Error: return QColor(0xFFFF3B30u);
    case Network: return QColor(0xFFFF9500u);
    case Validation: return QColor(0xFFF97316u);
    }
    // A value outside the enum gets the Error colour.
    return QColor(0xFFFF3B30u);
}

} // namespace ErrorSeverity

namespace {

ErrorSeverity::Value toSeverity(int value)
{
    // QML passes severities as plain ints; anything outside Info..Validation, for example 7 or -1,
    // is treated as Error rather than cast to an enumerator that does not exist.
    if (value < ErrorSeverity::Info || value > ErrorSeverity::Validation)
        return ErrorSeverity::Error;
    return static_cast<ErrorSeverity::Value>(value);
}

const QHash<QString, QString> &ruleTexts()
{
    // Built once on first use and then shared; the keys are the rule codes that follow
    // "validation." in a message (see itemMessage).
    static const QHash<QString, QString> texts = {
        {QStringLiteral("unique"), QStringLiteral("This value has already been taken.")},
        {QStringLiteral("required"), QStringLiteral("This field is required.")},
        {QStringLiteral("email"), QStringLiteral("Please enter a valid email address.")},
        {QStringLiteral("min"), QStringLiteral("The value is too short.")},
        {QStringLiteral("max"), QStringLiteral("The value is too long.")},
        {QStringLiteral("confirmed"), QStringLiteral("The confirmation does not match.")},
        {QStringLiteral("numeric"), QStringLiteral("Must be a number.")},
        {QStringLiteral("string"), QStringLiteral("Must be text.")},
        {QStringLiteral("exists"), QStringLiteral("This value does not exist.")},
        {QStringLiteral("in"), QStringLiteral("The selected value is invalid.")},
        {QStringLiteral("regex"), QStringLiteral("The format is invalid.")},
        {QStringLiteral("date"), QStringLiteral("Please enter a valid date.")},
        {QStringLiteral("after"), QStringLiteral("Must be after the specified date.")},
        {QStringLiteral("before"), QStringLiteral("Must be before the specified date.")},
        {QStringLiteral("image"), QStringLiteral("Must be an image.")},
        {QStringLiteral("mimes"), QStringLiteral("Invalid file type.")},
        {QStringLiteral("size"), QStringLiteral("Invalid file size.")},
    };
    return texts;
}

} // namespace

AppErrorDialog *AppErrorDialog::instance()
{
    // Created only once and parented to the application, so it is destroyed with it; C++ ownership
    // keeps any QML engine that receives it through create() from collecting it.
    static AppErrorDialog *self = [] {
        auto *dialogs = new AppErrorDialog(QCoreApplication::instance());
        QJSEngine::setObjectOwnership(dialogs, QJSEngine::CppOwnership);
        return dialogs;
    }();
    return self;
}

QObject *AppErrorDialog::show(QQuickItem *context, const QString &title, const QString &message, int severity,
                              const QVariantList &details)
{
    // The dialog needs the engine that created context; with a null context, or an item that QML
    // did not create, there is none, and no dialog is shown.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, Navigator::page(QStringLiteral("ErrorDialogContent")));
    // Initial properties are in place before the content completes, so its first bindings already
    // see them; severity is clamped here as well.
    const QVariantMap properties{
        {QStringLiteral("title"), title},
        {QStringLiteral("message"), message},
        {QStringLiteral("severity"), toSeverity(severity)},
        {QStringLiteral("details"), details},
    };
    // Created in context's QML context, so names visible to the calling item also resolve inside
    // the dialog.
    QObject *dialog = component.createWithInitialProperties(properties, qmlContext(context));
    if (!dialog) {
        // Load and creation errors are passed to Navigator, and the caller gets nullptr.
        Navigator::reportBuildError(component.errorString());
        return nullptr;
    }
    // C++ ownership with context as the QObject parent: the dialog lives until it closes or its
    // item is destroyed, not until the JS engine collects it.
    QJSEngine::setObjectOwnership(dialog, QJSEngine::CppOwnership);
    dialog->setParent(context);
    // The visual parent places the dialog over context's screen; setParent above only sets the
    // QObject owner.
    dialog->setProperty("parent", QVariant::fromValue(context));
    // String-based connect, because closed() is a signal of the QML content; every dialog deletes
    // itself once it is closed.
    connect(dialog, SIGNAL(closed()), dialog, SLOT(deleteLater()));
    // A newer show() replaces this pointer; the QPointer clears itself when the dialog is deleted.
    m_current = dialog;
    // Fires for every dialog destroyed, whether or not it is still the current one.
    connect(dialog, &QObject::destroyed, this, [this] { emit currentChanged(); });
    // open is invoked by name because the dialog is known here only as a QObject.
    QMetaObject::invokeMethod(dialog, "open");
    emit currentChanged();
    return dialog;
}

QObject *AppErrorDialog::showServer(QQuickItem *context, const QString &message)
{
    // Each shortcut fixes the title; its severity chooses the icon and the colour.
    return show(context, QStringLiteral("Server Error"), message, ErrorSeverity::Error);
}

QObject *AppErrorDialog::showNetwork(QQuickItem *context, const QString &message)
{
    return show(context, QStringLiteral("Connection Error"), message, ErrorSeverity::Network);
}

QObject *AppErrorDialog::showValidation(QQuickItem *context, const QString &message, const QVariantList &fieldErrors)
{
    // fieldErrors takes the same [{field, messages}] form as show()'s details.
    return show(context, QStringLiteral("Validation Error"), message, ErrorSeverity::Validation, fieldErrors);
}

QString AppErrorDialog::detailRowText(const QString &label, const QString &message)
{
    // For example, label "Email" and message "a<b" give "<b>Email: </b>a&lt;b"; escaping stops
    // server text from adding markup.
    return QStringLiteral("<b>") + label.toHtmlEscaped() + QStringLiteral(": </b>") + message.toHtmlEscaped();
}

QVariantList AppErrorDialog::detailRows(const QVariantList &details)
{
    QVariantList rows;
    // An entry that is not a map still yields one row with an empty label and an empty message,
    // because a missing messages value becomes a list of one invalid variant.
    for (const QVariant &entry : details) {
        const QVariantMap map = entry.toMap();
        const QString label = humaniseField(map.value(QStringLiteral("field")).toString());
        const QVariant value = map.value(QStringLiteral("messages"));
        // A list stays a list; a single value counts as a list of one.
        QVariantList items = value.typeId() == QMetaType::QStringList
                                 ? [&] {
                                       QVariantList list;
                                       for (const QString &s : value.toStringList())
                                           list << s;
                                       return list;
                                   }()
                                 : value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList{value};
        // For example, {field: "password_confirmation", messages: ["validation.confirmed", "Too
        // weak"]} gives two rows labelled "Password Confirmation", reading "The confirmation does
        // not match." and "Too weak".
        for (const QVariant &item : items) {
            rows << QVariantMap{{QStringLiteral("label"), label},
                                {QStringLiteral("message"), itemMessage(item.toString())}};
        }
    }
    return rows;
}

QString AppErrorDialog::humaniseField(const QString &field)
{
    // Underscores become spaces, then each word's first letter is upper-cased and the rest keep
    // their case, so "first_NAME" gives "First NAME"; doubled separators leave empty words, which
    // join back as double spaces.
    QStringList words = QString(field).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
    for (QString &word : words) {
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

QString AppErrorDialog::itemMessage(const QString &item)
{
    static const QString prefix = QStringLiteral("validation.");
    if (!item.startsWith(prefix))
        return item;
    // "validation.min" gives "The value is too short."; an unknown code such as "validation.foo"
    // gives "Invalid value."; the prefix and the codes match case-sensitively.
    return ruleTexts().value(item.mid(prefix.size()), QStringLiteral("Invalid value."));
}

QString AppErrorDialog::severityIcon(int severity)
{
    // The int from QML is clamped first, so an unknown severity shows the Error icon.
    return ErrorSeverity::iconName(toSeverity(severity));
}

QColor AppErrorDialog::severityColor(int severity)
{
    // Clamped the same way, so an unknown severity gets the Error colour.
    return ErrorSeverity::color(toSeverity(severity));
}
