#ifndef ODGESTATICIMPL_H
#define ODGESTATICIMPL_H

#include <cstddef>
#include <new>

// An implementation object in static storage, owned by a static public object. Deleting it
// through any base pointer runs the destructor chain but releases no memory: the storage is
// not the pool's.
template <class T>
class OdGeStaticImpl : public T {
public:
    explicit OdGeStaticImpl(const T& source) : T(source) {}

    static void operator delete(void*) {}
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}
};

// Raw static storage for one OdGeStaticImpl<T>. It has no destructor of its own: the object
// built in it is destroyed only through the public object that holds it.
template <class T>
class OdGeStaticImplStorage {
public:
    OdGeStaticImpl<T>* construct(const T& source) { return new (m_bytes) OdGeStaticImpl<T>(source); }
    const void* address() const { return m_bytes; }

private:
    alignas(OdGeStaticImpl<T>) unsigned char m_bytes[sizeof(OdGeStaticImpl<T>)];
};

#endif
