#pragma once
// OdGiGeometryMetafile ("OdGiGeometryMetafile"): a singly linked list of records,
// each remembering one conveyor primitive (or a traits change) and able to replay
// it into any conveyor geometry any number of times. The list owns its records
// and destroys them in list order when the metafile goes.
//
// Records copy the geometry they need; object references inside data arrays
// (layers, linetypes, materials) stay the raw references they were given.
//
// Memory: the module's record allocator set (two allocators: element 0 for
// records and the arrays they own, element 1 for metafile objects; held by
// OdGiMetafileRecordAllocator). It is built at program start;
// odgiBuildMetafileRecordAllocator builds it again when it is missing and
// odgiDestroyMetafileRecordAllocator destroys it (the module's start-up and
// shut-down). A record or metafile made while it is missing throws OdError
// 255; memory that cannot be had throws 9.
//
// Created through the registered class (255 before rxInit); rxInit twice throws
// 313, rxUninit without rxInit 255. While registered, its class is the one that
// odMetafileObjectDesc answers: the class a recorded metafile object must have.

#include "runtime/OdRxObject.h"

#include <cstddef>

class OdGiConveyorContext;
class OdGiConveyorGeometry;
class OdMtAllocatorSet;

// The record allocator set, or null while it is missing.
OdMtAllocatorSet* odgiMetafileRecordAllocator();
void odgiBuildMetafileRecordAllocator();
void odgiDestroyMetafileRecordAllocator();
// A block from element 0 (records) or 1 (metafiles) of the set, and its return.
void* odgiAllocMetafileMemory(std::size_t numBytes, OdUInt32 element);
void odgiFreeMetafileMemory(void* pBlock, OdUInt32 element);

class OdGiGeometryMetafile : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiGeometryMetafile)

    // One remembered primitive; owned by the list it is in.
    class Record {
    public:
        Record() = default;
        virtual ~Record() = default;
        Record(const Record&) = delete;
        Record& operator=(const Record&) = delete;

        // Replays the record; playing never changes it.
        virtual void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const = 0;

        Record* next = nullptr;
    };

    OdGiGeometryMetafile() = default;
    ~OdGiGeometryMetafile() override;

    Record* head() const { return m_pHead; }
    // Links pRecord (taking it over) behind pTail, or at the head when pTail is
    // null; answers the new tail.
    Record* appendRecord(Record* pRecord, Record* pTail);
    // Every record from the head, in order.
    void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiGeometryMetafile> createObject();

private:
    Record* m_pHead = nullptr;
};
typedef OdSmartPtr<OdGiGeometryMetafile> OdGiGeometryMetafilePtr;

// The base of every concrete record: its memory comes from and returns to
// element 0 of the record allocator.
class CBaseRecord : public OdGiGeometryMetafile::Record {
public:
    static void* operator new(std::size_t numBytes);
    static void operator delete(void* pBlock);
    // A record with inline data behind its fixed part, in the same block.
    struct InlineBytes {
        std::size_t numBytes;
    };
    static void* operator new(std::size_t numBytes, InlineBytes extra);
    static void operator delete(void* pBlock, InlineBytes extra);
};
