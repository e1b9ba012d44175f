// The theme's values and the logo's sizes.
#include "core/theme/app_theme.h"
#include "core/theme/design_scale.h"
#include "core/widgets/app_logo.h"

#include <QTest>

class TestThemeAndLogo : public QObject {
    Q_OBJECT

private slots:
    void eachReadBuildsAnEqualTheme()
    {
        const ThemeData a = AppTheme::lightTheme();
        const ThemeData b = AppTheme::lightTheme();
        QVERIFY(&a != &b);
        QVERIFY(a == b);
    }

    void keyValues()
    {
        const ThemeData t = AppTheme::lightTheme();
        QCOMPARE(t.colorScheme.primary.rgba(), 0xFFF97316u);
        QCOMPARE(t.colorScheme.secondary.rgba(), 0xFF059669u);
        QCOMPARE(t.colorScheme.shadow.rgba(), 0x1A000000u);
        QCOMPARE(t.scaffoldBackground.rgba(), 0xFFFAF8F5u);
        QCOMPARE(t.textTheme.displayLarge.size, 32.0);
        QCOMPARE(t.textTheme.displayLarge.weight, 700);
        QCOMPARE(t.textTheme.bodyMedium.color.rgba(), 0xFF666666u);
        QCOMPARE(t.textTheme.labelSmall.color.rgba(), 0xFF999999u);
        QCOMPARE(t.components.inputBorderWidth, 1.0);
        QCOMPARE(t.components.inputFocusedBorderWidth, 2.0);
        QCOMPARE(t.components.inputFocusedBorder.rgba(), 0xFFF97316u);
        QCOMPARE(t.components.inputErrorBorder.rgba(), 0xFFFF3B30u);
        QCOMPARE(t.components.outlinedButton.borderWidth, 1.5);
        QCOMPARE(t.components.dialogRadius, 20.0);
        for (const TextStyle *s : {&t.textTheme.displayLarge, &t.textTheme.bodySmall, &t.components.appBarTitle})
            QCOMPARE(s->family, QString("Poppins"));
    }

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
        DesignScale *s = DesignScale::instance();
        s->setScreenSize(window);
        QCOMPARE(s->scaleWidth(), sw);
        QCOMPARE(s->scaleHeight(), sh);
        QCOMPARE(s->scaleText(), sw);
        QCOMPARE(s->scaleRadius(), qMin(sw, sh));
    }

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
        const qreal s = AppLogoGeometry::resolvedSize(style, size, widthScale);
        QCOMPARE(AppLogoGeometry::imageBox(style, s), imageBox);
    }

    void logoStyleTextForm()
    {
        QCOMPARE(AppLogoStyle::toString(AppLogoStyle::IconOnly), QString("AppLogoStyle.iconOnly"));
        QCOMPARE(AppLogoStyle::toString(AppLogoStyle::Horizontal), QString("AppLogoStyle.horizontal"));
        QCOMPARE(AppLogoStyle::toString(AppLogoStyle::Vertical), QString("AppLogoStyle.vertical"));
    }
};

QTEST_GUILESS_MAIN(TestThemeAndLogo)
#include "tst_theme_and_logo.moc"
