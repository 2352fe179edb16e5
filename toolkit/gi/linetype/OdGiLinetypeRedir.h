#pragma once
// OdGiLinetypeRedir ("OdGiLinetypeRedir"): the linetype node a vectorizer puts into
// its conveyor. It draws nothing itself: it holds a plain linetyper and, from the
// first compound linetype on, a compound one, and wires its sources to whichever
// is active. Settings reach both nodes (the plain one first); questions are
// answered by the active one.
//
// Modes: 0 the plain node is active, 1 the compound node is active.

#include "gi/linetype/OdGiDgLinetyper.h"

class OdGiLinetypeRedir : public OdGiDgLinetyper {
    OD_RX_DECLARE_CLASS(OdGiLinetypeRedir)

    // 1 makes the compound node when there is none yet; any other value than 0
    // and 1 changes no node. The sources are rewired only when the mode changes.
    virtual void setMode(int mode) = 0;
    virtual int mode() const = 0;
    virtual OdGiLinetyper* currentLinetyper() = 0;
    virtual OdGiConveyorNode* currentNode() = 0;

    // Registers the class under OdGiDgLinetyper (313 when registered already);
    // unregisters it (255 when not registered).
    static void rxInit();
    static void rxUninit();
    // 255 when the class (or, inside, the plain linetyper's) is not registered.
    static OdSmartPtr<OdGiLinetypeRedir> createObject();
};
typedef OdSmartPtr<OdGiLinetypeRedir> OdGiLinetypeRedirPtr;
