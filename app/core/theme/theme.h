/*
 * Gives QML the light theme as a singleton whose properties are all CONSTANT. The constructor
 * copies AppTheme::lightTheme() into m_data once, and each getter reads one field of that copy, so
 * screens see the same values for the object's whole life and no change signals exist. Colours and
 * sizes pass through unchanged and text styles go out as TextStyle gadgets. Button styles are
 * copied into ButtonStyleValue gadgets, the disabled colours come from onSurface through
 * MaterialColors::withOpacity, and elevationShadow lets QML work out a shadow when asked.
 */
#pragma once

#include <QObject>
#include <QQmlEngine>

#include "core/theme/app_theme.h"
#include "core/theme/material_colors_singleton.h"

// A button style as QML sees it.
struct ButtonStyleValue {
    // Matches ButtonStyle field for field and in the same order, so toValue can copy by aggregate
    // initialisation. A new field in ButtonStyle needs the same field here, a matching Q_PROPERTY
    // and an entry in toValue before QML can see it.
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
    Q_PROPERTY(qreal elevation MEMBER elevation CONSTANT)
    Q_PROPERTY(qreal paddingH MEMBER paddingH CONSTANT)
    Q_PROPERTY(qreal paddingV MEMBER paddingV CONSTANT)
    Q_PROPERTY(qreal radius MEMBER radius CONSTANT)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
    Q_PROPERTY(TextStyle label MEMBER label CONSTANT)
public:
    // The defaults here match ButtonStyle, but every value QML sees comes from toValue.
    QColor background, foreground;
    qreal elevation = 0, paddingH = 0, paddingV = 0, radius = 0, borderWidth = 0;
    QColor borderColor;
    // label is a TextStyle gadget, so QML reaches nested values such as elevatedButton.label.font.
    TextStyle label;
};

// The theme for the screens: colours, text styles and component values of AppTheme::lightTheme().
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor onTertiary READ onTertiary CONSTANT)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer CONSTANT)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor onBackground READ onBackground CONSTANT)
    // Disabled controls: their surface and their content (main text at 12 % and 38 %).
    Q_PROPERTY(QColor disabledContainer READ disabledContainer CONSTANT)
    Q_PROPERTY(QColor disabledContent READ disabledContent CONSTANT)
    Q_PROPERTY(TextStyle displayLarge READ displayLarge CONSTANT)
    Q_PROPERTY(TextStyle displayMedium READ displayMedium CONSTANT)
    Q_PROPERTY(TextStyle displaySmall READ displaySmall CONSTANT)
    Q_PROPERTY(TextStyle headlineLarge READ headlineLarge CONSTANT)
    Q_PROPERTY(TextStyle headlineMedium READ headlineMedium CONSTANT)
    Q_PROPERTY(TextStyle headlineSmall READ headlineSmall CONSTANT)
    Q_PROPERTY(TextStyle titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(TextStyle titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(TextStyle titleSmall READ titleSmall CONSTANT)
    Q_PROPERTY(TextStyle bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(TextStyle bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(TextStyle bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(TextStyle labelLarge READ labelLarge CONSTANT)
    Q_PROPERTY(TextStyle labelMedium READ labelMedium CONSTANT)
    Q_PROPERTY(TextStyle labelSmall READ labelSmall CONSTANT)
    Q_PROPERTY(QColor appBarBackground READ appBarBackground CONSTANT)
    Q_PROPERTY(QColor appBarForeground READ appBarForeground CONSTANT)
    Q_PROPERTY(QColor cardShadow READ cardShadow CONSTANT)
    Q_PROPERTY(QColor inputFill READ inputFill CONSTANT)
    Q_PROPERTY(QColor inputBorder READ inputBorder CONSTANT)
    Q_PROPERTY(QColor inputFocusedBorder READ inputFocusedBorder CONSTANT)
    Q_PROPERTY(QColor inputErrorBorder READ inputErrorBorder CONSTANT)
    Q_PROPERTY(QColor chipBackground READ chipBackground CONSTANT)
    Q_PROPERTY(QColor chipSelected READ chipSelected CONSTANT)
    Q_PROPERTY(QColor dialogBackground READ dialogBackground CONSTANT)
    Q_PROPERTY(QColor fabBackground READ fabBackground CONSTANT)
    Q_PROPERTY(QColor fabForeground READ fabForeground CONSTANT)
    Q_PROPERTY(QColor bottomBarBackground READ bottomBarBackground CONSTANT)
    Q_PROPERTY(QColor bottomBarSelected READ bottomBarSelected CONSTANT)
    Q_PROPERTY(QColor bottomBarUnselected READ bottomBarUnselected CONSTANT)
    Q_PROPERTY(QColor dividerColor READ dividerColor CONSTANT)
    Q_PROPERTY(QColor iconColor READ iconColor CONSTANT)
    Q_PROPERTY(qreal appBarIconSize READ appBarIconSize CONSTANT)
    Q_PROPERTY(qreal appBarElevation READ appBarElevation CONSTANT)
    Q_PROPERTY(qreal appBarScrolledElevation READ appBarScrolledElevation CONSTANT)
    Q_PROPERTY(qreal cardElevation READ cardElevation CONSTANT)
    Q_PROPERTY(qreal cardMargin READ cardMargin CONSTANT)
    Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(qreal inputPadding READ inputPadding CONSTANT)
    Q_PROPERTY(qreal inputRadius READ inputRadius CONSTANT)
    Q_PROPERTY(qreal inputBorderWidth READ inputBorderWidth CONSTANT)
    Q_PROPERTY(qreal inputFocusedBorderWidth READ inputFocusedBorderWidth CONSTANT)
    Q_PROPERTY(qreal chipPaddingH READ chipPaddingH CONSTANT)
    Q_PROPERTY(qreal chipPaddingV READ chipPaddingV CONSTANT)
    Q_PROPERTY(qreal chipRadius READ chipRadius CONSTANT)
    Q_PROPERTY(qreal dialogElevation READ dialogElevation CONSTANT)
    Q_PROPERTY(qreal dialogRadius READ dialogRadius CONSTANT)
    Q_PROPERTY(qreal fabElevation READ fabElevation CONSTANT)
    Q_PROPERTY(qreal bottomBarElevation READ bottomBarElevation CONSTANT)
    Q_PROPERTY(qreal dividerThickness READ dividerThickness CONSTANT)
    Q_PROPERTY(qreal dividerSpace READ dividerSpace CONSTANT)
    Q_PROPERTY(qreal iconSize READ iconSize CONSTANT)
    Q_PROPERTY(TextStyle appBarTitle READ appBarTitle CONSTANT)
    Q_PROPERTY(TextStyle inputLabel READ inputLabel CONSTANT)
    Q_PROPERTY(TextStyle inputHint READ inputHint CONSTANT)
    Q_PROPERTY(TextStyle inputError READ inputError CONSTANT)
    Q_PROPERTY(TextStyle chipLabel READ chipLabel CONSTANT)
    Q_PROPERTY(TextStyle dialogTitle READ dialogTitle CONSTANT)
    Q_PROPERTY(TextStyle dialogContent READ dialogContent CONSTANT)
    Q_PROPERTY(ButtonStyleValue elevatedButton READ elevatedButton CONSTANT)
    Q_PROPERTY(ButtonStyleValue textButton READ textButton CONSTANT)
    Q_PROPERTY(ButtonStyleValue outlinedButton READ outlinedButton CONSTANT)
public:
    // The QML engine builds the singleton through this constructor. m_data is set here and no
    // member writes it again, which is what keeps every CONSTANT property true; values that change
    // at run time would need NOTIFY signals in place of CONSTANT.
    explicit Theme(QObject *parent = nullptr) : QObject(parent), m_data(AppTheme::lightTheme()) {}

    // The reference points into this object and is valid only while the Theme lives; C++ code that
    // needs many values can read ThemeData here instead of going through the getters one by one.
    const ThemeData &data() const { return m_data; }
    // Holds the same family that every TextStyle carries; if loadFonts did not register it, QFont
    // falls back to a system font.
    QString fontFamily() const { return m_data.fontFamily; }
    // Kept apart from colorScheme.background; lightTheme gives the two different values.
    QColor scaffoldBackground() const { return m_data.scaffoldBackground; }
    // Same value as AppTheme::primary(), since both come from kPrimary.
    QColor primary() const { return m_data.colorScheme.primary; }
    QColor onPrimary() const { return m_data.colorScheme.onPrimary; }
    QColor primaryContainer() const { return m_data.colorScheme.primaryContainer; }
    QColor onPrimaryContainer() const { return m_data.colorScheme.onPrimaryContainer; }
    QColor secondary() const { return m_data.colorScheme.secondary; }
    QColor onSecondary() const { return m_data.colorScheme.onSecondary; }
    QColor secondaryContainer() const { return m_data.colorScheme.secondaryContainer; }
    QColor onSecondaryContainer() const { return m_data.colorScheme.onSecondaryContainer; }
    QColor tertiary() const { return m_data.colorScheme.tertiary; }
    QColor onTertiary() const { return m_data.colorScheme.onTertiary; }
    QColor tertiaryContainer() const { return m_data.colorScheme.tertiaryContainer; }
    QColor onTertiaryContainer() const { return m_data.colorScheme.onTertiaryContainer; }
    QColor error() const { return m_data.colorScheme.error; }
    QColor onError() const { return m_data.colorScheme.onError; }
    QColor surface() const { return m_data.colorScheme.surface; }
    QColor onSurface() const { return m_data.colorScheme.onSurface; }
    QColor surfaceContainerHighest() const { return m_data.colorScheme.surfaceContainerHighest; }
    QColor outline() const { return m_data.colorScheme.outline; }
    QColor shadow() const { return m_data.colorScheme.shadow; }
    QColor background() const { return m_data.colorScheme.background; }
    QColor onBackground() const { return m_data.colorScheme.onBackground; }
    // Keeps onSurface's red, green and blue and sets alpha to exactly 0.12, whatever alpha
    // onSurface has, giving a faint tint of the main text colour.
    QColor disabledContainer() const { return MaterialColors::withOpacity(m_data.colorScheme.onSurface, 0.12); }
    // Same colour at alpha 0.38. Neither disabled colour is stored; both are rebuilt on each read.
    QColor disabledContent() const { return MaterialColors::withOpacity(m_data.colorScheme.onSurface, 0.38); }
    // TextStyle getters return copies; QML reads .font, .color, .size and .weight, and each read
    // of .font builds a new QFont from the family, size and weight.
    TextStyle displayLarge() const { return m_data.textTheme.displayLarge; }
    TextStyle displayMedium() const { return m_data.textTheme.displayMedium; }
    TextStyle displaySmall() const { return m_data.textTheme.displaySmall; }
    TextStyle headlineLarge() const { return m_data.textTheme.headlineLarge; }
    TextStyle headlineMedium() const { return m_data.textTheme.headlineMedium; }
    TextStyle headlineSmall() const { return m_data.textTheme.headlineSmall; }
    TextStyle titleLarge() const { return m_data.textTheme.titleLarge; }
    TextStyle titleMedium() const { return m_data.textTheme.titleMedium; }
    TextStyle titleSmall() const { return m_data.textTheme.titleSmall; }
    TextStyle bodyLarge() const { return m_data.textTheme.bodyLarge; }
    TextStyle bodyMedium() const { return m_data.textTheme.bodyMedium; }
    TextStyle bodySmall() const { return m_data.textTheme.bodySmall; }
    TextStyle labelLarge() const { return m_data.textTheme.labelLarge; }
    TextStyle labelMedium() const { return m_data.textTheme.labelMedium; }
    TextStyle labelSmall() const { return m_data.textTheme.labelSmall; }
    // appBarBackground and appBarForeground match surface and onSurface, since lightTheme gives
    // each pair the same white and main-text constants.
    QColor appBarBackground() const { return m_data.components.appBarBackground; }
    QColor appBarForeground() const { return m_data.components.appBarForeground; }
    QColor cardShadow() const { return m_data.components.cardShadow; }
    // inputFill and chipBackground share kSand with surfaceContainerHighest, and inputBorder and
    // dividerColor share kOutline with outline, so editing one constant moves all of them.
    QColor inputFill() const { return m_data.components.inputFill; }
    QColor inputBorder() const { return m_data.components.inputBorder; }
    QColor inputFocusedBorder() const { return m_data.components.inputFocusedBorder; }
    QColor inputErrorBorder() const { return m_data.components.inputErrorBorder; }
    QColor chipBackground() const { return m_data.components.chipBackground; }
    QColor chipSelected() const { return m_data.components.chipSelected; }
    QColor dialogBackground() const { return m_data.components.dialogBackground; }
    QColor fabBackground() const { return m_data.components.fabBackground; }
    QColor fabForeground() const { return m_data.components.fabForeground; }
    QColor bottomBarBackground() const { return m_data.components.bottomBarBackground; }
    QColor bottomBarSelected() const { return m_data.components.bottomBarSelected; }
    QColor bottomBarUnselected() const { return m_data.components.bottomBarUnselected; }
    QColor dividerColor() const { return m_data.components.dividerColor; }
    QColor iconColor() const { return m_data.components.iconColor; }
    // These sizes are the defaults written in ComponentThemes; lightTheme assigns none of them, so
    // changing one means editing that initialiser or assigning it in lightTheme.
    qreal appBarIconSize() const { return m_data.components.appBarIconSize; }
    qreal appBarElevation() const { return m_data.components.appBarElevation; }
    qreal appBarScrolledElevation() const { return m_data.components.appBarScrolledElevation; }
    // cardElevation is 2; passed to elevationShadow it gives blur 6, offset 1.5 and alpha 0.13.
    qreal cardElevation() const { return m_data.components.cardElevation; }
    qreal cardMargin() const { return m_data.components.cardMargin; }
    qreal cardRadius() const { return m_data.components.cardRadius; }
    qreal inputPadding() const { return m_data.components.inputPadding; }
    qreal inputRadius() const { return m_data.components.inputRadius; }
    qreal inputBorderWidth() const { return m_data.components.inputBorderWidth; }
    qreal inputFocusedBorderWidth() const { return m_data.components.inputFocusedBorderWidth; }
    qreal chipPaddingH() const { return m_data.components.chipPaddingH; }
    qreal chipPaddingV() const { return m_data.components.chipPaddingV; }
    qreal chipRadius() const { return m_data.components.chipRadius; }
    // dialogElevation 8, like bottomBarElevation, gives blur 15, offset 4.5 and alpha 0.28 through
    // elevationShadow; fabElevation 4 gives blur 9, offset 2.5 and alpha 0.18.
    qreal dialogElevation() const { return m_data.components.dialogElevation; }
    qreal dialogRadius() const { return m_data.components.dialogRadius; }
    qreal fabElevation() const { return m_data.components.fabElevation; }
    qreal bottomBarElevation() const { return m_data.components.bottomBarElevation; }
    qreal dividerThickness() const { return m_data.components.dividerThickness; }
    qreal dividerSpace() const { return m_data.components.dividerSpace; }
    qreal iconSize() const { return m_data.components.iconSize; }
    // Component text styles hold their own size and colour instead of pointing at a textTheme
    // entry: dialogContent and bodyMedium are both 14, weight 400, in the secondary text colour,
    // yet editing one leaves the other unchanged.
    TextStyle appBarTitle() const { return m_data.components.appBarTitle; }
    TextStyle inputLabel() const { return m_data.components.inputLabel; }
    TextStyle inputHint() const { return m_data.components.inputHint; }
    TextStyle inputError() const { return m_data.components.inputError; }
    TextStyle chipLabel() const { return m_data.components.chipLabel; }
    TextStyle dialogTitle() const { return m_data.components.dialogTitle; }
    TextStyle dialogContent() const { return m_data.components.dialogContent; }
    // Each read builds a new ButtonStyleValue from m_data through toValue.
    ButtonStyleValue elevatedButton() const { return toValue(m_data.components.elevatedButton); }
    ButtonStyleValue textButton() const { return toValue(m_data.components.textButton); }
    ButtonStyleValue outlinedButton() const { return toValue(m_data.components.outlinedButton); }

    // The shadow of a surface at that elevation (see AppTheme::shadowForElevation).
    Q_INVOKABLE ShadowStyle elevationShadow(qreal elevation) const { return AppTheme::shadowForElevation(elevation); }

private:
    // Copies by position, so the brace list must follow ButtonStyleValue's member order. Swapping
    // paddingH and paddingV in either struct still compiles but sends the wrong padding to QML.
    static ButtonStyleValue toValue(const ButtonStyle &s)
    {
        return ButtonStyleValue{s.background, s.foreground, s.elevation, s.paddingH, s.paddingV, s.radius, s.borderWidth, s.borderColor, s.label};
    }

    // The one copy of the theme that every getter reads; it is filled once, in the constructor.
    ThemeData m_data;
};
