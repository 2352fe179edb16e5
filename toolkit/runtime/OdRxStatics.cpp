#include "runtime/OdRxStatics.h"

#include "runtime/OdDtoaBigInt.h"

// Defined in build order: C++ orders the construction of statics only within one source, and
// destroys them in the reverse order.
namespace {

OdString g_emptyStrings[2] = {OdString(u""), OdString(u"")};
OdMutex g_unusedLock;

// The digit generator's cached powers of five, built here so that the first conversion finds
// them ready; the cache registers its own destruction when it is built.
const struct DigitCacheInit {
    DigitCacheInit() { odInitPowersOfFive(); }
} g_digitCacheInit;

void* g_pPalette = nullptr;

}  // namespace

const OdString* odrxStaticEmptyStrings()
{
    return g_emptyStrings;
}

OdMutex& odrxStaticUnusedLock()
{
    return g_unusedLock;
}

void* odrxStaticPaletteHandle()
{
    return g_pPalette;
}
