/*
 * Builds the reference-counted iterator from the caller's text and code page and the style's two
 * fonts; the embedded OdTextIterator does the reading.
 */
#include "db/text/OdDbTextIterator.h"

#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbTextIterator, OdBaseTextIterator)

OdDbTextIteratorImpl::OdDbTextIteratorImpl(const OdChar* text, int length, bool raw, OdCodePageId codePage,
    const OdGiTextStyleData& style)
    : m_iterator(text, length, raw, codePage, style.font(), style.bigFont())
{
}

OdDbTextIteratorPtr OdDbTextIteratorImpl::createObject(const OdChar* text, int length, bool raw,
    OdCodePageId codePage, const OdGiTextStyleData& style)
{
    // The result is handed out as its OdDbTextIterator base.
    return OdRxObjectImpl<OdDbTextIteratorImpl, OdDbTextIterator>::createObject(text, length, raw, codePage, style);
}
