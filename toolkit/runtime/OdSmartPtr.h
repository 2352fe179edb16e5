#pragma once
// OdSmartPtr: holds one counted reference to a toolkit object (null allowed).
//
// Constructing from a pointer of the class (or a class derived from it) or copying
// adds a reference; destruction and reassignment release it. Constructing or
// assigning from an object of another class asks the object for T's class
// description (queryExtension) and keeps the result, which already carries its
// reference; an object that is not a T throws OdError_NotThatKindOfClass and
// leaves the pointer null. A class that has no description (not registered) is
// checked with dynamic_cast instead. kOdRxObjAttach takes over a reference the
// caller owns.

#include <type_traits>

class OdRxObject;
class OdRxClass;

enum OdRxObjMod { kOdRxObjAttach };

// Defined with the errors; kept out of line so this header stays small.
[[noreturn]] void odThrowNotThatKindOfClass(const OdRxObject* pObject, const OdRxClass* pWanted);

template <class T>
class OdSmartPtr {
public:
    OdSmartPtr() : m_pObject(nullptr) {}
    OdSmartPtr(std::nullptr_t) : m_pObject(nullptr) {}
    OdSmartPtr(const OdSmartPtr& other) : m_pObject(other.m_pObject) { internalAddRef(); }
    OdSmartPtr(OdSmartPtr&& other) noexcept : m_pObject(other.m_pObject) { other.m_pObject = nullptr; }
    OdSmartPtr(T* pObject, OdRxObjMod) : m_pObject(pObject) {}

    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    OdSmartPtr(U* pObject) : m_pObject(pObject)
    {
        internalAddRef();
    }
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    OdSmartPtr(const OdSmartPtr<U>& other) : m_pObject(other.get())
    {
        internalAddRef();
    }
    // From an object of any other toolkit class: a checked cast.
    template <class U, std::enable_if_t<!std::is_convertible_v<U*, T*>, int> = 0>
    explicit OdSmartPtr(U* pObject) : m_pObject(nullptr)
    {
        internalQueryInterface(pObject);
    }
    template <class U, std::enable_if_t<!std::is_convertible_v<U*, T*>, int> = 0>
    explicit OdSmartPtr(const OdSmartPtr<U>& other) : m_pObject(nullptr)
    {
        internalQueryInterface(other.get());
    }

    ~OdSmartPtr() { release(); }

    OdSmartPtr& operator=(const OdSmartPtr& other)
    {
        assign(other.m_pObject);
        return *this;
    }
    OdSmartPtr& operator=(OdSmartPtr&& other) noexcept
    {
        if (this != &other) {
            release();
            m_pObject = other.m_pObject;
            other.m_pObject = nullptr;
        }
        return *this;
    }
    OdSmartPtr& operator=(T* pObject)
    {
        assign(pObject);
        return *this;
    }
    OdSmartPtr& operator=(std::nullptr_t)
    {
        release();
        return *this;
    }
    template <class U, std::enable_if_t<!std::is_convertible_v<U*, T*>, int> = 0>
    OdSmartPtr& operator=(U* pObject)
    {
        release();
        internalQueryInterface(pObject);
        return *this;
    }
    template <class U, std::enable_if_t<!std::is_convertible_v<U*, T*>, int> = 0>
    OdSmartPtr& operator=(const OdSmartPtr<U>& other)
    {
        // Keep the source alive while the old object is released.
        OdSmartPtr<U> keep(other);
        release();
        internalQueryInterface(keep.get());
        return *this;
    }

    // Takes over a reference the caller owns.
    void attach(T* pObject)
    {
        release();
        m_pObject = pObject;
    }
    // Gives up the reference without releasing it.
    T* detach()
    {
        T* p = m_pObject;
        m_pObject = nullptr;
        return p;
    }
    void release()
    {
        if (m_pObject) {
            T* p = m_pObject;
            m_pObject = nullptr;
            p->release();
        }
    }

    T* get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    operator T*() const { return m_pObject; }
    bool isNull() const { return m_pObject == nullptr; }
    explicit operator bool() const { return m_pObject != nullptr; }

private:
    void internalAddRef()
    {
        if (m_pObject)
            m_pObject->addRef();
    }
    void assign(T* pObject)
    {
        if (m_pObject == pObject)
            return;
        if (pObject)
            pObject->addRef();
        T* old = m_pObject;
        m_pObject = pObject;
        if (old)
            old->release();
    }
    template <class U>
    void internalQueryInterface(U* pObject)
    {
        if (!pObject)
            return;
        if (!T::desc()) {
            // A class without a description (not registered) is checked by the
            // language's own type information instead.
            T* p = dynamic_cast<T*>(const_cast<std::remove_const_t<U>*>(pObject));
            if (!p)
                odThrowNotThatKindOfClass(pObject, nullptr);
            p->addRef();
            m_pObject = p;
            return;
        }
        auto pResult = pObject->queryExtension(T::desc());
        if (!pResult)
            odThrowNotThatKindOfClass(pObject, T::desc());
        m_pObject = static_cast<T*>(pResult.detach());
    }

    T* m_pObject;
};
