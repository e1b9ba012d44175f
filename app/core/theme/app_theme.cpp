/*
 * Builds the app's one light theme from fixed ARGB constants, works out shadows from an elevation,
 * and registers the bundled font files. lightTheme fills a new ThemeData on each call through the
 * argb and style helpers, so every text style carries AppTheme::kFontFamily. The shared constants
 * keep the scheme, the text theme and the components in step. Only fonts registered by loadFonts
 * let that family resolve; if Poppins is not registered, a warning says the system font is used.
 */
#include "core/theme/app_theme.h"

#include <QDir>
#include <QFontDatabase>

#include <cstdio>

// setPixelSize does not accept values below 1, so the size is rounded and then held at 1 or more:
// 0.4 rounds to 0 and becomes 1. The int weight is cast straight to QFont::Weight, so it must be
// one of Qt's 100–900 weight values, as every style() call here passes.
QFont TextStyle::font() const
{
    QFont f(family);
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

namespace {
// Takes 0xAARRGGBB with alpha in the top byte, so constants starting with FF are opaque.
QColor argb(quint32 v) { return QColor::fromRgba(v); }
// Every style gets the theme family; only size, weight and colour differ.
TextStyle style(qreal size, int weight, quint32 color)
{
    return TextStyle{AppTheme::kFontFamily, size, weight, argb(color)};
}
// Colours that fill more than one role; changing one here changes the scheme, the text styles and
// the components together.
constexpr quint32 kPrimary = 0xFFF97316;
constexpr quint32 kMainText = 0xFF1A1A1A;
constexpr quint32 kSecondaryText = 0xFF666666;
constexpr quint32 kFaintText = 0xFF999999;
constexpr quint32 kWhite = 0xFFFFFFFF;
constexpr quint32 kSand = 0xFFF5F1EB;
constexpr quint32 kOutline = 0xFFE0E0E0;
constexpr quint32 kError = 0xFFFF3B30;
} // namespace

QColor AppTheme::primary()
{
    return argb(kPrimary);
}

// Returns a new value on each call; Theme copies it once when it is built, so an edit here reaches
// QML only through a new Theme.
ThemeData AppTheme::lightTheme()
{
    ThemeData t;
    t.fontFamily = kFontFamily;

    ColorScheme &c = t.colorScheme;
    c.primary = argb(kPrimary);
    c.onPrimary = argb(kWhite);
    c.primaryContainer = argb(0xFFFB923C);
    c.onPrimaryContainer = argb(0xFFEA580C);
    c.secondary = argb(0xFF059669);
    c.onSecondary = argb(kWhite);
    c.secondaryContainer = argb(0xFF0D9488);
    c.onSecondaryContainer = argb(0xFF0F766E);
    c.tertiary = argb(0xFFE8DCC4);
    c.onTertiary = argb(kMainText);
    c.tertiaryContainer = argb(0xFFF2E8D6);
    c.onTertiaryContainer = argb(0xFFD4C5A8);
    c.error = argb(kError);
    c.onError = argb(kWhite);
    c.surface = argb(kWhite);
    c.onSurface = argb(kMainText);
    c.surfaceContainerHighest = argb(kSand);
    c.outline = argb(kOutline);
    c.shadow = argb(0x1A000000);
    c.background = argb(kWhite);
    c.onBackground = argb(0xFF000000);
    t.scaffoldBackground = argb(0xFFFAF8F5);

    TextTheme &x = t.textTheme;
    x.displayLarge = style(32, 700, kMainText);
    x.displayMedium = style(28, 700, kMainText);
    x.displaySmall = style(24, 600, kMainText);
    x.headlineLarge = style(22, 600, kMainText);
    x.headlineMedium = style(20, 600, kMainText);
    x.headlineSmall = style(18, 600, kMainText);
    x.titleLarge = style(16, 600, kMainText);
    x.titleMedium = style(14, 600, kMainText);
    x.titleSmall = style(12, 600, kMainText);
    x.bodyLarge = style(16, 400, kMainText);
    x.bodyMedium = style(14, 400, kSecondaryText);
    x.bodySmall = style(12, 400, kSecondaryText);
    x.labelLarge = style(14, 500, kMainText);
    x.labelMedium = style(12, 500, kSecondaryText);
    x.labelSmall = style(10, 500, kFaintText);

    ComponentThemes &k = t.components;
    k.appBarBackground = argb(kWhite);
    k.appBarForeground = argb(kMainText);
    k.appBarTitle = style(18, 600, kMainText);
    k.cardShadow = argb(0x1A000000);
    // Fields in order: background, foreground, elevation, paddingH, paddingV, radius, borderWidth,
    // borderColor, label; {} leaves borderColor as an invalid QColor.
    k.elevatedButton = ButtonStyle{argb(kPrimary), argb(kWhite), 2, 24, 16, 12, 0, {}, style(16, 600, kWhite)};
    k.textButton = ButtonStyle{Qt::transparent, argb(kPrimary), 0, 16, 12, 0, 0, {}, style(14, 600, kPrimary)};
    // The outlined button is the only one with a border: 1.5 wide, in the primary colour.
    k.outlinedButton = ButtonStyle{Qt::transparent, argb(kPrimary), 0, 24, 16, 12, 1.5, argb(kPrimary), style(16, 600, kPrimary)};
    k.inputFill = argb(kSand);
    k.inputBorder = argb(kOutline);
    k.inputFocusedBorder = argb(kPrimary);
    k.inputErrorBorder = argb(kError);
    k.inputLabel = style(14, 400, kSecondaryText);
    k.inputHint = style(14, 400, kFaintText);
    k.inputError = style(12, 400, kError);
    k.chipBackground = argb(kSand);
    k.chipSelected = argb(kPrimary);
    k.chipLabel = style(12, 500, kMainText);
    k.dialogBackground = argb(kWhite);
    k.dialogTitle = style(20, 600, kMainText);
    k.dialogContent = style(14, 400, kSecondaryText);
    k.fabBackground = argb(kPrimary);
    k.fabForeground = argb(kWhite);
    k.bottomBarBackground = argb(kWhite);
    k.bottomBarSelected = argb(kPrimary);
    k.bottomBarUnselected = argb(kFaintText);
    k.dividerColor = argb(kOutline);
    k.iconColor = argb(kMainText);
    return t;
}

ShadowStyle AppTheme::shadowForElevation(qreal elevation)
{
    // Zero, negative and NaN all fail this test and get the default transparent shadow with no
    // blur or offset. Otherwise elevation 2 gives blur 6, offset 1.5 and alpha 0.13, and elevation
    // 8 gives blur 15, offset 4.5 and alpha 0.28; alpha stops at 0.3 from elevation 8.8 upwards.
    if (!(elevation > 0))
        return {};
    ShadowStyle shadow;
    shadow.blur = 3 + 1.5 * elevation;
    shadow.offsetY = 0.5 + 0.5 * elevation;
    shadow.color = QColor::fromRgbF(0, 0, 0, qMin(0.08 + 0.025 * elevation, 0.3));
    return shadow;
}

int AppTheme::loadFonts(const QString &assetsRoot, FontSet set)
{
    static const QStringList splashFonts{QStringLiteral("Poppins_400Regular.ttf"), QStringLiteral("Poppins_500Medium.ttf"),
                                         QStringLiteral("Poppins_700Bold.ttf")};
    const QDir dir(QDir(assetsRoot).filePath(QStringLiteral("assets/fonts")));
    int loaded = 0;
    // Only .ttf files directly inside assetsRoot/assets/fonts are scanned; a missing folder gives
    // an empty list, a result of 0 and the warning.
    for (const QString &name : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        // Splash keeps exactly the three listed files and AllButSplash skips exactly those, so a
        // Splash pass followed by an AllButSplash pass registers each file once.
        if ((set == FontSet::Splash && !splashFonts.contains(name)) || (set == FontSet::AllButSplash && splashFonts.contains(name)))
            continue;
        if (QFontDatabase::addApplicationFont(dir.filePath(name)) >= 0)
            ++loaded;
    }
    // The Poppins check runs only for All and Splash, so an AllButSplash pass never warns.
    if (set != FontSet::AllButSplash && !QFontDatabase::families().contains(kFontFamily))
        std::fprintf(stderr, "Poppins fonts not found in %s: using the system font.\n", qPrintable(dir.path()));
    return loaded;
}
