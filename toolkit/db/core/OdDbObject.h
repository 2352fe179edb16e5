#pragma once
// OdDbObject: the base of every object of a drawing database, and
// OdDbObjectImpl, the implementation record behind it.
//
// The implementation holds the object's id, its database and its open-state
// flags; the object offers its own steps (opening, closing, erasing, filing) as
// virtual operations that derived objects override. This is the least the id,
// open and undo code needs; the guarded getters and setters build on it.

#include "db/core/OdDbObjectId.h"
#include "runtime/OdRxOverrule.h"

class OdDbDwgFiler;

class OdDbObjectImpl {
public:
    // Open-state and undo flags of the implementation.
    enum Flags : OdUInt32 {
        kDiffUndo = 0x08,          // recorded by differences
        kFullUndoOwed = 0x10,      // the next record must carry the whole data
        kOpenForNotify = 0x400,
        kNoWriteNotifying = 0x800, // opening for write refused (code 93)
        kOpenForRead = 0x1000,
        kNoWriteLocked = 0x2000,   // opening for write refused without kModifiedInPass (code 92);
                                   // also keeps the object out of difference recording
        kOpenForWrite = 0x4000,
        kErasedState = 0x8000,
        kModifiedInPass = 0x10000,
        kOpenBits = kOpenForNotify | kOpenForRead | kOpenForWrite
    };

    OdDbObjectImpl() = default;
    virtual ~OdDbObjectImpl() = default;
    OdDbObjectImpl(const OdDbObjectImpl&) = delete;
    OdDbObjectImpl& operator=(const OdDbObjectImpl&) = delete;

    // 1 with kOpenForWrite, else 0 with kOpenForRead, else 2 with kOpenForNotify, else -1.
    OdDb::OpenMode openMode() const;
    // 0 sets kOpenForRead; 1 adds kOpenForWrite; 2 adds kOpenForNotify; -1 clears
    // the open bits. Gives mode + 1.
    int setOpenMode(OdDb::OpenMode mode);

    bool flagsSet(OdUInt32 mask) const { return (m_flags & mask) != 0; }
    void setFlags(OdUInt32 mask, bool bOn = true) { m_flags = bOn ? m_flags | mask : m_flags & ~mask; }

    OdDbObjectId m_id;
    OdDbDatabase* m_pDatabase = nullptr;
    OdUInt32 m_flags = 0;
    OdInt32 m_nUndoPass = -1;  // the pass in which the object last recorded undo
};

class OdDbObject : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbObject)

    ~OdDbObject() override;

    OdDbObjectImpl* impl() const { return m_pImpl; }
    OdDbObjectId objectId() const { return m_pImpl->m_id; }
    OdDbDatabase* database() const { return m_pImpl->m_pDatabase; }
    OdDb::OpenMode openMode() const { return m_pImpl->openMode(); }
    // The owner kept in the object's stub; null without a stub.
    OdDbObjectId ownerId() const;
    void setOwnerId(const OdDbObjectId& owner);

    // The object's own steps, overridden by derived objects. Opening and closing
    // answer a result code (0 accepts); a refusal makes the open fail with it.
    virtual OdResult subOpen(OdDb::OpenMode mode);
    virtual OdResult subClose();
    virtual OdResult subErase(bool erasing);
    // Files the object's data out and in through a filer; the base files nothing.
    virtual void dwgOutFields(OdDbDwgFiler* pFiler) const;
    virtual OdResult dwgInFields(OdDbDwgFiler* pFiler);

    // Registers the class under "OdDbObject" (parent OdRxObject); tests and the
    // database module call these.
    static void rxInit();
    static void rxUninit();

protected:
    // Takes ownership of the implementation (a default one for null).
    explicit OdDbObject(OdDbObjectImpl* pImpl = nullptr);

private:
    OdDbObjectImpl* m_pImpl;
};

// The overrule of list 1: takes over opening, closing and erasing of the objects
// it accepts. By default each operation passes the call on to the next applicable
// overrule of the list, else to the object's own step.
class OdDbObjectOverrule : public OdRxOverrule {
public:
    virtual OdResult open(OdDbObject* pSubject, OdDb::OpenMode mode);
    virtual OdResult close(OdDbObject* pSubject);
    virtual OdResult erase(OdDbObject* pSubject, bool erasing);

    // The list of overrules this kind lives in.
    static constexpr unsigned kListIndex = 1;
    // The applicable overrule of list 1 for pObject, or null.
    static OdDbObjectOverrule* applicable(const OdDbObject* pObject);

private:
    OdDbObjectOverrule* nextApplicable(const OdDbObject* pSubject) const;
};
