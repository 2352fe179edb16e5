// A view record and a material node read from arbitrary bytes behind a valid graphics-cache
// header: the same bytes are loaded into a view that already holds one drawable id, then into a
// fresh material node of a model that can open one material. Ids travel as their own bits.
//   - Every failure is OdError 5 or 46; nothing else escapes, and a false answer is a clean one.
//   - The view never holds two entries for its drawable id; the position never passes the length.
#include "FuzzInput.h"

#include "gi/material/OdGiParametricTextureSource.h"
#include "gs/cache/OdGsMaterialNode.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsNestedMetafile.h"
#include "gs/testing/IdHandleFiler.h"
#include "gs/testing/MaterialStreamClasses.h"
#include "gs/view/OdGsBaseVectorizeView.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <algorithm>
#include <cstdint>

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

class FuzzModel : public OdGsModel {
public:
    OdGsNode* newNode(OdGiDrawable*) override { return nullptr; }
};

FuzzDrawable* g_pMaterial = nullptr;

OdSmartPtr<OdGiDrawable> openFuzzDrawable(OdDbStub* id)
{
    return id == fuzzId(2) ? OdSmartPtr<OdGiDrawable>(g_pMaterial) : OdSmartPtr<OdGiDrawable>();
}

struct GsCacheToolkit {
    GsCacheToolkit()
    {
        OdGsNestedMetafile::rxInit();
        pMaterial = OdRxObjectImpl<FuzzDrawable>::createObject();
        g_pMaterial = pMaterial.get();
    }
    FakeSystemServices system;
    MaterialStreamClasses classes{
        [] { return OdRxObjectPtr(OdRxObjectImpl<FuzzFileTexture, OdGiFileTextureSource>::createObject()); }};
    OdSmartPtr<FuzzDrawable> pMaterial;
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
    return 0;
}
