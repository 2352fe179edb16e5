#pragma once
// OdDbTextIterator: the database's text iterator, handed to the graphics system as a
// reference-counted object. OdDbTextIteratorImpl embeds an OdTextIterator over a text with
// a text style's fonts; the text must outlive it.

#include "gi/context/OdBaseTextIterator.h"
#include "runtime/OdGiTextStyleData.h"

class OdDbTextIterator : public OdBaseTextIterator {
public:
    OD_RX_DECLARE_CLASS(OdDbTextIterator)
};
typedef OdSmartPtr<OdDbTextIterator> OdDbTextIteratorPtr;

class OdDbTextIteratorImpl : public OdDbTextIterator {
public:
    // An iterator over length units of text (-1: up to a zero unit), decoding percent codes
    // unless raw, with the style's font and big font. Allocation failure throws
    // std::bad_alloc.
    static OdDbTextIteratorPtr createObject(const OdChar* text, int length, bool raw, OdCodePageId codePage,
        const OdGiTextStyleData& style);

    OdUInt16 nextChar() override { return m_iterator.nextChar(); }
    const OdCharacterProperties* currentCharProperties() const override { return m_iterator.currentCharProperties(); }
    const OdChar* currentPosition() const override { return m_iterator.currentPosition(); }

protected:
    OdDbTextIteratorImpl(const OdChar* text, int length, bool raw, OdCodePageId codePage,
        const OdGiTextStyleData& style);

private:
    OdTextIterator m_iterator;
};
