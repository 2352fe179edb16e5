/*
 * Keeps recorded geometry as a singly linked list and plays it back in the order of recording.
 * Records and heap metafiles take their memory from one shared allocator set, elements 0 and 1.
 * The set has to be built before either is created and destroyed after both are gone: without it
 * allocation throws, while freeing does nothing. rxInit registers the class with its factory, and
 * rxUninit undoes this.
 */
#include "gi/record/OdGiGeometryMetafile.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/record/OdGiMetafileRecordAllocator.h"
#include "runtime/OdError.h"
#include "runtime/OdGiRasterImage.h"
#include "runtime/OdMtAllocatorSet.h"
#include "runtime/OdRxObjectImpl.h"

#include <limits>
#include <new>

namespace {

// The heap form of a metafile, from element 1 of the record allocator.
class OdGiGeometryMetafileHeap final : public OdRxObjectImpl<OdGiGeometryMetafile> {
public:
    static void* operator new(std::size_t numBytes) { return odgiAllocMetafileMemory(numBytes, 1); }
    static void operator delete(void* pBlock) { odgiFreeMetafileMemory(pBlock, 1); }
};

OdRxObjectPtr newGeometryMetafile()
{
    return OdRxObjectPtr(new OdGiGeometryMetafileHeap, kOdRxObjAttach);
}

}  // namespace

OdMtAllocatorSet* odgiMetafileRecordAllocator()
{
    return odgiMetafileRecordAllocatorHolder().set();
}

void odgiBuildMetafileRecordAllocator()
{
    odgiMetafileRecordAllocatorHolder().build();
}

void odgiDestroyMetafileRecordAllocator()
{
    odgiMetafileRecordAllocatorHolder().destroy();
}

void* odgiAllocMetafileMemory(std::size_t numBytes, OdUInt32 element)
{
    OdMtAllocatorSet* pSet = odgiMetafileRecordAllocator();
    if (!pSet)
        throw OdError(eNotInitializedYet);
    // The allocator takes a 32-bit size; without this test the cast below would shorten a larger
    // request and return too small a block.
    if (numBytes > std::numeric_limits<OdUInt32>::max())
        throw OdError(eOutOfMemory);
    void* pBlock = pSet->allocator(element)->alloc(OdUInt32(numBytes));
    if (!pBlock)
        throw OdError(eOutOfMemory);
    return pBlock;
}

// element must be the one the block was allocated from.
void odgiFreeMetafileMemory(void* pBlock, OdUInt32 element)
{
    OdMtAllocatorSet* pSet = odgiMetafileRecordAllocator();
    if (pBlock && pSet)
        pSet->allocator(element)->free(pBlock);
}

OD_RX_DEFINE_CLASS(OdGiGeometryMetafile, OdRxObject)

OdGiGeometryMetafile::~OdGiGeometryMetafile()
{
    while (m_pHead) {
        // Read before the delete, because the link lies inside the record being freed.
        Record* pNext = m_pHead->next;
        delete m_pHead;
        m_pHead = pNext;
    }
}

// The list stores no tail: the caller passes the last record and keeps the returned one for the
// next call. A null tail replaces the head, so it is meant for an empty list only.
OdGiGeometryMetafile::Record* OdGiGeometryMetafile::appendRecord(Record* pRecord, Record* pTail)
{
    pRecord->next = nullptr;
    if (pTail)
        pTail->next = pRecord;
    else
        m_pHead = pRecord;
    return pRecord;
}

void OdGiGeometryMetafile::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const
{
    for (const Record* pRecord = m_pHead; pRecord; pRecord = pRecord->next)
        pRecord->play(geometry, context);
}

void OdGiGeometryMetafile::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiGeometryMetafile", OdRxObject::desc(), &newGeometryMetafile);
    g_pOdMetafileObjectDesc = g_pDesc;
}

void OdGiGeometryMetafile::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
    g_pOdMetafileObjectDesc = nullptr;
}

OdSmartPtr<OdGiGeometryMetafile> OdGiGeometryMetafile::createObject()
{
    return odgiCreateNode<OdGiGeometryMetafile>();
}

void* CBaseRecord::operator new(std::size_t numBytes)
{
    return odgiAllocMetafileMemory(numBytes, 0);
}

void CBaseRecord::operator delete(void* pBlock)
{
    odgiFreeMetafileMemory(pBlock, 0);
}

void* CBaseRecord::operator new(std::size_t numBytes, InlineBytes extra)
{
    // Subtracting avoids a sum that could wrap: for a record of 40 bytes, extra may be at most
    // 4294967295 - 40 = 4294967255.
    if (extra.numBytes > std::numeric_limits<OdUInt32>::max() - numBytes)
        throw OdError(eOutOfMemory);
    return odgiAllocMetafileMemory(numBytes + extra.numBytes, 0);
}

// C++ calls this form when a record's constructor throws after the matching new; without it the
// block would not be returned.
void CBaseRecord::operator delete(void* pBlock, InlineBytes)
{
    odgiFreeMetafileMemory(pBlock, 0);
}
