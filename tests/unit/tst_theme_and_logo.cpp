// The theme's rules (components follow the scheme, one font) and the logo's sizes.
#include "core/theme/app_theme.h"
#include "core/theme/design_scale.h"
#include "core/widgets/app_logo.h"

#include <QTest>

// Each test builds a fresh light theme and compares its component values with the scheme. A
// component that kept a colour of its own, instead of reading the scheme's, would fail here.
class TestThemeAndLogo : public QObject {
    Q_OBJECT

private slots:
    // lightTheme() is called twice, and the two results must compare equal through ThemeData's
    // operator==. Building the theme therefore depends on nothing that varies between calls.
    void eachReadBuildsAnEqualTheme()
    {
        const ThemeData a = AppTheme::lightTheme();
        const ThemeData b = AppTheme::lightTheme();
        QVERIFY(&a != &b);
        QVERIFY(a == b);
    }

    // The components take their colours from the scheme, so a change of a scheme colour reaches
    // every control that shows it (the values themselves are checked on real controls in QML).
    void componentsFollowTheScheme()
    {
        const ThemeData t = AppTheme::lightTheme();
        const ColorScheme &c = t.colorScheme;
        const ComponentThemes &k = t.components;
        // The brand colour marks what can be pressed and what is active.
        for (const QColor &brand : {k.elevatedButton.background, k.textButton.foreground, k.outlinedButton.foreground,
                                    k.outlinedButton.borderColor, k.inputFocusedBorder, k.chipSelected,
                                    k.bottomBarSelected, k.fabBackground, AppTheme::primary()})
            QCOMPARE(brand, c.primary);
        QCOMPARE(k.elevatedButton.foreground, c.onPrimary);
        QCOMPARE(k.fabForeground, c.onPrimary);
        QCOMPARE(k.inputErrorBorder, c.error);
        QCOMPARE(k.inputError.color, c.error);
        QCOMPARE(k.inputBorder, c.outline);
        QCOMPARE(k.dividerColor, c.outline);
        QCOMPARE(k.inputFill, c.surfaceContainerHighest);
        QCOMPARE(k.chipBackground, c.surfaceContainerHighest);
        for (const QColor &surface : {k.appBarBackground, k.dialogBackground, k.bottomBarBackground})
            QCOMPARE(surface, c.surface);
        QCOMPARE(k.appBarForeground, c.onSurface);
        // Unselected bottom-bar items must differ from the selected colour, and a focused input's
        // border must be wider than its resting one. Otherwise selection and focus would show no
        // visible change.
        QVERIFY(k.bottomBarUnselected != k.bottomBarSelected);
        QVERIFY(k.inputFocusedBorderWidth > k.inputBorderWidth);
    }

    // Each of the three button styles is checked through a pointer into one copied
    // ComponentThemes. This compares the label's colour with the foreground of the same button,
    // not with the brand colour.
    void buttonLabelsTakeTheirButtonsColour()
    {
        const ComponentThemes k = AppTheme::lightTheme().components;
        for (const ButtonStyle *button : {&k.elevatedButton, &k.textButton, &k.outlinedButton})
            QCOMPARE(button->label.color, button->foreground);
    }

    // Covers the fifteen text-theme styles and the ten component text styles. Both the stored
    // family and the QFont built by font() are compared, so a style whose font() ignored its
    // family field would fail even if the field were right.
    void everyTextStyleUsesTheAppFont()
    {
        const ThemeData t = AppTheme::lightTheme();
        const TextTheme &x = t.textTheme;
        const ComponentThemes &k = t.components;
        for (const TextStyle *s : {&x.displayLarge, &x.displayMedium, &x.displaySmall, &x.headlineLarge, &x.headlineMedium,
                                   &x.headlineSmall, &x.titleLarge, &x.titleMedium, &x.titleSmall, &x.bodyLarge,
                                   &x.bodyMedium, &x.bodySmall, &x.labelLarge, &x.labelMedium, &x.labelSmall,
                                   &k.appBarTitle, &k.elevatedButton.label, &k.textButton.label, &k.outlinedButton.label,
                                   &k.inputLabel, &k.inputHint, &k.inputError, &k.chipLabel, &k.dialogTitle,
                                   &k.dialogContent}) {
            QCOMPARE(s->family, AppTheme::kFontFamily);
            QCOMPARE(s->font().family(), AppTheme::kFontFamily);
        }
        QCOMPARE(t.fontFamily, AppTheme::kFontFamily);
    }

    // Expected factors are the window size divided by the 375 by 812 design size. For example, a
    // 430 by 880 window gives 430/375 ≈ 1.147 wide and 880/812 ≈ 1.084 high. In the split-screen
    // row the 400-high window is treated as 700 tall, so the height factor is 700/812 ≈ 0.862, not
    // 400/812.
    void screenScaling_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<qreal>("sw");
        QTest::addColumn<qreal>("sh");
        QTest::newRow("design size") << QSizeF(375, 812) << 1.0 << 1.0;
        QTest::newRow("host start size") << QSizeF(430, 880) << 430 / 375.0 << 880 / 812.0;
        QTest::newRow("split screen: low window counts as 700") << QSizeF(750, 400) << 2.0 << 700 / 812.0;
    }
    void screenScaling()
    {
        QFETCH(QSizeF, window);
        QFETCH(qreal, sw);
        QFETCH(qreal, sh);
        // DesignScale is one process-wide instance, so each row overwrites the size set by the row
        // before. Text follows the width factor and radii the smaller factor; in the split-screen
        // row that is min(2.0, 0.862).
        DesignScale *s = DesignScale::instance();
        s->setScreenSize(window);
        QCOMPARE(s->scaleWidth(), sw);
        QCOMPARE(s->scaleHeight(), sh);
        QCOMPARE(s->scaleText(), sw);
        QCOMPARE(s->scaleRadius(), qMin(sw, sh));
    }

    // A size of 0 asks for the style's default, which widthScale multiplies, while an explicit
    // size stays as given (40 at scale 3 still gives a 40 box). The boxes show the shapes:
    // icon-only is square at the size, so its default at scale 2 gives 120. Vertical is as wide as
    // the size and half as high (100 gives 100 by 50). Horizontal is a square of 0.6 times the
    // size (100 gives 60).
    void logoSizes_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<qreal>("widthScale");
        QTest::addColumn<QSizeF>("imageBox");
        QTest::newRow("icon only, default") << int(AppLogoStyle::IconOnly) << 0.0 << 2.0 << QSizeF(120, 120);
        QTest::newRow("vertical, default") << int(AppLogoStyle::Vertical) << 0.0 << 1.0 << QSizeF(80, 40);
        QTest::newRow("horizontal, default") << int(AppLogoStyle::Horizontal) << 0.0 << 1.5 << QSizeF(72, 72);
        QTest::newRow("explicit 40 is not scaled") << int(AppLogoStyle::IconOnly) << 40.0 << 3.0 << QSizeF(40, 40);
        QTest::newRow("vertical 100") << int(AppLogoStyle::Vertical) << 100.0 << 1.0 << QSizeF(100, 50);
        QTest::newRow("horizontal 100") << int(AppLogoStyle::Horizontal) << 100.0 << 1.0 << QSizeF(60, 60);
    }
    void logoSizes()
    {
        QFETCH(int, style);
        QFETCH(qreal, size);
        QFETCH(qreal, widthScale);
        QFETCH(QSizeF, imageBox);
        // The size is resolved first and the box is computed from the resolved value, so the
        // default and scaling rules are tested through the box alone.
        const qreal s = AppLogoGeometry::resolvedSize(style, size, widthScale);
        QCOMPARE(AppLogoGeometry::imageBox(style, s), imageBox);
    }

    // Each style has a fixed text form, made of the enum's name, a dot and the style name starting
    // in lower case.
    void logoStyleTextForm()
    {
        QCOMPARE(AppLogoStyle::toString(AppLogoStyle::IconOnly), QString("AppLogoStyle.iconOnly"));
        QCOMPARE(AppLogoStyle::toString(AppLogoStyle::Horizontal), QString("AppLogoStyle.horizontal"));
        QCOMPARE(AppLogoStyle::toString(AppLogoStyle::Vertical), QString("AppLogoStyle.vertical"));
    }
};

QTEST_GUILESS_MAIN(TestThemeAndLogo)
#include "tst_theme_and_logo.moc"
