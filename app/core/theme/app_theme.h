#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// One text style of the theme.
struct TextStyle {
    Q_GADGET
    Q_PROPERTY(QFont font READ font CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(qreal size MEMBER size CONSTANT)
    Q_PROPERTY(int weight MEMBER weight CONSTANT)
public:
    QString family;
    qreal size = 14;
    int weight = 400;
    QColor color;

    QFont font() const;
    bool operator==(const TextStyle &) const = default;
};

// A soft shadow: how far it spreads, how far it falls, how dark it is.
struct ShadowStyle {
    Q_GADGET
    Q_PROPERTY(qreal blur MEMBER blur CONSTANT)
    Q_PROPERTY(qreal offsetY MEMBER offsetY CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
public:
    qreal blur = 0;
    qreal offsetY = 0;
    QColor color = Qt::transparent;
    bool operator==(const ShadowStyle &) const = default;
};

struct ColorScheme {
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, surface, onSurface, surfaceContainerHighest, outline, shadow;
    QColor background, onBackground;
    bool operator==(const ColorScheme &) const = default;
};

struct TextTheme {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;
    bool operator==(const TextTheme &) const = default;
};

struct ButtonStyle {
    QColor background, foreground;
    qreal elevation = 0, paddingH = 0, paddingV = 0, radius = 0, borderWidth = 0;
    QColor borderColor;
    TextStyle label;
    bool operator==(const ButtonStyle &) const = default;
};

struct ComponentThemes {
    // App bar
    QColor appBarBackground, appBarForeground;
    qreal appBarIconSize = 24, appBarElevation = 0, appBarScrolledElevation = 2;
    bool appBarCenterTitle = true;
    TextStyle appBarTitle;
    // Card
    qreal cardElevation = 2, cardMargin = 8, cardRadius = 16;
    QColor cardShadow;
    // Buttons
    ButtonStyle elevatedButton, textButton, outlinedButton;
    // Text fields
    QColor inputFill;
    qreal inputPadding = 16, inputRadius = 12;
    QColor inputBorder, inputFocusedBorder, inputErrorBorder;
    qreal inputBorderWidth = 1, inputFocusedBorderWidth = 2;
    TextStyle inputLabel, inputHint, inputError;
    // Chips
    QColor chipBackground, chipSelected;
    qreal chipPaddingH = 12, chipPaddingV = 8, chipRadius = 20;
    TextStyle chipLabel;
    // Dialogs
    QColor dialogBackground;
    qreal dialogElevation = 8, dialogRadius = 20;
    TextStyle dialogTitle, dialogContent;
    // Floating action button
    QColor fabBackground, fabForeground;
    qreal fabElevation = 4;
    // Bottom navigation bar
    QColor bottomBarBackground, bottomBarSelected, bottomBarUnselected;
    qreal bottomBarElevation = 8;
    // Divider and icons
    QColor dividerColor;
    qreal dividerThickness = 1, dividerSpace = 1;
    qreal iconSize = 24;
    QColor iconColor;
    bool operator==(const ComponentThemes &) const = default;
};

struct ThemeData {
    QString fontFamily;
    ColorScheme colorScheme;
    QColor scaffoldBackground;
    TextTheme textTheme;
    ComponentThemes components;
    bool operator==(const ThemeData &) const = default;
};

// The app's one theme: Material 3, light, orange primary, green secondary, Poppins.
class AppTheme {
public:
    static inline const QString kFontFamily = QStringLiteral("Poppins");

    // Builds a new, complete theme every time it is read.
    static ThemeData lightTheme();
    // The brand's orange, the theme's primary colour (what presenters hand to the screens as an accent).
    static QColor primary();

    // The shadow of a surface raised by `elevation` (0: none). Higher surfaces cast wider, lower and
    // darker shadows; a dialog (8) reads clearly against the dimmed screen behind it.
    static ShadowStyle shadowForElevation(qreal elevation);

    // Which of the bundled fonts to register: all of them, those the splash screen draws with
    // (Poppins regular, medium and bold), or the others (the remaining weights and the icon font).
    enum class FontSet { All, Splash, AllButSplash };

    // Registers the bundled font files (assets/fonts: Poppins and the icon font) of `set`; returns
    // how many loaded.
    static int loadFonts(const QString &assetsRoot, FontSet set = FontSet::All);
};
