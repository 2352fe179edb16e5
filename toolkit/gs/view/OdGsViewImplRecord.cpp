// The view's record in the graphics cache: its client information, camera,
// device mapping, clip region, scales, frozen layers and root drawables, in a
// fixed order of typed values. Counts read from the stream are checked against
// the bytes left before anything is sized for them.

#include "gs/cache/OdGsCacheStream.h"
#include "gs/cache/OdGsNestedMetafile.h"
#include "gs/filer/OdGsFiler.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <functional>

namespace {

// Section numbers as they stand in the stream. saveView writes them and loadView compares against
// them, so with a changed number loadView passes over that section in records already written
// instead of reading it.
constexpr OdUInt32 kCachedDataSection = 12;
constexpr OdUInt32 kExtraSection = 6;
// The cached-matrix bits are never stored: the matrices are computed again after loading.
constexpr OdUInt32 kCachedMatrixBits =
    TGsViewImpl::kEyeToWorldCached | TGsViewImpl::kWorldToEyeCached | TGsViewImpl::kWorldToDeviceCached;
// A handle's width in the stream.
constexpr OdUInt32 kHandleBytes = 8;
// The smallest root-drawable record: handle, node token, extents, end marker.
constexpr OdUInt32 kRootRecordBytes = kHandleBytes + 4 + 48 + 4;

// Six doubles, the minimum corner first: 48 bytes, the figure counted for the extents in
// kRootRecordBytes.
void writeExtents(OdGsFiler& filer, const OdGeExtents3d& extents)
{
    const double values[6] = {extents.minPoint().x, extents.minPoint().y, extents.minPoint().z,
                              extents.maxPoint().x, extents.maxPoint().y, extents.maxPoint().z};
    filer.writeBlock48(values);
}

void readExtents(OdGsFiler& filer, OdGeExtents3d& extents)
{
    double values[6];
    filer.readBlock48(values);
    extents.set(OdGePoint3d(values[0], values[1], values[2]), OdGePoint3d(values[3], values[4], values[5]));
}

// Two doubles, 16 bytes. loadView checks the clip vertex count with this size, so the two must
// change together.
void writePoint2d(OdGsFiler& filer, const OdGePoint2d& point)
{
    const double values[2] = {point.x, point.y};
    filer.writeBlock16A(values);
}

OdGePoint2d readPoint2d(OdGsFiler& filer)
{
    double values[2];
    filer.readBlock16A(values);
    return OdGePoint2d(values[0], values[1]);
}

// Points and vectors both take 24 bytes but go through different filer calls, picked by bVector.
// readTriple must be given the same flag for the same field.
template <class Vector3>
void writeTriple(OdGsFiler& filer, const Vector3& v, bool bVector)
{
    const double values[3] = {v.x, v.y, v.z};
    if (bVector)
        filer.writeBlock24B(values);
    else
        filer.writeBlock24A(values);
}

template <class Vector3>
Vector3 readTriple(OdGsFiler& filer, bool bVector)
{
    double values[3];
    if (bVector)
        filer.readBlock24B(values);
    else
        filer.readBlock24A(values);
    return Vector3(values[0], values[1], values[2]);
}

// Writes the count and then one handle per layer, in the order of the array.
void writeLayers(OdGsFiler& filer, const OdGsViewImpl::LayerArray& layers)
{
    filer.writeInt32D(layers.size());
    for (OdDbStub* layerId : layers)
        filer.writeHandle(layerId);
}

// Replaces the list with the one in the stream. The ids are sorted by address, and the addresses
// that the handles resolve to now need not be in the order they had at saving, so the stored order
// cannot be relied on.
void readLayers(OdGsFiler& filer, OdGsViewImpl::LayerArray& layers)
{
    layers.clear();
    const OdUInt32 count = filer.readInt32D();
    // Has to come before the reserve: a damaged count of 0x80000000 would otherwise ask for 16 GB
    // of 8-byte pointers.
    OdGsCacheStream::checkCount(filer, count, kHandleBytes);
    layers.reserve(count);
    for (OdUInt32 i = 0; i < count; ++i)
        layers.push_back(filer.readHandle());
    // Users look layers up by binary search.
    std::sort(layers.begin(), layers.end(), std::less<OdDbStub*>());
}

}  // namespace

// The fields carry no tags, so the order and width of these writes are the format, and loadView
// has to mirror every change made here. The filer must not be null. A false return comes from a
// vectorizer that cannot be had or from cached or extra data that fails to save, and it leaves an
// unfinished record in the stream.
bool OdGsViewImpl::saveView(OdGsFiler* pFiler)
{
    OdGsFiler& filer = *pFiler;
    filer.writeInt32C(m_clientInfo.viewportId);
    filer.writeInt32C(m_clientInfo.windowId);
    filer.writeHandle(m_clientInfo.viewportObjectId);
    filer.writeInt32D(m_clientInfo.viewportFlags);
    filer.writeInt32D(OdUInt32(m_viewNumber));
    filer.writeInt32D(m_viewFlags & ~kCachedMatrixBits);
    filer.writeInt32F(m_borderColor);
    filer.writeInt32A(OdUInt32(m_borderWeight));
    filer.writeDouble(m_frontClipDistance);
    filer.writeDouble(m_backClipDistance);
    filer.writeByteA(m_bDeviceXFlipped ? 1 : 0);
    filer.writeByteA(m_bDeviceYFlipped ? 1 : 0);
    writePoint2d(filer, m_deviceRect.m_min);
    writePoint2d(filer, m_deviceRect.m_max);
    writePoint2d(filer, m_normalizedViewport.m_min);
    writePoint2d(filer, m_normalizedViewport.m_max);
    for (double value : {m_fieldWidth, m_fieldHeight, m_lensLength, m_eyeDistance})
        filer.writeDouble(value);
    writeTriple(filer, m_position, false);
    writeTriple(filer, m_target, false);
    writeTriple(filer, m_upVector, true);
    writeTriple(filer, m_eyeVector, true);
    writeTriple(filer, m_xVector, true);
    // 128 bytes each, a 4 by 4 matrix of doubles. They hold their place in the record even though
    // the bits that would mark them as current were left out above.
    filer.writeBlock128(&m_worldToDeviceCache);
    filer.writeBlock128(&m_eyeToWorldCache);
    filer.writeBlock128(&m_worldToEyeCache);
    // The contour counts and the vertices are two lists, each with its own length. One triangle
    // gives the values 1, 3 and 3 and then three points, 60 bytes in all.
    filer.writeInt32D(m_clipContourCounts.size());
    for (OdInt32 count : m_clipContourCounts)
        filer.writeInt32A(OdUInt32(count));
    filer.writeInt32D(m_clipVertices.size());
    for (const OdGePoint2d& vertex : m_clipVertices)
        writePoint2d(filer, vertex);
    filer.writeDouble(m_alternateScaleMultiplier);
    filer.writeDouble(m_linetypeScaleMultiplier);
    filer.writeDouble(m_lineweightScale);
    filer.writeInt32D(m_lineweightPixelTable.size());
    for (OdUInt8 pixels : m_lineweightPixelTable)
        filer.writeByteC(pixels);
    // The array is copied as it lies in memory, with no count before it. Its size is therefore
    // part of the format: a longer array would shift everything after it.
    filer.writeRawData(m_deviations, sizeof(m_deviations));
    filer.writeInt32A(OdUInt32(m_nModelDrawables));
    writeExtents(filer, m_sceneExtents);
    filer.writeInt32D(OdUInt32(m_regenKind));
    filer.writeInt32D(OdUInt32(m_renderMode));
    writeLayers(filer, m_frozenLayers);
    writeLayers(filer, m_appliedFrozenLayers);

    // Drawables held by pointer cannot be found again after loading: only those with an id are kept.
    const auto nWithId = std::count_if(m_rootDrawables.begin(), m_rootDrawables.end(),
                                       [](const RootDrawable& entry) { return entry.drawableId != nullptr; });
    // The number must equal the records that follow, so the count and the loop below test the same
    // thing, the id. Three entries of which one has no id give a 2 and two records.
    filer.writeInt32D(OdUInt32(nWithId));
    for (const RootDrawable& entry : m_rootDrawables) {
        if (!entry.drawableId)
            continue;
        filer.writeHandle(entry.drawableId);
        // Only a token for the node goes here, not the node's data. loadView asks the filer's
        // substitutor to exchange the token for the loaded node.
        filer.writePointer(entry.rootNode);
        writeExtents(filer, entry.extents);
        // The end marker stands where the section number would be, so an entry without cached data
        // still has the shape loadView expects. It is also the shortest form of the record, the
        // one kRootRecordBytes measures.
        if (entry.cachedData.isNull() || !filer.isWriteSection(kCachedDataSection)) {
            filer.writeEOF();
            continue;
        }
        filer.writeSectionBegin(kCachedDataSection);
        // The second test keeps a null desc() from matching an equally null rxClass().
        const bool bNested = entry.cachedData->rxClass() == OdGsNestedMetafile::desc() &&
                             OdGsNestedMetafile::desc() != nullptr;
        // A 1 is the whole content of the section for a nested metafile, for which loadView
        // creates a new object. After a 0 come the vectorizer's own data.
        filer.writeByteA(bNested ? 1 : 0);
        if (!bNested) {
            // The vectorizer is taken and given back once per entry, since the guard ends with
            // this block.
            OdGsVectorizerGuard vectorizer(*this, true);
            if (!vectorizer.get())
                return false;
            // The index is the counter's value before the increment, so the first vectorizer gets
            // 0 and the next 1. The guard sets the counter back to 0 at the end, unless the device
            // has kKeepsVectorizerCounter.
            if (OdGsBaseVectorizeDevice* pDevice = baseDevice())
                vectorizer->setThreadIndex(pDevice->vectorizerCounter()++);
            if (!vectorizer->saveCachedData(entry.cachedData.get(), filer))
                return false;
        }
        filer.writeSectionEnd();
    }
    // Something is written here in either case, a section or an end marker, because loadView
    // always reads a section number after the last root drawable.
    if (filer.isWriteSection(kExtraSection)) {
        filer.writeSectionBegin(kExtraSection);
        if (!saveExtra(pFiler))
            return false;
        filer.writeSectionEnd();
    } else {
        filer.writeEOF();
    }
    return true;
}

// Writes the substituted node into its slot and gives it to the drawable's entry.
class OdGsViewImpl::LoadedRootNodeActuator : public OdGsFiler::SubstitutionActuator {
public:
    // pLocation is the slot that loadView passed to requestSubstitution, not the address of a bare
    // pointer. The node is copied into the slot first because takeLoadedRootNode reads it from
    // there.
    void substitute(void* pLocation, const void* pValue, CopyFn copy) const override
    {
        auto* pSlot = static_cast<LoadedRootNode*>(pLocation);
        copy(&pSlot->pNode, pValue);
        pSlot->pView->takeLoadedRootNode(*pSlot);
    }
};

// Finds the slot for the id or adds one, so loading again into the same view reuses it. The
// substitutor holds the slot's address until the node is read, so adding further slots must not
// move the existing ones. The entries of m_rootDrawables could not serve instead, as they move
// when drawables come and go.
OdGsViewImpl::LoadedRootNode& OdGsViewImpl::loadedRootNodeSlot(OdDbStub* drawableId)
{
    for (LoadedRootNode& slot : m_loadedRootNodes) {
        if (slot.drawableId == drawableId)
            return slot;
    }
    LoadedRootNode& slot = m_loadedRootNodes.emplace_back();
    slot.pView = this;
    slot.drawableId = drawableId;
    return slot;
}

// Looks the entry up by id at the moment the node arrives, so it does not matter where the entry
// has moved since the load.
void OdGsViewImpl::takeLoadedRootNode(const LoadedRootNode& slot)
{
    // A drawable erased since the load has no entry left to take the node.
    for (RootDrawable& entry : m_rootDrawables) {
        if (entry.drawableId == slot.drawableId) {
            entry.rootNode = slot.pNode;
            return;
        }
    }
}

// Reads straight into the members in saveView's order and undoes nothing: after a false return or
// an error the view keeps what was read up to there. The clip lists, the lineweight table and the
// layer lists are replaced, while root drawables are added to those the view already holds.
bool OdGsViewImpl::loadView(OdGsFiler* pFiler)
{
    OdGsFiler& filer = *pFiler;
    m_clientInfo.viewportId = filer.readInt32C();
    m_clientInfo.windowId = filer.readInt32C();
    m_clientInfo.viewportObjectId = filer.readHandle();
    m_clientInfo.viewportFlags = filer.readInt32D();
    filer.readInt32D();  // the view number belongs to the device that holds the view now
    // The bits are masked here as well as in saveView, so whatever the stream holds, the matrices
    // read below are not taken for current ones.
    m_viewFlags = filer.readInt32D() & ~kCachedMatrixBits;
    m_borderColor = filer.readInt32F();
    m_borderWeight = OdInt32(filer.readInt32A());
    m_frontClipDistance = filer.readDouble();
    m_backClipDistance = filer.readDouble();
    m_bDeviceXFlipped = filer.readByteA() != 0;
    m_bDeviceYFlipped = filer.readByteA() != 0;
    m_deviceRect.m_min = readPoint2d(filer);
    m_deviceRect.m_max = readPoint2d(filer);
    m_normalizedViewport.m_min = readPoint2d(filer);
    m_normalizedViewport.m_max = readPoint2d(filer);
    for (double* pValue : {&m_fieldWidth, &m_fieldHeight, &m_lensLength, &m_eyeDistance})
        *pValue = filer.readDouble();
    m_position = readTriple<OdGePoint3d>(filer, false);
    m_target = readTriple<OdGePoint3d>(filer, false);
    m_upVector = readTriple<OdGeVector3d>(filer, true);
    m_eyeVector = readTriple<OdGeVector3d>(filer, true);
    m_xVector = readTriple<OdGeVector3d>(filer, true);
    filer.readBlock128(&m_worldToDeviceCache);
    filer.readBlock128(&m_eyeToWorldCache);
    filer.readBlock128(&m_worldToEyeCache);

    m_clipContourCounts.clear();
    const OdUInt32 nContours = filer.readInt32D();
    OdGsCacheStream::checkCount(filer, nContours, 4);
    m_clipContourCounts.reserve(nContours);
    for (OdUInt32 i = 0; i < nContours; ++i)
        m_clipContourCounts.push_back(OdInt32(filer.readInt32A()));
    m_clipVertices.clear();
    const OdUInt32 nVertices = filer.readInt32D();
    // A vertex is two doubles, so a count of 3 needs at least 48 bytes left.
    OdGsCacheStream::checkCount(filer, nVertices, 16);
    m_clipVertices.reserve(nVertices);
    for (OdUInt32 i = 0; i < nVertices; ++i)
        m_clipVertices.push_back(readPoint2d(filer));
    m_alternateScaleMultiplier = filer.readDouble();
    m_linetypeScaleMultiplier = filer.readDouble();
    m_lineweightScale = filer.readDouble();
    m_lineweightPixelTable.clear();
    const OdUInt32 nPixels = filer.readInt32D();
    OdGsCacheStream::checkCount(filer, nPixels, 1);
    m_lineweightPixelTable.reserve(nPixels);
    for (OdUInt32 i = 0; i < nPixels; ++i)
        m_lineweightPixelTable.push_back(filer.readByteC());
    filer.readRawData(m_deviations, sizeof(m_deviations));
    filer.readInt32A();  // the drawable count is recounted as drawables are added
    readExtents(filer, m_sceneExtents);
    m_regenKind = OdInt32(filer.readInt32D());
    m_renderMode = OdInt32(filer.readInt32D());
    readLayers(filer, m_frozenLayers);
    readLayers(filer, m_appliedFrozenLayers);

    const OdUInt32 nRoots = filer.readInt32D();
    // The smallest record is 64 bytes, so 10 drawables need at least 640 bytes left. Records with
    // cached data are longer, and the reads themselves find out if the stream ends within one.
    OdGsCacheStream::checkCount(filer, nRoots, kRootRecordBytes);
    for (OdUInt32 i = 0; i < nRoots; ++i) {
        OdDbStub* drawableId = filer.readHandle();
        void* nodeToken = filer.readPointer();
        OdGeExtents3d extents;
        readExtents(filer, extents);
        OdRxObjectPtr pCachedData;
        const OdInt32 section = filer.readSection();
        if (section == OdInt32(kCachedDataSection)) {
            if (filer.readByteA() != 0) {
                pCachedData = OdGsNestedMetafile::createObject().get();
            } else {
                OdGsVectorizerGuard vectorizer(*this, true);
                if (!vectorizer.get())
                    return false;
                if (OdGsBaseVectorizeDevice* pDevice = baseDevice())
                    vectorizer->setThreadIndex(pDevice->vectorizerCounter()++);
                pCachedData = vectorizer->loadCachedData(filer);
                if (pCachedData.isNull())
                    return false;
            }
            // If the vectorizer read more or less than was written, the marker is not at this
            // place. Failing here keeps the rest of the record from being read out of step.
            if (!OdGsCacheStream::readEndMarker(filer))
                return false;
        } else if (section != -1) {
            // A section with another number is passed over as a whole and the entry is still
            // loaded. A -1 means that no section was written, so there is nothing to skip.
            filer.skipSection();
        }
        // A view that already holds the drawable keeps its entry, so an id is not listed twice. A
        // new entry gets just the id here, and its root node comes later through the substitution.
        if (std::none_of(m_rootDrawables.begin(), m_rootDrawables.end(),
                         [drawableId](const RootDrawable& entry) { return entry.drawableId == drawableId; })) {
            RootDrawable entry;
            entry.drawableId = drawableId;
            m_rootDrawables.push_back(std::move(entry));
        }
        if (nodeToken) {
            // The actuator is used when the substitutions are made, after loadView has returned,
            // so it must outlive this call. It has no state, which lets one object serve all
            // views.
            static const LoadedRootNodeActuator actuator;
            if (OdGsFiler::Substitutor* pSubstitutor = filer.getSubstitutor())
                pSubstitutor->requestSubstitution(&loadedRootNodeSlot(drawableId), &actuator, &nodeToken,
                                                  sizeof(void*), true, true);
        }
    }
    const OdInt32 section = filer.readSection();
    if (section == OdInt32(kExtraSection)) {
        if (!loadExtra(pFiler) || !OdGsCacheStream::readEndMarker(filer))
            return false;
    } else if (section != -1) {
        filer.skipSection();
    }
    // A view loaded into an invalid device must be marked too, because update() regenerates only
    // when the view's own kInvalid is set.
    if (OdGsBaseVectorizeDevice* pDevice = baseDevice()) {
        if (pDevice->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid)
            setFlag(kInvalid, true);
    }
    return true;
}
