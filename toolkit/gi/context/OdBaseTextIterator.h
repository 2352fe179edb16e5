#pragma once
// OdBaseTextIterator: the character reader the graphics system is handed for a text. An
// implementation decodes the text as OdTextIterator does and is reference counted.

#include "gi/context/OdTextIterator.h"
#include "runtime/OdRxObject.h"

class OdBaseTextIterator : public OdRxObject {
public:
    // The next decoded character; 0 at the end.
    virtual OdUInt16 nextChar() = 0;
    // What is known about the character returned last.
    virtual const OdCharacterProperties* currentCharProperties() const = 0;
    // Where the next character begins in the text.
    virtual const OdChar* currentPosition() const = 0;

    OD_RX_DECLARE_CLASS(OdBaseTextIterator)
};
typedef OdSmartPtr<OdBaseTextIterator> OdBaseTextIteratorPtr;
