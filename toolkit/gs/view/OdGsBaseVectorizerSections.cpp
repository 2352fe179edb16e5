// Live sections of the graphics-system vectorizer: a drawable that a live section
// cuts is drawn as the geometry the section gives for it, generated through the
// device's section-geometry manager (or taken from the device's map of such records).
#include "gs/view/OdGsBaseVectorizer.h"

#include "gi/context/OdGiSectionGeometryManager.h"
#include "gs/cache/OdGsModel.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdGiDrawable.h"

#include <vector>

namespace {

// The owner id under which a worker claims the levels whose cut it draws.
constexpr OdUInt32 kSectionClaimId = 1;

enum SectionGroup { kGroupOutline = 0, kGroupSecond = 1, kGroupCut = 2, kGroupFill = 3 };

// Puts the traits' visual style back when it goes.
class VisualStyleRestore {
public:
    explicit VisualStyleRestore(OdGiSubEntityTraits& traits) : m_traits(traits), m_saved(traits.visualStyle()) {}
    ~VisualStyleRestore()
    {
        if (m_traits.visualStyle() != m_saved)
            m_traits.setVisualStyle(m_saved);
    }
    VisualStyleRestore(const VisualStyleRestore&) = delete;
    VisualStyleRestore& operator=(const VisualStyleRestore&) = delete;

private:
    OdGiSubEntityTraits& m_traits;
    OdDbStub* m_saved;
};

}  // namespace

bool OdGsBaseVectorizer::drawLiveSection(const OdGiDrawable* pDrawable, bool& bAnswer)
{
    OdGsBaseVectorizeDevice* pDevice = boundViewRef().baseDevice();
    OdGiSectionGeometryManagerPtr pManager = pDevice ? pDevice->sectionGeometryManager() : OdGiSectionGeometryManagerPtr();
    if (pManager.isNull())
        return false;

    // Inside an update the drawable is placed by the coordinate systems of the
    // levels above it, outermost first, then the current model transform.
    OdGsUpdateLockRecord* pLock = (dependencyFlags() & kDepModelTransform) ? nullptr : updateLockRecord();
    OdGeMatrix3d transform;
    if (pLock) {
        std::vector<const OdGsUpdateLockRecord*> levels;
        for (const OdGsUpdateLockRecord* p = pLock; p; p = p->pEnclosing)
            levels.push_back(p);
        for (auto it = levels.rbegin(); it != levels.rend(); ++it)
            transform = transform * (*it)->coordinateSystem;
        transform = transform * modelToView().modelToWorldTransform();
    } else {
        getModelTransform(transform);
    }

    if (regenAbort()) {
        bAnswer = false;
        return true;
    }
    if (!pLock && dynamic_cast<OdGiSectionGeometryMap*>(sectionGeometryMap()) && pDrawable->isPersistent()) {
        OdGiSectionGeometryMap* pMap = dynamic_cast<OdGiSectionGeometryMap*>(sectionGeometryMap());
        const OdGiPathNode* pPath = OdGiBaseVectorizer::currentDrawableDesc();
        OdGiSectionGeometry* pRecord = pMap->sectionGeometry(liveSection(), pPath, pDrawable, transform);
        if (!pRecord)
            return false;
        drawSectionRecord(*pRecord);
        return true;
    }

    OdGiSectionGeometry record;
    if (!pManager->generateSectionGeometry(liveSection(), pDrawable, transform, record, pLock != nullptr))
        return false;
    if (!pLock) {
        drawSectionRecord(record);
        return true;
    }
    // A worker may draw only a plain cut, and only when it can claim every level
    // above it; anything else stops the update so that it runs again on one thread.
    if (!record.groups[kGroupCut].isEmpty() && record.groups[kGroupOutline].isEmpty() &&
        record.groups[kGroupFill].isEmpty() && pLock->claimChain(kSectionClaimId)) {
        drawSectionRecord(record);
        return true;
    }
    if (pLock->pAbortWord)
        pLock->pAbortWord->exchange(1);
    bAnswer = false;
    return true;
}

void OdGsBaseVectorizer::drawSectionRecord(const OdGiSectionGeometry& record)
{
    drawSectionGroup(record.groups[kGroupCut]);

    OdGiSubEntityTraits& traits = subEntityTraits();
    VisualStyleRestore styleRestore(traits);
    if (m_pCurrentModel) {
        const OdGsModelSectionStyle& style = m_pCurrentModel->sectionStyle();
        if (style.bOn && !style.list.empty()) {
            if (!style.bDrawCut)
                return;
            if (traits.visualStyle() != style.visualStyle)
                traits.setVisualStyle(style.visualStyle);
        }
    }

    if (!record.groups[kGroupFill].isEmpty()) {
        StateSaver state(*this);
        setStateFlag(kStateSectionFill, true);
        setSectionTransparencies(record.values[0], record.values[1]);
        drawSectionGroup(record.groups[kGroupFill]);
    }
    drawSectionGroup(record.groups[kGroupOutline]);
    drawSectionGroup(record.groups[kGroupSecond]);
}

void OdGsBaseVectorizer::drawSectionGroup(const OdArray<OdRxObjectPtr>& group)
{
    for (const OdRxObjectPtr& pObject : group) {
        const OdGiDrawable* pDrawable = dynamic_cast<const OdGiDrawable*>(pObject.get());
        if (!pDrawable)
            continue;
        const OdInt32 marker = selectionMarker();
        const OdUInt32 flags = setAttributes(pDrawable);
        doDraw(flags, pDrawable);
        subEntityTraits().setSelectionMarker(marker);
    }
}
