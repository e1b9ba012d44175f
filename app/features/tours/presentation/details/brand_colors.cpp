/*
 * Reads the light theme's primary colour once, then returns that cached value.
 */
#include "features/tours/presentation/details/brand_colors.h"

#include "core/theme/app_theme.h"

QColor brandPrimary()
{
    static const QColor primary = AppTheme::lightTheme().colorScheme.primary;
    return primary;
}
