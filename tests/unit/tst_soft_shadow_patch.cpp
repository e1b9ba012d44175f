// The shared shadow picture: stretched around a surface, it gives the pixels that Qt5Compat's
// RectangularGlow (spread 0.1, corners radius + blur) draws there; and the fonts the splash screen
// needs are registered apart from the others.
#include "core/theme/app_theme.h"
#include "core/widgets/soft_shadow_patch.h"

#include <QFontDatabase>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// RectangularGlow's shader, evaluated at the centre of pixel (x, y) of its full width x height area.
double glowAlpha(double x, double y, double width, double height, double extent, double alpha)
{
    const auto smooth = [](double edge, double v) {
        const double t = std::clamp(v / edge, 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    const double across = smooth(extent, std::min(x, width - x)) * smooth(extent, std::min(y, height - y));
    const double level = std::clamp((across - 0.05) / 0.9, 0.0, 1.0);
    return alpha * level * level;
}

} // namespace

class TestSoftShadowPatch : public QObject {
    Q_OBJECT

private slots:
    void stretchedPictureMatchesTheEffect_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("blur");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QColor>("color");
        // A tour card (elevation 2), a header bar without corners, a dialog, a wide bar.
        QTest::newRow("card") << 186 << 286 << 6 << 19 << QColor::fromRgbF(0, 0, 0, 0.13);
        QTest::newRow("header") << 430 << 90 << 6 << 0 << QColor::fromRgbF(0, 0, 0, 0.13);
        QTest::newRow("dialog") << 340 << 220 << 15 << 28 << QColor::fromRgbF(0, 0, 0, 0.28);
        QTest::newRow("coloured") << 300 << 64 << 10 << 0 << QColor(0x1A, 0x40, 0x80, 0x60);
    }

    void stretchedPictureMatchesTheEffect()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, blur);
        QFETCH(int, radius);
        QFETCH(QColor, color);
        const ShadowPatch patch = SoftShadowPatch::patch(width, height, blur, radius, color);
        QVERIFY(patch.fits);
        QCOMPARE(patch.source.scheme(), QStringLiteral("image"));
        const QImage picture = SoftShadowPatch::render(patch.source.path().mid(1));
        QCOMPARE(picture.size(), QSize(2 * patch.border + 1, 2 * patch.border + 1));

        const int fullWidth = qRound(width + 2 * patch.outset), fullHeight = qRound(height + 2 * patch.outset);
        const double corner = patch.outset - blur;
        const double extent = 0.81 * blur + 2 * corner;
        // The picture's column (row) that a pixel of the stretched picture shows.
        const auto source = [&](int at, int full) {
            if (at < patch.border)
                return at;
            if (at >= full - patch.border)
                return at - (full - picture.width());
            return patch.border;
        };
        int worst = 0;
        for (int y = 0; y < fullHeight; ++y) {
            for (int x = 0; x < fullWidth; ++x) {
                const double expected = glowAlpha(x + 0.5, y + 0.5, fullWidth, fullHeight, extent, color.alphaF()) * 255;
                const int got = qAlpha(picture.pixel(source(x, fullWidth), source(y, fullHeight)));
                worst = std::max(worst, int(std::ceil(std::abs(got - expected))));
            }
        }
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("a pixel differs by %1 levels").arg(worst)));
        // Premultiplied colour.
        const QRgb middle = picture.pixel(patch.border, patch.border);
        QCOMPARE(qAlpha(middle), qRound(color.alphaF() * 255));
        QVERIFY(std::abs(qRed(middle) - color.redF() * color.alphaF() * 255) <= 1);
        QVERIFY(std::abs(qBlue(middle) - color.blueF() * color.alphaF() * 255) <= 1);
    }

    // Surfaces that share a look share one picture.
    void sameLookSamePicture()
    {
        const QColor shade = QColor::fromRgbF(0, 0, 0, 0.13);
        QCOMPARE(SoftShadowPatch::patch(186, 286, 6, 19, shade).source, SoftShadowPatch::patch(240, 330, 6, 19, shade).source);
        QVERIFY(SoftShadowPatch::patch(186, 286, 6, 19, shade).source != SoftShadowPatch::patch(186, 286, 6, 12, shade).source);
    }

    // A surface smaller than the picture (a round button) keeps the effect; no shadow, no picture.
    void smallSurfacesAndNoShadow()
    {
        const QColor shade = QColor::fromRgbF(0, 0, 0, 0.13);
        QVERIFY(!SoftShadowPatch::patch(120, 40, 6, 20, shade).fits);
        QVERIFY(!SoftShadowPatch::patch(186, 286, 0, 19, shade).fits);
        QVERIFY(!SoftShadowPatch::patch(186, 286, 6, 19, Qt::transparent).fits);
        QVERIFY(SoftShadowPatch::render(QStringLiteral("nonsense")).isNull());
    }

    // The splash's three weights first; the other weight and the icon font afterwards.
    void splashFontsApart()
    {
        const QString bundle = QStringLiteral(QUILLFEN_BUNDLE_DIR);
        QCOMPARE(AppTheme::loadFonts(bundle, AppTheme::FontSet::Splash), 3);
        QVERIFY(QFontDatabase::families().contains(AppTheme::kFontFamily));
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Material Icons")));
        QCOMPARE(AppTheme::loadFonts(bundle, AppTheme::FontSet::AllButSplash), 2);
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Material Icons")));
    }
};

QTEST_MAIN(TestSoftShadowPatch)
#include "tst_soft_shadow_patch.moc"
