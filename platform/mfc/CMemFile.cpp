/*
 * Keeps a file's content in one memory buffer, either its own or attached by the caller.
 * m_nFileSize counts the content, m_nBufferSize the capacity, and m_nPosition may lie past both
 * after a Seek. Write, WriteInPlace and SetLength call GrowFile when capacity runs out; a growth
 * step of zero makes the buffer fixed. m_bAutoDelete decides whether Close frees the buffer.
 */
#include "CMemFile.h"

#include "CFileException.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {

// Files larger than this are refused: a damaged size must not exhaust memory, and positions
// must stay within the 32-bit counts of Read and Write.
constexpr ULONGLONG kMaxMemFile = 0x7FFFFFFF;

}  // namespace

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

// A destructor reaches this class's own Close and Free, so a derived class with another allocator
// must close in its own destructor.
CMemFile::~CMemFile() { Close(); }

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    // Must come first: it frees an owned buffer and sets m_bAutoDelete to TRUE, which the end of
    // this method overrides.
    Close();
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // A fixed buffer counts as full of readable content; a growable one starts as an empty file
    // with that capacity.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

// The caller takes over releasing the buffer; the file is left empty.
BYTE* CMemFile::Detach() {
    BYTE* buffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return buffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return static_cast<BYTE*>(std::malloc(nBytes)); }

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) { return static_cast<BYTE*>(std::realloc(lpMem, nBytes)); }

void CMemFile::Free(BYTE* lpMem) { std::free(lpMem); }

void CMemFile::GrowFile(SIZE_T dwNewLen) {
    if (dwNewLen <= m_nBufferSize) return;
    if (m_nGrowBytes == 0 || dwNewLen > kMaxMemFile) AfxThrowMemoryException();
    // The buffer at least doubles, so that a file written in small pieces is copied a few times
    // only; the growth step is the least it grows by (a writer that knows its size passes it).
    const SIZE_T rounded = ((dwNewLen + m_nGrowBytes - 1) / m_nGrowBytes) * m_nGrowBytes;
    // With a step of 1024 and a buffer of 4096, a need of 4100 gives rounded 5120 and doubled
    // 8192, so 8192 is taken.
    const SIZE_T doubled = m_nBufferSize + std::max<SIZE_T>(m_nBufferSize, m_nGrowBytes);
    const SIZE_T newSize = std::min<SIZE_T>(std::max(rounded, doubled), kMaxMemFile);
    BYTE* p = m_lpBuffer == nullptr ? Alloc(newSize) : Realloc(m_lpBuffer, newSize);
    // m_lpBuffer still holds the old block here, so a failed growth loses no content.
    if (p == nullptr) AfxThrowMemoryException();
    m_lpBuffer = p;
    m_nBufferSize = newSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
    const SIZE_T n = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

// The result points into the buffer itself, so growing or closing the file ends its use.
const BYTE* CMemFile::ReadInPlace(SIZE_T nMax, SIZE_T& nCount) {
    nCount = m_nPosition < m_nFileSize ? std::min<SIZE_T>(nMax, m_nFileSize - m_nPosition) : 0;
    const BYTE* bytes = m_lpBuffer + m_nPosition;
    m_nPosition += nCount;
    return bytes;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    const SIZE_T end = m_nPosition + nCount;
    if (end > kMaxMemFile) AfxThrowMemoryException();
    if (end > m_nBufferSize) GrowFile(end);
    // A write after a seek past the end leaves zeros in between, not stale bytes.
    if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

// Serves appending only; null tells the caller that no direct room is available. At position 100
// in a buffer of 1024, an nMin of 50 gives nRoom 924.
BYTE* CMemFile::WriteInPlace(SIZE_T nMin, SIZE_T& nRoom) {
    nRoom = 0;
    if (m_nPosition != m_nFileSize || m_nPosition + nMin > kMaxMemFile) return nullptr;
    if (m_nBufferSize - m_nPosition < nMin) {
        if (m_nGrowBytes == 0) return nullptr;
        GrowFile(m_nPosition + nMin);
    }
    nRoom = std::min<SIZE_T>(m_nBufferSize, kMaxMemFile) - m_nPosition;
    return m_lpBuffer + m_nPosition;
}

void CMemFile::CommitInPlace(SIZE_T nCount) {
    m_nPosition += std::min(nCount, m_nBufferSize - m_nPosition);
    // The file ends at the new position, so nothing may move the position between WriteInPlace and
    // this call.
    m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG base = 0;
    if (nFrom == current) base = static_cast<LONGLONG>(m_nPosition);
    if (nFrom == end) base = static_cast<LONGLONG>(m_nFileSize);
    const LONGLONG newPos = base + lOff;
    // A position past the end is accepted and allocates nothing; a later Write fills the gap.
    if (newPos < 0 || static_cast<ULONGLONG>(newPos) > kMaxMemFile) {
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    }
    m_nPosition = static_cast<SIZE_T>(newPos);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    if (dwNewLen > kMaxMemFile) AfxThrowMemoryException();
    const SIZE_T len = static_cast<SIZE_T>(dwNewLen);
    if (len > m_nBufferSize) GrowFile(len);
    // Capacity left from an earlier, longer length may hold old bytes, hence the clearing.
    if (len > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, len - m_nFileSize);
    if (len < m_nPosition) m_nPosition = len;
    m_nFileSize = len;
}

void CMemFile::Close() {
    if (m_lpBuffer != nullptr && m_bAutoDelete) Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
}
