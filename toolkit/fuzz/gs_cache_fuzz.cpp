// A view record and a material node read from arbitrary bytes behind a valid graphics-cache
// header: the same bytes are loaded into a view that already holds one drawable id, then into a
// fresh material node of a model that can open one material. Ids travel as their own bits.
// Then a model-space layout helper over a device of two views restores its state from them: by
// loadDeviceState behind the header, by restoreLayoutState behind the header, and by
// restoreLayoutState with the bytes as the rest of a section 1 that names the helper's own
// database and layout; a restored helper is updated once.
//   - Every failure is OdError 5 or 46; nothing else escapes, and a false answer is a clean one.
//   - The view never holds two entries for its drawable id; the position never passes the length.
//   - Restoring never throws; a false answer leaves the helper's state as it was; a restored
//     lineweight scale is a number, and the active view is one of the device's views or none.
#include "FuzzDatabase.h"
#include "FuzzInput.h"

#include "gi/material/OdGiParametricTextureSource.h"
#include "gs/cache/OdGsMaterialNode.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsNestedMetafile.h"
#include "gs/testing/IdHandleFiler.h"
#include "gs/testing/MaterialStreamClasses.h"
#include "db/objects/OdDbLayout.h"
#include "gs/filer/OdGsFilerCreatorPE.h"
#include "gs/filer/OdGsFilerDbHashPE.h"
#include "gs/filer/OdGsModuleServices.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsBaseVectorizeView.h"
#include "present/OdDbPresentationModule.h"
#include "present/OdGiContextForDbDatabase.h"
#include "present/OdGsModelLayoutHelperImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

OdDbStub* fuzzId(std::uintptr_t n)
{
    return reinterpret_cast<OdDbStub*>(n * 16);
}

class FuzzDrawable : public OdGiDrawable {
public:
    bool isPersistent() const override { return true; }
    OdDbStub* id() const override { return fuzzId(2); }
    void setGsNode(OdGsCache* pNode) override { m_pNode = pNode; }
    OdGsCache* gsNode() const override { return m_pNode; }

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return 0; }
    bool drawWorldImpl(OdGiWorldDraw*) const override { return true; }
    void drawViewportImpl(OdGiViewportDraw*) const override {}

private:
    OdGsCache* m_pNode = nullptr;
};

class FuzzFileTexture : public OdGiFileTextureSource {
public:
    bool sameTexture(const OdGiTextureSource* pOther) const override { return pOther == this; }
    void setFileName(const OdString& name) override { m_name = name; }
    OdString fileName() const override { return m_name; }

private:
    OdString m_name;
};

// Reads a root drawable's cached data as one word that must be 7.
class FuzzVectorizer : public OdGsViewVectorizer {
public:
    void setUp(OdGsViewImpl&) override {}
    void beginView() override {}
    void updateView() override {}
    void endView() override {}
    bool abortRequested() override { return false; }
    void select(const OdGePoint2d*, int, OdGsSelectionReactor*, OdInt32) override {}
    bool eyeExtents(OdGeBoundBlock3d&) override { return false; }
    OdUInt32 threadIndex() const override { return m_index; }
    void setThreadIndex(OdUInt32 index) override { m_index = index; }
    OdGeMatrix3d eyeToWorldMatrix() const override { return OdGeMatrix3d(); }
    OdRxObjectPtr loadCachedData(OdGsFiler& filer) override
    {
        return filer.readInt32D() == 7 ? OdRxObjectPtr(OdGsNestedMetafile::createObject().get()) : OdRxObjectPtr();
    }

private:
    OdUInt32 m_index = 0;
};

class FuzzView : public OdGsBaseVectorizeView {
public:
    OdGsViewVectorizer* getVectorizer(bool) override { return &m_vectorizer; }
    void releaseVectorizer(OdGsViewVectorizer*) override {}
    void rangeCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        viewCorners(lowerLeft, upperRight);
    }
    double rangeMeasure() const override { return 1.0; }
    double scaleValue() const override { return 1.0; }

private:
    FuzzVectorizer m_vectorizer;
};

// Takes whatever state follows the helper's own, so that a helper's false answer is its own.
class FuzzDevice : public OdGsBaseVectorizeDevice {
public:
    bool loadDeviceState(OdGsFiler*) override { return true; }
    OdGsViewPtr createView(const OdGsClientViewInfo* pInfo, bool bFlag) override
    {
        OdSmartPtr<FuzzView> pView = OdRxObjectImpl<FuzzView>::createObject();
        pView->init(this, pInfo, bFlag);
        return OdGsViewPtr(pView.get());
    }
};

class FuzzModel : public OdGsModel {
public:
    OdGsNode* newNode(OdGiDrawable*) override { return nullptr; }
};

FuzzDrawable* g_pMaterial = nullptr;

OdSmartPtr<OdGiDrawable> openFuzzDrawable(OdDbStub* id)
{
    return id == fuzzId(2) ? OdSmartPtr<OdGiDrawable>(g_pMaterial) : OdSmartPtr<OdGiDrawable>();
}

OdDbObjectId newLayout(OdDbDatabase* pDb, const OdDbObjectId& blockId)
{
    OdDbLayoutPtr pLayout = OdDbLayout::createObject();
    pDb->addNewObject(pLayout);
    pLayout->setBlockTableRecordId(blockId);
    return pLayout->objectId();
}

struct GsCacheToolkit {
    GsCacheToolkit()
    {
        OdGsNestedMetafile::rxInit();
        pMaterial = OdRxObjectImpl<FuzzDrawable>::createObject();
        g_pMaterial = pMaterial.get();

        // The layout helper's world: the presentation classes, the device class with the filer
        // creator it is asked for, and a database context.
        odDbPresentationInit();
        OdGsBaseVectorizeDevice::rxInit();
        OdGsFiler::rxInit();
        OdGsFilerCreatorPE::rxInit();
        OdGsFilerDbHashPE::rxInit();
        OdGsDevice::desc()->addExtension(OdGsFilerCreatorPE::desc(), OdGsFilerCreatorPEImpl::instance());
        OdGsModuleServices::loadExtensionTable();
        context = OdGiContextForDbDatabase::createObject();
        context->setDatabase(database.pDb, false);
        layoutId = newLayout(database.pDb, database.pDb->getModelSpaceId());
        otherLayoutId = newLayout(database.pDb, database.pDb->getPaperSpaceId());
    }
    FuzzDatabase database;
    MaterialStreamClasses classes{
        [] { return OdRxObjectPtr(OdRxObjectImpl<FuzzFileTexture, OdGiFileTextureSource>::createObject()); }};
    OdSmartPtr<FuzzDrawable> pMaterial;
    OdGiContextForDbDatabasePtr context;
    OdDbObjectId layoutId;
    OdDbObjectId otherLayoutId;
};

GsCacheToolkit& toolkit()
{
    static GsCacheToolkit* pToolkit = new GsCacheToolkit;  // kept to the end of the process
    return *pToolkit;
}

bool expectedFailure(const OdError& e)
{
    return e.code() == eInvalidInput || e.code() == eEndOfFile;
}

// The header, then the bytes; a filer reading it.
OdGsFilerPtr readerOf(OdStreamBuf* pStream, const std::string& bytes)
{
    OdGsFilerPtr pWriter = IdHandleFiler::on(pStream, true);
    if (!bytes.empty())
        pWriter->writeRawData(bytes.data(), OdUInt32(bytes.size()));
    return IdHandleFiler::on(pStream, false);
}

// What a restore may change, to tell that a refused one changed nothing.
struct HelperState {
    explicit HelperState(const OdGsModelLayoutHelperImpl& helper)
        : layoutId(helper.layoutId()),
          activeIndex(helper.helperInt().activeViewIndex()),
          bLineweightDisplay(helper.lineweightDisplay()),
          scaleBits(bitsOf(helper.lineweightDisplayScale())),
          viewportTableId(helper.viewportTableId())
    {
    }
    static std::uint64_t bitsOf(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    bool operator==(const HelperState&) const = default;

    OdDbObjectId layoutId;
    OdInt32 activeIndex;
    bool bLineweightDisplay;
    std::uint64_t scaleBits;
    OdDbObjectId viewportTableId;
};

enum class Restore { kLoadDeviceState, kRestoreBehindHeader, kRestoreInsideSection };

// A fresh helper over a device of two views (the second active) restores its state from the bytes.
void restoreHelper(GsCacheToolkit& kit, const std::string& bytes, Restore how)
{
    OdDbDatabase* pDb = kit.database.pDb.get();
    OdSmartPtr<FuzzDevice> pDevice = OdRxObjectImpl<FuzzDevice>::createObject();
    pDevice->setUserGiContext(kit.context.get());
    for (int i = 0; i < 2; ++i) {
        OdGsViewPtr pView = pDevice->createView(nullptr, false);
        pView->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
        pDevice->addView(pView.get());
    }
    OdGsModelLayoutHelperImplPtr pHelper = OdGsModelLayoutHelperImpl::createObject();
    pHelper->helperInt().attach(pDevice.get(), kit.layoutId);
    pHelper->makeViewActive(pDevice->viewAt(1));
    const HelperState before(*pHelper);

    OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
    {
        OdGsFilerPtr pWriter = OdGsFilerCreatorPEImpl::instance()->createFiler(pStream, true, pDb);
        if (how == Restore::kRestoreInsideSection) {
            pWriter->writeSectionBegin(1);
            pWriter->writeDbHash(pDb);
            pWriter->writeHandle(kit.layoutId.stub());
        }
        if (!bytes.empty())
            pWriter->writeRawData(bytes.data(), OdUInt32(bytes.size()));
        if (how == Restore::kRestoreInsideSection)
            pWriter->writeSectionEnd();
    }
    pStream->rewind();

    bool bRestored = false;
    if (how == Restore::kLoadDeviceState) {
        OdGsFilerPtr pReader = OdGsFilerCreatorPEImpl::instance()->createFiler(pStream, false, pDb);
        FUZZ_CHECK(pReader);
        try {
            bRestored = pHelper->loadDeviceState(pReader.get());
        } catch (...) {
            FUZZ_CHECK(false);
        }
    } else {
        try {
            bRestored = pHelper->restoreLayoutState(pStream);
        } catch (...) {
            FUZZ_CHECK(false);
        }
    }
    FUZZ_CHECK(pStream->tell() <= pStream->length());
    if (!bRestored) {
        FUZZ_CHECK(HelperState(*pHelper) == before);
        return;
    }
    // A scale that compares with nothing would keep every later scale change from showing.
    FUZZ_CHECK(std::isfinite(pHelper->lineweightDisplayScale()));
    const OdGsViewPtr pActive = pHelper->activeView();
    FUZZ_CHECK(pActive.isNull() || pActive.get() == pDevice->viewAt(0) || pActive.get() == pDevice->viewAt(1));
    pHelper->update();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    toolkit();
    FuzzInput in(data, size);
    const std::string bytes = in.takeBytes(in.remaining());

    {
        OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
        OdGsFilerPtr pFiler = readerOf(pStream.get(), bytes);
        OdSmartPtr<FuzzView> pView = OdRxObjectImpl<FuzzView>::createObject();
        RootDrawable held;
        held.drawableId = fuzzId(1);
        pView->rootDrawables().push_back(std::move(held));
        try {
            pView->loadView(pFiler.get());
        } catch (const OdError& e) {
            FUZZ_CHECK(expectedFailure(e));
        }
        FUZZ_CHECK(pStream->tell() <= pStream->length());
        const auto& entries = pView->rootDrawables();
        FUZZ_CHECK(std::count_if(entries.begin(), entries.end(),
                                 [](const RootDrawable& e) { return e.drawableId == fuzzId(1); }) == 1);
        // Whatever node stood for token 1 arrives now; waiting locations are filled in.
        OdGsNode* pArrived = nullptr;
        void* token = reinterpret_cast<void*>(std::uintptr_t(1));
        pFiler->getSubstitutor()->registerSubstitution(&token, &pArrived, sizeof(void*), true, false);
        pFiler->makeSubstitutions(true);
    }
    {
        OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
        OdGsFilerPtr pFiler = readerOf(pStream.get(), bytes);
        OdSmartPtr<FuzzModel> pModel = OdRxObjectImpl<FuzzModel>::createObject();
        pModel->setOpenDrawableFn(&openFuzzDrawable);
        auto* pNode = new OdGsNodeImpl<OdGsMaterialNode>(pModel.get(), nullptr, false);
        pModel->addNode(pNode);
        try {
            pNode->loadNodeState(*pFiler, nullptr);
        } catch (const OdError& e) {
            FUZZ_CHECK(expectedFailure(e));
        }
        FUZZ_CHECK(pStream->tell() <= pStream->length());
        pFiler->makeSubstitutions(true);
    }
    for (Restore how : {Restore::kLoadDeviceState, Restore::kRestoreBehindHeader, Restore::kRestoreInsideSection})
        restoreHelper(toolkit(), bytes, how);
    return 0;
}
