#pragma once
// OdGiLineWeightFillSaver: keeps the traits' line weight, fill type and fill plane
// while lightweight polylines, text and shapes change them, and puts them back
// when it ends (also when an error passes through). A restore sets only what
// differs and then calls the context's onTraitsModified once; a fill plane present
// both before and after is left as it is, even when its normal changed. Without
// traits it does nothing.

#include "ge/OdGeVector3d.h"
#include "runtime/OdaCommon.h"

class OdGiConveyorContext;
class OdGiSubEntityTraits;

class OdGiLineWeightFillSaver {
public:
    // The given line weight and fill type stand until the traits replace them.
    OdGiLineWeightFillSaver(OdGiConveyorContext* pContext, OdGiSubEntityTraits* pTraits, OdInt32 lineWeight = 0,
                            OdInt32 fillType = 2);
    ~OdGiLineWeightFillSaver();
    OdGiLineWeightFillSaver(const OdGiLineWeightFillSaver&) = delete;
    OdGiLineWeightFillSaver& operator=(const OdGiLineWeightFillSaver&) = delete;

    // Brings the traits to these values (pFillPlane null: no fill plane).
    void restore(OdInt32 lineWeight, OdInt32 fillType, const OdGeVector3d* pFillPlane);

    OdInt32 savedLineWeight() const { return m_lineWeight; }
    OdInt32 savedFillType() const { return m_fillType; }
    // The saved fill plane's normal, or null when the traits had none.
    const OdGeVector3d* savedFillPlane() const { return m_pFillPlane; }

private:
    OdInt32 m_lineWeight;
    OdInt32 m_fillType;
    OdGeVector3d m_fillPlane;
    const OdGeVector3d* m_pFillPlane = nullptr;
    OdGiSubEntityTraits* m_pTraits;
    OdGiConveyorContext* m_pContext;
};
