#pragma once
// OdAutoPtr: sole owner of one toolkit object that has no reference count. The
// destructor deletes the object through its virtual destructor; the pointer cannot be
// copied, only handed over by moving or by detach.

#include <utility>

template <class T>
class OdAutoPtr {
public:
    OdAutoPtr() = default;
    explicit OdAutoPtr(T* pObject) : m_pObject(pObject) {}
    OdAutoPtr(OdAutoPtr&& other) noexcept : m_pObject(other.detach()) {}
    OdAutoPtr& operator=(OdAutoPtr&& other) noexcept
    {
        if (this != &other)
            attach(other.detach());
        return *this;
    }
    OdAutoPtr(const OdAutoPtr&) = delete;
    OdAutoPtr& operator=(const OdAutoPtr&) = delete;
    ~OdAutoPtr() { delete m_pObject; }

    T* get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    bool isNull() const { return m_pObject == nullptr; }
    // Deletes the held object (unless it is pObject itself) and takes pObject.
    void attach(T* pObject)
    {
        if (pObject != m_pObject) {
            delete m_pObject;
            m_pObject = pObject;
        }
    }
    // Gives up ownership without deleting.
    T* detach() { return std::exchange(m_pObject, nullptr); }

private:
    T* m_pObject = nullptr;
};
