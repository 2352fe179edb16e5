// Test support: what a storing archive writes, as bytes, and a loading archive over given bytes.
// For checking archive forms byte for byte.
#pragma once

#include <afx.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace afxtest {

using Bytes = std::vector<uint8_t>;

// Runs write(ar) on a storing archive over a memory file and returns the file's bytes.
template <typename Write>
Bytes StoreBytes(Write&& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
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
void LoadBytes(const Bytes& bytes, Read&& read) {
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// Bytes of a text, without its terminating null.
inline Bytes Text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

// Concatenation, for expected streams built from written-out pieces.
inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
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

}  // namespace afxtest
