// Storing into and loading from byte vectors through CArchive, for tests.
#pragma once

#include <afx.h>

#include <cstdint>
#include <functional>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The bytes that fn writes into a storing archive whose document is doc.
inline Bytes StoreBytes(const std::function<void(CArchive&)>& fn, CDocument* doc = nullptr) {
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = doc;
        fn(ar);
        ar.Close();
    }
    const auto n = static_cast<UINT>(file.GetLength());
    Bytes bytes(n);
    file.SeekToBegin();
    if (n != 0) file.Read(bytes.data(), n);
    return bytes;
}

// Runs fn over a loading archive on the bytes whose document is doc.
inline void LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& fn, CDocument* doc = nullptr) {
    CMemFile file(1024);
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = doc;
    fn(ar);
}

// The cause of the CArchiveException that loading raises, or -1 when it raises none.
inline int LoadFailure(const Bytes& bytes, const std::function<void(CArchive&)>& fn, CDocument* doc = nullptr) {
    try {
        LoadBytes(bytes, fn, doc);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

inline void AppendInt32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
