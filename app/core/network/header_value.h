#pragma once

#include <QByteArray>

// Whether a request header's name or value can be sent as it is: it must not be able to end the
// header (CR, LF) or hide bytes (NUL).
inline bool isSafeHeaderValue(const QByteArray &value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}
