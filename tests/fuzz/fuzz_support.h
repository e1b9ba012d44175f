#pragma once

#include "core/errors/exceptions.h"

// Shared by the reader targets.
namespace fuzz {

// Runs one read of arbitrary input: a reader may refuse it with TypeConversionError (the
// repository turns that into "An unexpected error occurred."); anything else that escapes, a crash
// or a sanitizer report is a finding.
template<typename Read>
void expectOnlyConversionErrors(Read read)
{
    try {
        read();
    } catch (const TypeConversionError &) {
    }
}

} // namespace fuzz
