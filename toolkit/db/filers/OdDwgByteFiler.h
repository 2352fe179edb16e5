#pragma once
// OdDwgByteFiler: the file filer (filer type 0) over a byte array, each value in
// whole bytes, least significant byte first: bool and 8-bit values one byte,
// 16-, 32- and 64-bit integers their width, doubles eight bytes, handles eight
// bytes, texts a 16-bit count of UTF-16 code units and the units, points and
// vectors their doubles, ids four bytes (their number in the id table, never an
// address). Positions (seek, tell) are in bytes.
//
// Reading trusts nothing: every read checks the bytes left first and raises
// OdError_DwgObjectImproperlyRead (code 83) past the end, with the position
// kept; a count is checked against the bytes left before anything is sized.
// A read-mode seek past the end is accepted and never grows the array.
//
// The filer does not own the array; it must outlive the filer's use of it.

#include "db/core/OdDbFiler.h"
#include "db/filers/OdDbFilerIdTable.h"
#include "db/filers/OdDwgStream.h"

class OdDwgByteFiler : public OdDbDwgFiler {
public:
    OdDwgByteFiler() = default;
    OdDwgByteFiler(const OdDwgByteFiler&) = delete;
    OdDwgByteFiler& operator=(const OdDwgByteFiler&) = delete;

    // Reads the array from its start.
    void openRead(const OdBinaryData* pBuffer);
    // Writes into the array from its start; close cuts it to the position.
    void openWrite(OdBinaryData* pBuffer);
    void close();

    // The database texts and ids belong to (the file version comes from the
    // caller too: 31 and maintenance release 105 unless set).
    void setDatabase(OdDbDatabase* pDb) { m_pDb = pDb; }
    void setDwgVersion(int version, int maintenance)
    {
        m_nVersion = version;
        m_nMaintenance = maintenance;
    }

    OdDb::FilerType filerType() const override { return OdDb::kFileFiler; }
    OdDbDatabase* database() const override { return m_pDb; }
    // Where repairs made while reading are reported (not owned; null: to the host).
    void setAuditInfo(OdDbAuditInfo* pAuditInfo) { m_pAuditInfo = pAuditInfo; }
    OdDbAuditInfo* getAuditInfo() const override { return m_pAuditInfo; }
    // The controller told about references and asked for audit information and
    // switches (not owned; null: none).
    void setController(OdDbFilerController* pController) { m_pController = pController; }
    OdDbFilerController* controller() const override { return m_pController; }
    int dwgVersion(int* pMaintenance = nullptr) const override;

    // A target before the start raises code 145 and keeps the position; one
    // beyond 2^31 - 1 raises code 5.
    void seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    OdUInt64 tell() const override { return OdUInt64(m_nPosition); }
    // Bytes from the position to the end of what is being read (0 past it).
    OdInt64 bytesLeft() const;
    OdUInt64 readableBytes() const override { return OdUInt64(bytesLeft()); }

    bool readBool() override { return readLE(1) != 0; }
    OdString readString() override;
    void readBytes(void* buffer, OdUInt32 numBytes) override;
    OdInt8 readInt8() override { return OdInt8(readLE(1)); }
    OdUInt8 readUInt8() override { return OdUInt8(readLE(1)); }
    OdInt16 readInt16() override { return OdInt16(readLE(2)); }
    OdInt32 readInt32() override { return OdInt32(readLE(4)); }
    OdInt64 readInt64() override { return OdInt64(readLE(8)); }
    OdUInt64 readIntPtr() override { return readLE(8); }
    double readDouble() override;
    OdDbHandle readHandle() override { return OdDbHandle(readLE(8)); }
    OdDbObjectId readSoftOwnershipId() override { return readId(); }
    OdDbObjectId readHardOwnershipId() override { return readId(); }
    OdDbObjectId readSoftPointerId() override { return readId(); }
    OdDbObjectId readHardPointerId() override { return readId(); }
    OdGePoint2d readPoint2d() override;
    OdGePoint3d readPoint3d() override;
    OdGeVector2d readVector2d() override;
    OdGeVector3d readVector3d() override;
    OdGeScale3d readScale3d() override;

    void writeBool(bool value) override { writeLE(value ? 1 : 0, 1); }
    void writeString(const OdString& value) override;
    void writeBytes(const void* buffer, OdUInt32 numBytes) override;
    void writeInt8(OdInt8 value) override { writeLE(OdUInt8(value), 1); }
    void writeUInt8(OdUInt8 value) override { writeLE(value, 1); }
    void writeInt16(OdInt16 value) override { writeLE(OdUInt16(value), 2); }
    void writeInt32(OdInt32 value) override { writeLE(OdUInt32(value), 4); }
    void writeInt64(OdInt64 value) override { writeLE(OdUInt64(value), 8); }
    void writeIntPtr(OdUInt64 value) override { writeLE(value, 8); }
    void writeDouble(double value) override;
    void writeHandle(const OdDbHandle& value) override { writeLE(OdUInt64(value), 8); }
    void writeSoftOwnershipId(const OdDbObjectId& id) override { writeId(id); }
    void writeHardOwnershipId(const OdDbObjectId& id) override { writeId(id); }
    void writeSoftPointerId(const OdDbObjectId& id) override { writeId(id); }
    void writeHardPointerId(const OdDbObjectId& id) override { writeId(id); }
    void writePoint2d(const OdGePoint2d& value) override;
    void writePoint3d(const OdGePoint3d& value) override;
    void writeVector2d(const OdGeVector2d& value) override;
    void writeVector3d(const OdGeVector3d& value) override;
    void writeScale3d(const OdGeScale3d& value) override;

    OdDbFilerIdTable& idTable() const { return *m_pIds; }
    void setIdTable(OdDbFilerIdTable* pIds) { m_pIds = pIds ? pIds : &m_ownIds; }

private:
    void requireBytes(OdInt64 n) const;
    OdUInt64 readLE(int nBytes);
    void writeLE(OdUInt64 value, int nBytes);
    OdDbObjectId readId();
    void writeId(const OdDbObjectId& id);

    const OdBinaryData* m_pReadBuffer = nullptr;
    OdBinaryData* m_pWriteBuffer = nullptr;
    OdInt64 m_nPosition = 0;
    OdDbDatabase* m_pDb = nullptr;
    OdDbAuditInfo* m_pAuditInfo = nullptr;
    OdDbFilerController* m_pController = nullptr;
    int m_nVersion = 31;
    int m_nMaintenance = 105;
    OdDbFilerIdTable m_ownIds;
    OdDbFilerIdTable* m_pIds = &m_ownIds;
};
