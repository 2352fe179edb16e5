#pragma once
// DiffAlgoFiler: turns an object's current data into an undo body that rebuilds
// its earlier data (a snapshot) from the current data. The object files its data
// out through this filer; each value is compared with the snapshot's items as it
// arrives, runs of equal items are found greedily, and only what differs is
// written to the output filer. Reads answer neutral values.
//
// The body is a list of operations ended by the byte 4; each position is an
// index into the current values, in filing order:
//
//   0  position, one item          put back one old item at the position
//   1  n, position, n items        put back n old items at the position (n >= 2)
//   2  position                    drop one current item at the position
//   3  n, position                 drop n current items from the position (n >= 2)
//   4                              end
//
// Bytes and positions go through the output's writeInt8 and writeInt32; items
// through OdDbUndoObjFiler::writeItemTo. To rebuild, walk the current items: at
// each position first put back, then drop; what is not dropped is common. Current
// values after the last run of equal items are dropped at the end, so the body
// always rebuilds exactly the old items.

#include "db/core/OdDbUndoObjFiler.h"

#include <functional>

class DiffAlgoFiler : public OdDbDwgFiler {
public:
    // A filer comparing against pOld and writing the body to pOut.
    static OdSmartPtr<DiffAlgoFiler> create(OdDbUndoObjFiler* pOld, OdDbDwgFiler* pOut);

    // Ends the body: the pending run, the old items never accounted for, the
    // trailing current values, then the byte 4.
    void finish();

    OdDb::FilerType filerType() const override { return OdDb::kUndoFiler; }
    OdDbDatabase* database() const override { return m_pOld->database(); }
    // 31 and maintenance release 105.
    int dwgVersion(int* pMaintenance = nullptr) const override;
    void seek(OdInt64, OdDb::FilerSeekType) override {}
    OdUInt64 tell() const override { return 0; }

    bool readBool() override { return false; }
    OdString readString() override { return OdString(); }
    void readBytes(void*, OdUInt32) override {}
    OdInt8 readInt8() override { return 0; }
    OdUInt8 readUInt8() override { return 0; }
    OdInt16 readInt16() override { return 0; }
    OdInt32 readInt32() override { return 0; }
    OdInt64 readInt64() override { return 0; }
    OdUInt64 readIntPtr() override { return 0; }
    double readDouble() override { return 0.0; }
    OdDbHandle readHandle() override { return OdDbHandle(); }
    OdDbObjectId readSoftOwnershipId() override { return OdDbObjectId(); }
    OdDbObjectId readHardOwnershipId() override { return OdDbObjectId(); }
    OdDbObjectId readSoftPointerId() override { return OdDbObjectId(); }
    OdDbObjectId readHardPointerId() override { return OdDbObjectId(); }
    OdGePoint2d readPoint2d() override { return OdGePoint2d(); }
    OdGePoint3d readPoint3d() override { return OdGePoint3d(); }
    OdGeVector2d readVector2d() override { return OdGeVector2d(); }
    OdGeVector3d readVector3d() override { return OdGeVector3d(); }
    OdGeScale3d readScale3d() override { return OdGeScale3d(1.0, 1.0, 1.0); }

    void writeBool(bool value) override;
    void writeString(const OdString& value) override;
    void writeBytes(const void* buffer, OdUInt32 numBytes) override;
    void writeInt8(OdInt8 value) override;
    void writeUInt8(OdUInt8 value) override;
    void writeInt16(OdInt16 value) override;
    void writeInt32(OdInt32 value) override;
    void writeInt64(OdInt64 value) override;
    void writeIntPtr(OdUInt64 value) override;
    void writeDouble(double value) override;
    void writeHandle(const OdDbHandle& value) override;
    void writeSoftOwnershipId(const OdDbObjectId& id) override;
    void writeHardOwnershipId(const OdDbObjectId& id) override;
    void writeSoftPointerId(const OdDbObjectId& id) override;
    void writeHardPointerId(const OdDbObjectId& id) override;
    void writePoint2d(const OdGePoint2d& value) override;
    void writePoint3d(const OdGePoint3d& value) override;
    void writeVector2d(const OdGeVector2d& value) override;
    void writeVector3d(const OdGeVector3d& value) override;
    void writeScale3d(const OdGeScale3d& value) override;

protected:
    DiffAlgoFiler(OdDbUndoObjFiler* pOld, OdDbDwgFiler* pOut);

private:
    // One arriving value: equalsOld tests it against an old item, append files it
    // into m_pNew.
    void step(const std::function<bool(OdUInt32)>& equalsOld, const std::function<void()>& append);
    void resynchronise();
    void flushRun();
    void putBack(OdInt32 first, OdInt32 n);
    void writeDrop(OdInt32 n);
    // Whether old item oldIndex equals buffered item newIndex; old indices past
    // the snapshot never match.
    bool oldMatches(OdInt32 oldIndex, OdUInt32 newIndex) const;
    bool oldInRange(OdInt32 oldIndex) const { return oldIndex >= 0 && oldIndex < m_nOld; }

    OdDbUndoObjFilerPtr m_pNew;  // current values not yet matched
    OdDbUndoObjFilerPtr m_pOld;
    OdDbDwgFilerPtr m_pOut;
    OdInt32 m_nOld;              // item count of the snapshot
    OdInt32 m_nConsumed = 0;     // old items before this are accounted for
    OdInt32 m_nOldCursor = 0;    // next old item to compare
    OdInt32 m_nRunLength = 0;
    OdInt32 m_nRunStart = -1;    // current index of the run's first value
    OdInt32 m_nCommitted = 0;    // current index of the first buffered value
    OdInt32 m_nHorizon = 0;      // current index of the newest buffered value
    OdInt32 m_nLastRunEnd = -1;  // current index of the last value of the last written run
    OdInt32 m_nFiled = 0;        // current values filed so far
};
typedef OdSmartPtr<DiffAlgoFiler> DiffAlgoFilerPtr;
