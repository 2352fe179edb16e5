// Test support: what a storing archive writes, as bytes, and a loading archive over given bytes,
// for checking archive forms byte for byte and for feeding readers damaged streams. The archive's
// document is doc when given, so that what is read finds its document as the program's readers
// do.
#pragma once

#include <afx.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The whole of a memory file's bytes (its position is left at its end).
inline Bytes MemFileBytes(CMemFile& file) {
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// Runs write(ar) on a storing archive over a memory file and returns the file's bytes.
template <typename Write>
Bytes StoreBytes(Write&& write, CDocument* doc = nullptr) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = doc;
        write(ar);
        ar.Close();
    }
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// Runs read(ar) on a loading archive over a copy of bytes.
template <typename Read>
void LoadBytes(const Bytes& bytes, Read&& read, CDocument* doc = nullptr) {
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = doc;
    read(ar);
}

// A memory file that a loading archive reads through its buffer, as it reads a file on disk: a
// plain memory file is read where its bytes lie, with no buffer edge.
class CBufferReadMemFile : public CMemFile {
public:
    using CMemFile::CMemFile;
};

// Archives of the smallest buffer (128 bytes) with lead filler bytes before what a test reads or
// writes, so that its records fall across the buffer's edge where the lead puts them.
constexpr int kEdgeBuffer = 128;

// Runs read(ar) on a loading archive over bytes placed after lead filler bytes, already taken.
template <typename Read>
void LoadBytesAfter(size_t lead, const Bytes& bytes, Read&& read) {
    Bytes all(lead, 0x5A);
    all.insert(all.end(), bytes.begin(), bytes.end());
    CBufferReadMemFile file(all.data(), static_cast<UINT>(all.size()));
    CArchive ar(&file, CArchive::load, kEdgeBuffer);
    Bytes skipped(lead);
    ar.EnsureRead(skipped.data(), static_cast<UINT>(lead));
    read(ar);
}

// Runs write(ar) on a storing archive after lead filler bytes and returns what write wrote.
template <typename Write>
Bytes StoreBytesAfter(size_t lead, Write&& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, kEdgeBuffer);
        const Bytes filler(lead, 0x5A);
        ar.Write(filler.data(), static_cast<UINT>(lead));
        write(ar);
        ar.Close();
    }
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return Bytes(out.begin() + static_cast<std::ptrdiff_t>(std::min(lead, out.size())), out.end());
}

// The cause of the CArchiveException that f raises, or -1 when it raises none. Other
// framework exceptions give -2.
template <typename F>
int ArchiveCause(F&& f) {
    try {
        f();
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

// The same for reading the bytes with read.
template <typename Read>
int LoadFailure(const Bytes& bytes, Read&& read, CDocument* doc = nullptr) {
    return ArchiveCause([&] { LoadBytes(bytes, read, doc); });
}

// Bytes of a text, without its terminating null.
inline Bytes Text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

// Concatenation, for expected streams built from written-out pieces.
inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Appends a little-endian int32, as archives write it.
inline void AppendInt32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
