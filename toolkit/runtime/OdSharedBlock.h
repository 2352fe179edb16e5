#pragma once
// OdSharedBlock: a block of data that several holders share, with its use
// counter allocated apart from it. Each holder owns one use; the holder that
// drops the last use frees the counter and the block.

#include "runtime/OdaCommon.h"

#include <atomic>
#include <new>
#include <utility>

template <class T>
class OdSharedBlock {
public:
    OdSharedBlock() = default;
    // Takes the block with one use; when the counter cannot be made the block
    // is freed and the allocation error passes on.
    explicit OdSharedBlock(T* pBlock)
    {
        if (!pBlock)
            return;
        try {
            m_pCounter = new std::atomic<OdUInt32>(1);
        } catch (...) {
            delete pBlock;
            throw;
        }
        m_pBlock = pBlock;
    }
    OdSharedBlock(const OdSharedBlock& other) : m_pBlock(other.m_pBlock), m_pCounter(other.m_pCounter)
    {
        if (m_pCounter)
            m_pCounter->fetch_add(1, std::memory_order_relaxed);
    }
    OdSharedBlock(OdSharedBlock&& other) noexcept
        : m_pBlock(std::exchange(other.m_pBlock, nullptr)), m_pCounter(std::exchange(other.m_pCounter, nullptr))
    {
    }
    OdSharedBlock& operator=(OdSharedBlock other) noexcept
    {
        std::swap(m_pBlock, other.m_pBlock);
        std::swap(m_pCounter, other.m_pCounter);
        return *this;
    }
    ~OdSharedBlock() { release(); }

    T* get() const { return m_pBlock; }
    bool isNull() const { return m_pBlock == nullptr; }
    // The holders of the block; 0 for an empty holder.
    OdUInt32 useCount() const { return m_pCounter ? m_pCounter->load(std::memory_order_acquire) : 0; }

    // Hands the block to the caller with one more use, then drops this holder's
    // use: the holder is left empty and the block stays with the caller.
    OdSharedBlock takeSharedBlock()
    {
        OdSharedBlock taken(*this);
        release();
        return taken;
    }

    // Drops this holder's use and leaves it empty.
    void release()
    {
        if (m_pCounter && m_pCounter->fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete m_pCounter;
            delete m_pBlock;
        }
        m_pBlock = nullptr;
        m_pCounter = nullptr;
    }

private:
    T* m_pBlock = nullptr;
    std::atomic<OdUInt32>* m_pCounter = nullptr;
};
