#ifndef ODGEENTITYFACADE_H
#define ODGEENTITYFACADE_H

// The one field of every public geometry object: a pointer to its implementation object,
// which it owns. Implementation objects are destroyed through their virtual destructor with
// `delete`, which gives pooled objects back to their class's pool and leaves objects in static
// storage (OdGeStaticImpl) where they are. The public classes hold nothing else and have no
// virtual operations beyond the 3D root's destructor; their polymorphism is entirely the
// implementation's.
//
// A public constructor allocates and constructs its implementation with `new` (from the
// class's pool; a throwing constructor gives the block back) and installs it with setImpl;
// the destructor runs deleteImplIfNotNull.
template <class Impl>
class OdGeEntityFacade {
public:
    // The implementation object; null only for an object whose construction installed none.
    Impl* impl() const { return m_pImpl; }

    OdGeEntityFacade(const OdGeEntityFacade&) = delete;
    OdGeEntityFacade& operator=(const OdGeEntityFacade&) = delete;

protected:
    OdGeEntityFacade() : m_pImpl(nullptr) {}
    ~OdGeEntityFacade() = default;

    // Installs p, destroying the current implementation unless it is p itself.
    void setImpl(Impl* p)
    {
        if (m_pImpl && m_pImpl != p)
            delete m_pImpl;
        m_pImpl = p;
    }

    void deleteImplIfNotNull()
    {
        if (m_pImpl)
            delete m_pImpl;
        m_pImpl = nullptr;
    }

    // The general assignment: this takes a copy of the other implementation (a new object
    // from that class's pool) in place of its own.
    void assignCopyOf(const Impl* pOther)
    {
        Impl* pCopy = pOther ? static_cast<Impl*>(pOther->copy()) : nullptr;
        setImpl(pCopy);
    }

    Impl* m_pImpl;
};

#endif
