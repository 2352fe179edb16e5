#pragma once
// Test support: a selection reactor that records what it is told and answers
// selected with scripted codes (in order; 0 once the script runs out), or throws
// while bThrow is set. Each call to selected records the leaf's drawable, its
// marker, the depth of its path and the viewport's first transform query; each
// call to selectedDesc records the description's drawable.

#include "ge/OdGeMatrix3d.h"
#include "gi/clip/OdGiDrawableDesc.h"
#include "gi/clip/OdGiPathNode.h"
#include "gi/clip/OdGsSelectionReactor.h"
#include "runtime/OdError.h"
#include "runtime/OdGiCommonDraw.h"

#include <deque>
#include <vector>

class RecordingSelectionReactor : public OdGsSelectionReactor {
public:
    struct Hit {
        const OdGiDrawable* pDrawable;
        OdInt32 marker;
        int pathLength;
        OdGeMatrix3d modelToEye;
    };

    OdUInt32 selected(const OdGiPathNode& pathNode, const OdGiViewport& viewport) override
    {
        if (bThrow)
            throw OdError(eInvalidInput);
        int length = 0;
        for (const OdGiPathNode* p = &pathNode; p; p = p->parent())
            ++length;
        hits.push_back({pathNode.transientDrawable(), pathNode.selectionMarker(), length,
                        viewport.getModelToEyeTransform()});
        if (answers.empty())
            return 0;
        const OdUInt32 code = answers.front();
        answers.pop_front();
        return code;
    }
    void selectedDesc(const OdGiDrawableDesc& drawableDesc) override { descs.push_back(drawableDesc.pDrawable); }

    std::deque<OdUInt32> answers;
    bool bThrow = false;
    std::vector<Hit> hits;
    std::vector<const OdGiDrawable*> descs;
};
