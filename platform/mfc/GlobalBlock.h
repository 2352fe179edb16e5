// Global memory blocks, the currency of the clipboard, the print dialogs, OLE streams and the
// packed bitmaps. CGlobalBlock owns a movable block and frees it when it goes, unless the block
// has been handed on: to the clipboard (which then owns it, and only then) or to whoever takes
// Release(). CGlobalLock<T> is a locked view of any block, mine or not, unlocked when it goes;
// a null or discarded block gives an empty view. GlobalBlockFromFile copies a whole file (a
// memory file written by an archive, usually) into a fresh block.
#pragma once

#include "CFile.h"
#include "CException.h"
#include "CFileException.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <utility>

class CGlobalBlock {
public:
    static constexpr UINT kDefaultFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;

    CGlobalBlock() = default;
    // An empty block when the memory is not there; a zero size still makes a block, as the
    // system allows.
    explicit CGlobalBlock(SIZE_T size, UINT flags = kDefaultFlags) : m_block(::GlobalAlloc(flags, size)) {}
    ~CGlobalBlock() { Free(); }
    CGlobalBlock(CGlobalBlock&& other) noexcept : m_block(other.Release()) {}
    CGlobalBlock& operator=(CGlobalBlock&& other) noexcept {
        if (this != &other) {
            Free();
            m_block = other.Release();
        }
        return *this;
    }
    CGlobalBlock(const CGlobalBlock&) = delete;
    CGlobalBlock& operator=(const CGlobalBlock&) = delete;

    // Takes ownership of a block made elsewhere.
    static CGlobalBlock Adopt(HGLOBAL block) {
        CGlobalBlock owned;
        owned.m_block = block;
        return owned;
    }
    // A block holding a copy of the bytes; empty when the memory is not there.
    static CGlobalBlock CopyOf(const void* bytes, SIZE_T size, UINT flags = kDefaultFlags) {
        CGlobalBlock block(size, flags);
        if (block && size > 0) {
            void* to = ::GlobalLock(block.m_block);
            if (to == nullptr) return {};
            std::memcpy(to, bytes, size);
            ::GlobalUnlock(block.m_block);
        }
        return block;
    }

    HGLOBAL Get() const { return m_block; }
    explicit operator bool() const { return m_block != nullptr; }
    SIZE_T Size() const { return m_block != nullptr ? ::GlobalSize(m_block) : 0; }

    // Hands the block to a new owner, which frees it.
    HGLOBAL Release() { return std::exchange(m_block, nullptr); }
    // Gives the block to the open clipboard. The clipboard owns it only when it takes it; a
    // refused block stays here and is freed with this object.
    bool SetClipboardData(UINT format) {
        if (m_block == nullptr || ::SetClipboardData(format, m_block) == nullptr) return false;
        m_block = nullptr;
        return true;
    }

private:
    void Free() {
        if (m_block != nullptr) ::GlobalFree(std::exchange(m_block, nullptr));
    }

    HGLOBAL m_block = nullptr;
};

template <typename T = BYTE>
class CGlobalLock {
public:
    explicit CGlobalLock(HGLOBAL block)
        : m_block(block), m_data(block != nullptr ? static_cast<T*>(::GlobalLock(block)) : nullptr),
          m_size(m_data != nullptr ? ::GlobalSize(block) : 0) {}
    explicit CGlobalLock(const CGlobalBlock& block) : CGlobalLock(block.Get()) {}
    ~CGlobalLock() {
        if (m_data != nullptr) ::GlobalUnlock(m_block);
    }
    CGlobalLock(const CGlobalLock&) = delete;
    CGlobalLock& operator=(const CGlobalLock&) = delete;

    T* Get() const { return m_data; }
    T* operator->() const { return m_data; }
    explicit operator bool() const { return m_data != nullptr; }
    // The block's size in bytes (which the system may round up from what was asked).
    SIZE_T Size() const { return m_size; }

private:
    HGLOBAL m_block;
    T* m_data;
    SIZE_T m_size;
};

// The whole file, from its start, in a new block; the file is left at its end. Throws a memory
// exception when the block cannot be had, and what the file throws when it cannot be read.
inline CGlobalBlock GlobalBlockFromFile(CFile& file, UINT flags = GMEM_MOVEABLE) {
    const ULONGLONG length = file.GetLength();
    if (length > static_cast<ULONGLONG>(UINT_MAX)) AfxThrowMemoryException();
    CGlobalBlock block(static_cast<SIZE_T>(length), flags);
    if (!block) AfxThrowMemoryException();
    file.SeekToBegin();
    if (length > 0) {
        CGlobalLock<BYTE> bytes(block);
        if (!bytes) AfxThrowMemoryException();
        if (file.Read(bytes.Get(), static_cast<UINT>(length)) != length) AfxThrowFileException(CFileException::endOfFile);
    }
    return block;
}
