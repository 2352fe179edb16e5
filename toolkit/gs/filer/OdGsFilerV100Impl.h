/*
 * Declares a sectioned binary filer whose behaviour hangs on one mode flag, two section masks and
 * a stack of open sections. Binding a stream comes first: it fixes the direction, and the header
 * is written or checked at that point. Sections may then nest, and primitives, strings, handles
 * and class names go through the bound stream. The tables of named objects, marked pointers and
 * pointer numbers live in memory beside it.
 */
#pragma once
// OdGsFilerV100Impl: the graphics-cache filer of format version 100 (see
// OdGsFiler.h). Made in read mode with every section enabled; the heap form is
// OdRxObjectImpl<OdGsFilerV100Impl, OdGsFiler>. Holds the stream and the
// database link counted and owns its substitutor, named objects and marked
// pointers; one thread at a time.

#include "gs/filer/OdGsDataPrimitivesImplFiler.h"
#include "gs/filer/OdGsFilerDbLinker.h"
#include "gs/filer/OdGsFilerSubstitutorImpl.h"

#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

class OdGsFilerV100Impl : public OdGsDataPrimitivesImplFiler {
public:
    static constexpr OdUInt32 kVersion = 100;

    OdGsFilerV100Impl() = default;
    ~OdGsFilerV100Impl() override;

    bool setStream(OdStreamBuf* pStream, bool bWrite) override;
    OdStreamBufPtr getStream() const override { return m_pStream; }
    void setDatabase(const OdRxObject* pDb) override;
    OdRxObject* getDatabase() const override;
    void setVersion(OdUInt32 version) override { m_version = version; }
    OdUInt32 version() const override { return m_version; }

    void writeDbHash(const OdRxObject* pDb) override;
    bool checkDbHash(const OdRxObject* pDb) override;

    void setWriteSections(OdUInt64 mask) override { m_writeSections = mask; }
    void setWriteSection(OdUInt32 section, bool bEnable) override { setBit(m_writeSections, section, bEnable); }
    bool isWriteSection(OdUInt32 section) const override { return bitOf(m_writeSections, section); }
    void setReadSections(OdUInt64 mask) override { m_readSections = mask; }
    void setReadSection(OdUInt32 section, bool bEnable) override { setBit(m_readSections, section, bEnable); }
    bool isReadSection(OdUInt32 section) const override { return bitOf(m_readSections, section); }

    void writeSectionBegin(OdUInt32 section) override;
    void writeSectionEnd() override;
    void writeEOF() override;
    // Gives the id of the next enabled section. Disabled ones are passed over by their stored
    // size, and -1 stands for both an end marker and the physical end of the stream.
    OdInt32 readSection() override;
    OdInt32 currentSection() const override { return m_currentSection; }
    void skipSection() override;
    void rewindSection() override;
    // Consumes one end marker, so nested sections need one call per level. Another word in that
    // place is refused with eInvalidInput.
    bool checkEOF() override;

    // The substitutor is a member, so the pointer is borrowed and valid only as long as the filer.
    Substitutor* getSubstitutor() override { return &m_substitutor; }
    void makeSubstitutions(bool bClear) override { m_substitutor.makeSubstitutions(nullptr, 0, bClear); }

    void setNamedObject(const OdString& name, OdRxObject* pObject) override;
    OdRxObjectPtr namedObject(const OdString& name) const override;
    bool hasNamedObject(const OdString& name) const override;
    void clearNamedObjects() override { m_namedObjects.clear(); }

    // Marks are a set of bare addresses, not a count: marking twice and unmarking once leaves the
    // address unmarked. The pointer is not dereferenced.
    void markPointer(const void* pValue) override { m_markedPointers.insert(pValue); }
    void unmarkPointer(const void* pValue) override { m_markedPointers.erase(pValue); }
    bool isPointerMarked(const void* pValue) const override { return m_markedPointers.count(pValue) != 0; }
    void clearMarkedPointers() override { m_markedPointers.clear(); }

    void writeHandle(OdDbStub* id) override;
    OdDbStub* readHandle() override;
    void writeClass(const OdRxObject* pObject) override;
    OdRxObjectPtr readClass() override;

    void writeRawData(const void* pData, OdUInt32 nBytes) override;
    void readRawData(void* pData, OdUInt32 nBytes) override;

    void writeAnsiString(const OdAnsiString& value) override;
    void readAnsiString(OdAnsiString& value) override;
    void writeString(const OdString& value) override;
    void readString(OdString& value) override;

    void writePointer(const void* pAddress) override;
    void* readPointer() override;

    OdUInt32 currentSectionSize() const { return m_currentSectionSize; }
    bool isWriting() const { return (m_flags & kWriteMode) != 0; }

private:
    enum : OdUInt32 { kWriteMode = 1 };

    // A section's size stands before its content but is known only at its end, so the place of the
    // size field is remembered until then.
    struct OpenSection {
        OdUInt32 section;
        OdUInt64 sizePosition;
    };
    // Names ordered by their UTF-16 code units.
    struct CodeUnitOrder {
        // Comparing views built with explicit lengths makes the order case-sensitive and puts a
        // prefix first: "A" (0x41) sorts before "a" (0x61), and "a" before "ab".
        bool operator()(const OdString& a, const OdString& b) const
        {
            return std::u16string_view(a.c_str(), std::size_t(a.getLength())) <
                   std::u16string_view(b.c_str(), std::size_t(b.getLength()));
        }
    };

    // The range test must come before the shift, because shifting a 64-bit value by 64 or more is
    // undefined. Section 64 and up therefore read as disabled whatever the mask holds.
    static bool bitOf(OdUInt64 mask, OdUInt32 section) { return section < 64 && ((mask >> section) & 1) != 0; }
    static void setBit(OdUInt64& mask, OdUInt32 section, bool bEnable);
    OdStreamBuf& stream() const;
    void assertReading() const;
    void assertWriting() const;
    // The bytes between the position and the end of the stream.
    OdUInt64 bytesLeft() const;
    // A stored length, refused (code 46) when its bytes are not all there.
    OdUInt32 readLength(OdUInt32 unitBytes);
    void writeHeader();
    bool readHeader();

    OdStreamBufPtr m_pStream;
    OdGsFilerDbLinkerPtr m_pLink;
    OdUInt64 m_writeSections = ~OdUInt64(0);
    OdUInt64 m_readSections = ~OdUInt64(0);
    OdUInt32 m_flags = 0;
    OdUInt32 m_version = kVersion;
    // -1 means no current section; it is also the signed reading of the end marker 0xFFFFFFFF.
    OdInt32 m_currentSection = -1;
    OdUInt32 m_currentSectionSize = 0;
    std::vector<OpenSection> m_openSections;
    OdGsFiler_SubstitutorImpl m_substitutor;
    // Holds counted references, so replacing or clearing an entry lets go of its object.
    std::map<OdString, OdRxObjectPtr, CodeUnitOrder> m_namedObjects;
    std::set<const void*> m_markedPointers;
    // The numbers given to addresses during this write.
    std::unordered_map<const void*, OdUInt32> m_pointerNumbers;
};
