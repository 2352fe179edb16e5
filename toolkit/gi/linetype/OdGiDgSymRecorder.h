#pragma once
// OdGiDgSymRecorder: the private vectorizer a compound linetype draws a symbol
// through, once, when it loads the linetype. Its conveyor ends in a branch: one
// way into the symbol's stream, the other into an extents accumulator. The
// traits the symbol sets (colours, fill type, lineweight, drawing flags,
// secondary colour) are written to the stream as well, so that a replay can
// apply them. Used on the stack for one recording.

#include "gi/conveyor/OdGiConveyorEmbranchment.h"
#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/linetype/OdGiDgSymContainer.h"
#include "gi/vectorizer/OdGiBaseVectorizer.h"

class OdGiDgSymDrawable;
class OdGiDrawable;

class OdGiDgSymRecorder : public OdGiBaseVectorizer {
public:
    // 255 when the extents accumulator's or the branch's class is not registered.
    OdGiDgSymRecorder();
    ~OdGiDgSymRecorder() override;

    // Draws the symbol into the target's stream and stores its extents there.
    // False when the drawable throws (the stream is then not to be used) or drew
    // nothing measurable.
    static bool record(OdGiDgSymDrawable& target, const OdGiDrawable* pSymbol, OdGiContext* pContext);

    void setColor(OdUInt16 color) override;
    void setTrueColor(const OdCmEntityColor& color) override;
    void setFillType(OdInt32 fillType) override;
    void setLineWeight(OdInt32 lineWeight) override;
    void setDrawFlags(OdUInt32 drawFlags) override;
    void setSecondaryTrueColor(const OdCmEntityColor& color) override;

    void addRef() override {}
    void release() override {}
    OdInt32 refCount() const override { return 1; }

private:
    OdGiDgSymContainer* m_pContainer = nullptr;
    OdGiExtAccumPtr m_pExtentsNode;
    OdGiConveyorEmbranchmentPtr m_pBranchNode;
};
