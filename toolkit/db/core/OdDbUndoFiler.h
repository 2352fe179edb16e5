#pragma once
// OdDbUndoFiler: the filer a database records its undo information with. Values go
// as raw memory images into the undo stream (the host's, or a paged memory
// stream), one record per object about to change:
//
//   previous record   4 bytes, signed: stream position of the previous record, -1 first
//   object id         8 bytes: the in-memory stub reference
//   has data          1 byte, 0 or 1
//
// With has data 0 the caller appends partial entries of its own. With has data 1
// and the difference switch off, the object's whole data follows. With the switch
// on a flag byte comes first: 0x01 difference mode (the object's undo pass follows
// and a snapshot of its data is kept in memory instead of writing it), 0x40 the
// object owed a full record; without 0x01 the whole data follows the flag byte.
// Undo streams are meaningful only inside the running process.

#include "db/core/OdDbDwgCopyFiler.h"
#include "db/core/OdDbUndoObjFiler.h"

#include <map>
#include <vector>

class OdDbObject;

// The process-wide switch of difference-based undo recording; off at start and
// left off by the program.
extern bool odDbIsDiffUndoEnabled;

// Records after an object's undo header that the object was created: the object
// class marker, then 2 when bFlag is set, else 3 (16-bit).
void recordUndoCreation(OdDbDwgFiler* pFiler, bool bFlag);

class OdDbUndoFiler : public OdDbDwgCopyFiler {
public:
    // One snapshot of an object's data taken in an undo pass.
    struct Snapshot {
        OdInt32 nPass;
        OdDbUndoObjFilerPtr pData;
    };

    // A new filer for the database, writing to the host's undo stream or, when the
    // host gives none, to a new paged memory stream. The stream starts with the
    // value -1 (length 4) and is rewound, so that the first record overwrites it.
    static OdSmartPtr<OdDbUndoFiler> create(OdDbDatabase* pDb);

    OdDb::FilerType filerType() const override { return OdDb::kUndoFiler; }
    OdDbDatabase* database() const override { return m_pDb; }
    // 31, maintenance release 105.
    int dwgVersion(int* pMaintenance = nullptr) const override;

    // Writes one record for pObject (see the stream layout above).
    void writeObjectUndo(OdDbObject* pObject, bool hasData);
    // The body of a record in difference mode: the object's undo pass, and a
    // snapshot of its data pushed for its id.
    void writeObjectDiffUndo(OdDbObject* pObject);
    // A difference record: the header with has data 1, the byte 2, the pass, and
    // the body that rebuilds pSnapshot from the object's current data. The object
    // then owes a full record unless it is excluded from difference recording.
    void writeDiffRecord(OdDbObject* pObject, OdInt32 nPass, OdDbUndoObjFiler* pSnapshot);
    // Before an object recorded by differences changes in pass nPass: a snapshot of
    // that pass becomes a difference record followed by a full record; otherwise an
    // owed full record is written.
    void recordBeforeWrite(OdInt32 nPass, OdDbObject* pObject);
    // When an object open for write is downgraded or closed: the snapshot of its
    // undo pass becomes a difference record.
    void recordOnDowngrade(OdDbObject* pObject);

    // True when data is pending or the auxiliary stream is at its end.
    bool hasPendingData() const;
    // Stream position after the initial value (4 for a new stream).
    OdInt32 startMark() const { return m_nStartMark; }
    OdInt32 lastRecordPosition() const { return m_nLastRecord; }
    // The snapshots kept for an object, oldest first (null when none).
    const std::vector<Snapshot>* snapshots(const OdDbObjectId& id) const;

protected:
    explicit OdDbUndoFiler(OdDbDatabase* pDb) : m_pDb(pDb) {}

private:
    // Writes the record header: the back link, the id and has data.
    void writeHeader(OdDbObject* pObject, bool hasData);
    // writeObjectUndo with the object's difference flag cleared for the call.
    void writeFullUndo(OdDbObject* pObject);
    // Drops the last snapshot of id's entry (and the entry when it empties) and
    // gives the pass of the snapshot left last, or -1.
    OdInt32 popSnapshot(const OdDbObjectId& id);
    // Pushes a snapshot for id unless the last one's pass is not below nPass.
    void pushSnapshot(const OdDbObjectId& id, OdInt32 nPass, OdDbUndoObjFiler* pData);

    OdDbDatabase* m_pDb;
    OdUInt32 m_nPendingData = 0;
    OdInt32 m_nStartMark = 0;
    OdInt32 m_nLastRecord = -1;
    OdStreamBufPtr m_pAuxStream;
    OdRxObjectPtr m_pAuxObject;
    std::map<OdDbObjectId, std::vector<Snapshot>> m_snapshots;
};
typedef OdSmartPtr<OdDbUndoFiler> OdDbUndoFilerPtr;
