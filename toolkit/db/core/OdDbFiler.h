#pragma once
// The filer interface through which database objects file their data out and in.
// OdDbFiler holds what every filer answers (its kind, database, version,
// controller); OdDbDwgFiler adds the typed reads and writes. Each filer decides
// the encoding of the values; the undo filers write raw memory images.

#include "db/core/OdDbObjectId.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeScale3d.h"
#include "ge/OdGeVector2d.h"
#include "ge/OdGeVector3d.h"
#include "db/core/OdDbFilerErrors.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"

class OdDbAuditInfo;
class OdDbFilerController;
class OdResBuf;

namespace OdDb {
// Filers of type 4 file no extended data; type 7 files it as result buffers;
// type 9 only gathers the references of what is filed.
enum FilerType {
    kFileFiler = 0,
    kCopyFiler = 1,
    kUndoFiler = 2,
    kFieldsOnlyFiler = 4,
    kResBufFiler = 7,
    kReferenceFiler = 9
};
enum ReferenceType { kSoftPointerRef = 0, kHardPointerRef = 1, kSoftOwnershipRef = 2, kHardOwnershipRef = 3 };
}  // namespace OdDb

class OdDbFiler : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbFiler)

    // Slots kept free in the interface; each throws OdError code 4.
    virtual void reserved1();
    virtual void reserved2();
    virtual OdDb::FilerType filerType() const = 0;
    virtual OdDbDatabase* database() const = 0;
    // The file format version; the maintenance release goes to pMaintenance when given.
    virtual int dwgVersion(int* pMaintenance = nullptr) const = 0;
    virtual void reserved3();
    virtual OdDbFilerController* controller() const { return nullptr; }
    // Where a reading filer reports what it repairs; null: to the host as warnings.
    virtual OdDbAuditInfo* getAuditInfo() const { return nullptr; }

    static void rxInit();
    static void rxUninit();
};

class OdDbDwgFiler : public OdDbFiler {
    OD_RX_DECLARE_CLASS(OdDbDwgFiler)

    // Moves by offset from the origin (bytes for the stream filers).
    virtual void seek(OdInt64 offset, OdDb::FilerSeekType seekType) = 0;
    virtual OdUInt64 tell() const = 0;

    virtual bool readBool() = 0;
    virtual OdString readString() = 0;
    virtual void readBytes(void* buffer, OdUInt32 numBytes) = 0;
    virtual OdInt8 readInt8() = 0;
    virtual OdUInt8 readUInt8() = 0;
    virtual OdInt16 readInt16() = 0;
    virtual OdInt32 readInt32() = 0;
    virtual OdInt64 readInt64() = 0;
    virtual OdUInt64 readIntPtr() = 0;
    virtual double readDouble() = 0;
    virtual OdDbHandle readHandle() = 0;
    virtual OdDbObjectId readSoftOwnershipId() = 0;
    virtual OdDbObjectId readHardOwnershipId() = 0;
    virtual OdDbObjectId readSoftPointerId() = 0;
    virtual OdDbObjectId readHardPointerId() = 0;
    virtual OdGePoint2d readPoint2d() = 0;
    virtual OdGePoint3d readPoint3d() = 0;
    virtual OdGeVector2d readVector2d() = 0;
    virtual OdGeVector3d readVector3d() = 0;
    virtual OdGeScale3d readScale3d() = 0;

    virtual void writeBool(bool value) = 0;
    virtual void writeString(const OdString& value) = 0;
    virtual void writeBytes(const void* buffer, OdUInt32 numBytes) = 0;
    virtual void writeInt8(OdInt8 value) = 0;
    virtual void writeUInt8(OdUInt8 value) = 0;
    virtual void writeInt16(OdInt16 value) = 0;
    virtual void writeInt32(OdInt32 value) = 0;
    virtual void writeInt64(OdInt64 value) = 0;
    virtual void writeIntPtr(OdUInt64 value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual void writeHandle(const OdDbHandle& value) = 0;
    virtual void writeSoftOwnershipId(const OdDbObjectId& id) = 0;
    virtual void writeHardOwnershipId(const OdDbObjectId& id) = 0;
    virtual void writeSoftPointerId(const OdDbObjectId& id) = 0;
    virtual void writeHardPointerId(const OdDbObjectId& id) = 0;
    virtual void writePoint2d(const OdGePoint2d& value) = 0;
    virtual void writePoint3d(const OdGePoint3d& value) = 0;
    virtual void writeVector2d(const OdGeVector2d& value) = 0;
    virtual void writeVector3d(const OdGeVector3d& value) = 0;
    virtual void writeScale3d(const OdGeScale3d& value) = 0;

    // Whole result buffers, for the filers of type 7; the others throw OdError 4.
    virtual OdSmartPtr<OdResBuf> readResBuf();
    virtual void writeResBuf(const OdResBuf* pRb);

    // How many bytes a read can still take: what a reader checks a stored length
    // against before it allocates for it. Filers that cannot tell answer the
    // largest value.
    virtual OdUInt64 readableBytes() const { return ~OdUInt64(0); }

    // Whether the filer wants the references of what it files reported.
    virtual bool tracksReferences() const { return true; }
    // Tells the controller, when there is one, that the object being filed refers
    // to id; false without a controller.
    virtual bool reportReference(const OdDbObjectId& id, OdDb::ReferenceType refType);
};
typedef OdSmartPtr<OdDbDwgFiler> OdDbDwgFilerPtr;

// What a filer reports to: the id of the object being read and the references
// it meets.
class OdDbFilerController {
public:
    virtual ~OdDbFilerController() = default;
    virtual bool reportReference(const OdDbObjectId& id, OdDb::ReferenceType refType) = 0;
    // Where repairs of what is read are counted; null when nothing audits.
    virtual OdDbAuditInfo* auditInfo() const { return nullptr; }
    // Whether objects read through the filer run their post-load adjustments.
    bool postLoadSwitch() const { return m_bPostLoad != 0; }
    void setPostLoadSwitch(bool bOn) { m_bPostLoad = bOn ? 1 : 0; }

private:
    OdUInt8 m_bPostLoad = 0;
};
