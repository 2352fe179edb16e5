#pragma once
// OdGsUpdateTarget: a conveyor node that follows a selection pass through the
// graphics-system vectorizer. Its input takes the vectorizer's chain output; the
// vectorizer tells it when a drawable is complete and when the selection marker
// changes, and asks it nothing else.

#include "gi/conveyor/OdGiConveyorNode.h"

class OdGsUpdateTarget : public OdGiConveyorNode {
public:
    enum Notice : OdInt32 {
        kDrawableDone = 0,
        kMarkerChanged = 1,
    };
    virtual void onVectorizerNotice(Notice notice) = 0;
};
