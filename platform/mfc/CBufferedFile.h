// CBufferedFile: writes to another file through a buffer of its own, so that a writer of many
// small pieces makes one call to the system per buffer-full. Anything but a write (a seek, a
// read, a change of length) first writes out what is buffered and then goes to the file, which
// the buffered file neither owns nor closes. The writer ends with FlushBuffer (or Flush, which
// also flushes the file): bytes still buffered when the object goes are dropped, as they are
// when writing has failed.
#pragma once

#include "CFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

class CBufferedFile : public CFile {
public:
    static constexpr UINT kDefaultBufferSize = 256 * 1024;

    explicit CBufferedFile(CFile& file, UINT nBufferSize = kDefaultBufferSize)
        : CFile(file.m_hFile), m_file(file), m_buffer(std::max<UINT>(nBufferSize, 1)) {
        m_strFileName = file.GetFilePath();
    }
    CBufferedFile(const CBufferedFile&) = delete;
    CBufferedFile& operator=(const CBufferedFile&) = delete;

    void Write(const void* lpBuf, UINT nCount) override {
        if (nCount <= m_buffer.size() - m_used) {
            std::memcpy(m_buffer.data() + m_used, lpBuf, nCount);
            m_used += nCount;
            return;
        }
        FlushBuffer();
        if (nCount >= m_buffer.size()) {
            m_file.Write(lpBuf, nCount);
            return;
        }
        std::memcpy(m_buffer.data(), lpBuf, nCount);
        m_used = nCount;
    }
    UINT Read(void* lpBuf, UINT nCount) override {
        FlushBuffer();
        return m_file.Read(lpBuf, nCount);
    }
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override {
        FlushBuffer();
        return m_file.Seek(lOff, nFrom);
    }
    ULONGLONG GetPosition() const override { return m_file.GetPosition() + m_used; }
    ULONGLONG GetLength() const override { return std::max(m_file.GetLength(), GetPosition()); }
    void SetLength(ULONGLONG dwNewLen) override {
        FlushBuffer();
        m_file.SetLength(dwNewLen);
    }
    // Writes out the buffer and flushes the file.
    void Flush() override {
        FlushBuffer();
        m_file.Flush();
    }
    // Writes out the buffer; the file stays open.
    void Close() override { FlushBuffer(); }
    // Drops the buffer.
    void Abort() override { m_used = 0; }
    CString GetFilePath() const override { return m_file.GetFilePath(); }

    // Room for count bytes at the end of the buffer, which the writer fills and then commits
    // (nothing else written in between); null when the buffer lacks the room, and the writer
    // goes through Write.
    BYTE* Room(size_t count) { return count <= m_buffer.size() - m_used ? m_buffer.data() + m_used : nullptr; }
    void Commit(size_t count) { m_used += count; }

    // Writes the buffered bytes to the file.
    void FlushBuffer() {
        if (m_used == 0) return;
        const size_t used = m_used;
        // Emptied first: a write that fails throws, and its bytes are not tried a second time.
        m_used = 0;
        m_file.Write(m_buffer.data(), static_cast<UINT>(used));
    }

private:
    CFile& m_file;
    std::vector<BYTE> m_buffer;
    size_t m_used = 0;
};
