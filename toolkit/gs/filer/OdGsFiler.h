#pragma once
// OdGsFiler: writes and reads the graphics cache as a versioned, sectioned byte
// stream. A stream is a run of sections {id, size, content, 0xFFFFFFFF}, all
// numbers little-endian; size counts the size field itself and the content.
// Section 0, the header, holds the magic "TGSS" and the format version. Inside a
// section values are the raw bytes of typed primitives, with no tags or gaps.
//
// The filer is in write mode or read mode (chosen by setStream): a read
// operation in write mode throws OdError code 61, a write operation in read mode
// code 62. Stored sizes and lengths are distrusted: a section size below 4 throws
// code 5; a section, string or hash reaching past the end of the stream throws 46
// before anything is allocated for it.
//
// Besides the stream the filer keeps a link to the database (ids travel as
// handles), a substitutor that rewires pointers once the objects they name are
// loaded, named auxiliary objects and a set of marked pointers for its callers.
// Process addresses never go into the stream: writePointer writes the number the
// filer gives each address during one write (1, 2, ... in first-use order, 0 for
// null), and readPointer gives that number widened to pointer size, to be used
// as a substitution key.

#include "runtime/OdAnsiString.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"

class OdDbStub;

// The typed primitives: name, C++ type, width. Each is a raw write or read of its width.
#define ODGS_FILER_VALUE_PRIMITIVES(X) \
    X(ByteA, OdUInt8)                  \
    X(Int32A, OdUInt32)                \
    X(Int32B, OdInt32)                 \
    X(ByteB, OdUInt8)                  \
    X(ByteC, OdUInt8)                  \
    X(Int16A, OdInt16)                 \
    X(Int16B, OdUInt16)                \
    X(Int32C, OdInt32)                 \
    X(Int32D, OdUInt32)                \
    X(Int64A, OdInt64)                 \
    X(Int64B, OdUInt64)                \
    X(Int32E, OdInt32)                 \
    X(Int32F, OdUInt32)                \
    X(Float, float)                    \
    X(Double, double)
// Blocks written from and read into the caller's buffer: name, width in bytes.
#define ODGS_FILER_BLOCK_PRIMITIVES(X) \
    X(Block16A, 16)                    \
    X(Block16B, 16)                    \
    X(Block24A, 24)                    \
    X(Block24B, 24)                    \
    X(Block128, 128)                   \
    X(Block48, 48)

class OdGsFiler : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGsFiler)

    static constexpr OdUInt32 kMagic = 0x53534754;  // "TGSS"
    static constexpr OdUInt32 kEndMarker = 0xFFFFFFFF;
    static constexpr OdUInt32 kHeaderSection = 0;

    // Writes a new value into a waiting location: copy is the byte copy of the
    // value's size. The plain actuator copies; others also fix reference counts.
    class SubstitutionActuator {
    public:
        typedef void (*CopyFn)(void* pLocation, const void* pValue);
        virtual ~SubstitutionActuator() = default;
        virtual void substitute(void* pLocation, const void* pValue, CopyFn copy) const { copy(pLocation, pValue); }
    };

    // Keeps old-value -> new-value substitutions and the locations waiting for
    // them, per value size (4 or 8 bytes; other sizes are ignored). key, value
    // and location are addresses of raw bytes; size 0 means every size.
    class Substitutor {
    public:
        virtual ~Substitutor() = default;
        virtual void registerSubstitution(const void* pKey, const void* pValue, OdUInt32 size = sizeof(void*),
                                          bool bRegister = true, bool bImmediate = false) = 0;
        virtual void requestSubstitution(void* pLocation, const SubstitutionActuator* pActuator, const void* pKey,
                                         OdUInt32 size = sizeof(void*), bool bRegister = true,
                                         bool bImmediate = true) = 0;
        // A location holding a raw OdRxObject pointer that owns a reference.
        virtual void requestObjectSubstitution(void* pLocation, const void* pKey, bool bRegister = true,
                                               bool bImmediate = true) = 0;
        virtual void requestValueSubstitution(void* pLocation, const void* pKey, OdUInt32 size = sizeof(void*),
                                              bool bRegister = true, bool bImmediate = true) = 0;
        virtual void clearSubstitutions(const void* pKey = nullptr, OdUInt32 size = 0) = 0;
        virtual void makeSubstitutions(const void* pKey = nullptr, OdUInt32 size = 0, bool bClear = false) = 0;
    };

    // A null stream binds nothing and answers true. Write mode writes the header
    // when section 0 is enabled; read mode reads and checks it (false for a
    // stream that does not start with the header) and takes its version.
    virtual bool setStream(OdStreamBuf* pStream, bool bWrite = false) = 0;
    virtual OdStreamBufPtr getStream() const = 0;
    // Links the filer to a database (null unlinks).
    virtual void setDatabase(const OdRxObject* pDb) = 0;
    virtual OdRxObject* getDatabase() const = 0;
    virtual void setVersion(OdUInt32 version) = 0;
    virtual OdUInt32 version() const = 0;

    virtual void writeDbHash(const OdRxObject* pDb) = 0;
    // Reads a hash and compares it with the database's: true without a database
    // link, false for a different length or different bytes.
    virtual bool checkDbHash(const OdRxObject* pDb) = 0;

    virtual void setWriteSections(OdUInt64 mask) = 0;
    virtual void setWriteSection(OdUInt32 section, bool bEnable) = 0;
    // Sections 64 and above are never enabled.
    virtual bool isWriteSection(OdUInt32 section) const = 0;
    virtual void setReadSections(OdUInt64 mask) = 0;
    virtual void setReadSection(OdUInt32 section, bool bEnable) = 0;
    virtual bool isReadSection(OdUInt32 section) const = 0;

    virtual void writeSectionBegin(OdUInt32 section) = 0;
    // Closes the innermost open section: patches its size, writes its end marker.
    virtual void writeSectionEnd() = 0;
    virtual void writeEOF() = 0;
    // The id of the next section enabled for reading (disabled ones are skipped
    // whole), the stream standing at its first content byte; -1 at an end marker
    // or at the end of the stream.
    virtual OdInt32 readSection() = 0;
    virtual OdInt32 currentSection() const = 0;
    virtual void skipSection() = 0;
    virtual void rewindSection() = 0;
    // Consumes an end marker: true, or OdError code 5 when something else follows.
    virtual bool checkEOF() = 0;

    virtual Substitutor* getSubstitutor() = 0;
    virtual void makeSubstitutions(bool bClear = true) = 0;

    virtual void setNamedObject(const OdString& name, OdRxObject* pObject) = 0;
    virtual OdRxObjectPtr namedObject(const OdString& name) const = 0;
    virtual bool hasNamedObject(const OdString& name) const = 0;
    virtual void clearNamedObjects() = 0;

    virtual void markPointer(const void* pValue) = 0;
    virtual void unmarkPointer(const void* pValue) = 0;
    virtual bool isPointerMarked(const void* pValue) const = 0;
    virtual void clearMarkedPointers() = 0;

    // Ids as 8-byte handles of the linked database (0 without one).
    virtual void writeHandle(OdDbStub* id) = 0;
    virtual OdDbStub* readHandle() = 0;
    // A class by name; reading creates a new object of a class that has a
    // pseudo-constructor, null for any other name.
    virtual void writeClass(const OdRxObject* pObject) = 0;
    virtual OdRxObjectPtr readClass() = 0;

    virtual void writeRawData(const void* pData, OdUInt32 nBytes) = 0;
    virtual void readRawData(void* pData, OdUInt32 nBytes) = 0;

#define ODGS_DECLARE_VALUE(Name, Type)          \
    virtual void write##Name(Type value) = 0; \
    virtual Type read##Name() = 0;
#define ODGS_DECLARE_BLOCK(Name, Width)                \
    virtual void write##Name(const void* pBlock) = 0; \
    virtual void read##Name(void* pBlock) = 0;
    ODGS_FILER_VALUE_PRIMITIVES(ODGS_DECLARE_VALUE)
    ODGS_FILER_BLOCK_PRIMITIVES(ODGS_DECLARE_BLOCK)
#undef ODGS_DECLARE_VALUE
#undef ODGS_DECLARE_BLOCK

    // Length (writeInt32A) then the bytes; a wide string's length counts UTF-16 units.
    virtual void writeAnsiString(const OdAnsiString& value) = 0;
    virtual void readAnsiString(OdAnsiString& value) = 0;
    virtual void writeString(const OdString& value) = 0;
    virtual void readString(OdString& value) = 0;

    // A 4-byte stand-in for an address, stable during one write (see above).
    virtual void writePointer(const void* pAddress) = 0;
    virtual void* readPointer() = 0;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGsFiler> OdGsFilerPtr;
