#pragma once
// Test support for the graphics-cache filer: the toolkit started with the filer
// classes registered, memory streams built from 32-bit words and bytes, and a
// stream's bytes read back.

#include "gs/filer/OdGsFiler.h"
#include "gs/filer/OdGsFilerCreatorPE.h"
#include "gs/filer/OdGsFilerDbHashPE.h"
#include "gs/filer/OdGsFilerV100Impl.h"
#include "runtime/OdMemoryStreamImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

class FilerTest : public ::testing::Test {
protected:
    FilerTest()
    {
        OdGsFiler::rxInit();
        OdGsFilerCreatorPE::rxInit();
        OdGsFilerDbHashPE::rxInit();
    }
    ~FilerTest() override
    {
        OdGsFilerDbHashPE::rxUninit();
        OdGsFilerCreatorPE::rxUninit();
        OdGsFiler::rxUninit();
    }

    static OdStreamBufPtr newStream() { return OdMemoryStreamImpl<OdStreamBuf>::createObject(); }
    // A filer over the stream in the mode given, header handled by setStream.
    static OdGsFilerPtr filerOn(OdStreamBuf* pStream, bool bWrite, const OdRxObject* pDb = nullptr)
    {
        return createFilerObject(pStream, bWrite, pDb, OdGsFilerV100Impl::kVersion);
    }
    // A filer in read mode that reads no header, the stream rewound: raw access to any bytes.
    static OdGsFilerPtr rawReaderOn(OdStreamBuf* pStream)
    {
        pStream->rewind();
        OdGsFilerPtr pFiler = OdRxObjectImpl<OdGsFilerV100Impl, OdGsFiler>::createObject();
        pFiler->setReadSection(OdGsFiler::kHeaderSection, false);
        pFiler->setStream(pStream, false);
        return pFiler;
    }

    // A filer in write mode that writes no header.
    static OdGsFilerPtr rawWriterOn(OdStreamBuf* pStream)
    {
        OdGsFilerPtr pFiler = OdRxObjectImpl<OdGsFilerV100Impl, OdGsFiler>::createObject();
        pFiler->setWriteSection(OdGsFiler::kHeaderSection, false);
        pFiler->setStream(pStream, true);
        return pFiler;
    }

    static void appendWords(OdStreamBuf* pStream, std::initializer_list<OdUInt32> words)
    {
        for (OdUInt32 word : words)
            pStream->putBytes(&word, 4);
    }
    static void appendBytes(OdStreamBuf* pStream, const std::vector<OdUInt8>& bytes)
    {
        if (!bytes.empty())
            pStream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    }
    // The header section of version 100, as words.
    static void appendHeader(OdStreamBuf* pStream) { appendWords(pStream, {0, 12, OdGsFiler::kMagic, 100, 0xFFFFFFFF}); }
    // Every byte of the stream; the position is left at the start.
    static std::vector<OdUInt8> bytesOf(OdStreamBuf* pStream)
    {
        std::vector<OdUInt8> bytes(std::size_t(pStream->length()));
        pStream->rewind();
        if (!bytes.empty())
            pStream->getBytes(bytes.data(), OdUInt32(bytes.size()));
        pStream->rewind();
        return bytes;
    }
    static std::vector<OdUInt8> wordBytes(std::initializer_list<OdUInt32> words)
    {
        std::vector<OdUInt8> bytes;
        for (OdUInt32 word : words) {
            OdUInt8 four[4];
            std::memcpy(four, &word, 4);
            bytes.insert(bytes.end(), four, four + 4);
        }
        return bytes;
    }

    FakeSystemServices services;
};
