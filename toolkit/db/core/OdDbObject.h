#pragma once
// OdDbObject: the base of every object of a drawing database, and
// OdDbObjectImpl, the implementation record behind it.
//
// The implementation holds the object's id, its database and its open-state
// flags; the object offers its own steps (opening, closing, erasing, filing) as
// virtual operations that derived objects override. Getters begin with the read
// guard (the object must be open), setters with the write guard (open for write;
// the first change of a modification pass records undo and notifies reactors).

#include "db/core/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxOverrule.h"

#include <atomic>

class OdContextDataManager;
class OdDbDwgFiler;
class OdDbObject;
class OdDbUndoFiler;
class OdDbXDataBuffer;
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

// A transient reactor: a toolkit object told when an object it watches changes,
// is erased or brought back, or leaves memory. Each notice does nothing unless a
// class overrides it.
class OdDbObjectReactor : public OdRxObject {
public:
    // erasing is false when the object is brought back.
    virtual void erased(const OdDbObject* pObject, bool erasing);
    // The object is leaving memory; it must not be used after the notice.
    virtual void goodbye(const OdDbObject* pObject);
    virtual void modified(const OdDbObject* pObject);
};
typedef OdSmartPtr<OdDbObjectReactor> OdDbObjectReactorPtr;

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
        kModifiedSinceOpen = 0x20000,  // already marked modified since it was opened
        kErasedAsCode3 = 0x40000,      // erase records use codes 3 and 2 instead of 0 and 1
        kOpenBits = kOpenForNotify | kOpenForRead | kOpenForWrite,
        // What closing clears: bits 7 to 18, the open and per-open state.
        kClearedOnClose = 0x7FF80,
        // The open-state pattern of an object that left memory on erasing.
        kDetachedCleared = 0x5ADF7,
        kDetachedSet = 0x25208
    };

    OdDbObjectImpl() = default;
    virtual ~OdDbObjectImpl();
    OdDbObjectImpl(const OdDbObjectImpl&) = delete;
    OdDbObjectImpl& operator=(const OdDbObjectImpl&) = delete;

    // 1 with kOpenForWrite, else 0 with kOpenForRead, else 2 with kOpenForNotify, else -1.
    OdDb::OpenMode openMode() const;
    // 0 sets kOpenForRead; 1 adds kOpenForWrite; 2 adds kOpenForNotify; -1 closes:
    // clears kClearedOnClose, both pass numbers (to -1) and the undo suspension
    // count. Any other value changes nothing. Gives mode + 1.
    int setOpenMode(int mode);

    // Marks the object modified since it was opened.
    void markModified() { setFlags(kModifiedSinceOpen); }
    // Whether an erased object may leave memory at once; derived objects refuse
    // when they hold what undo cannot rebuild.
    virtual bool mayLeaveMemory() const { return true; }
    // The owner kept in the stub; null without a stub. No guard.
    OdDbObjectId ownerId() const;
    // The object's per-context data; null for objects that keep none.
    virtual OdContextDataManager* contextDataManager() const { return nullptr; }

    // Tells the transient and then the persistent reactors that pObject (whose
    // implementation this is) is being modified. Opening for write is refused
    // meanwhile; a throwing reactor ends the notification.
    void fireModified(OdDbObject* pObject);

    bool flagsSet(OdUInt32 mask) const { return (m_flags & mask) != 0; }
    void setFlags(OdUInt32 mask, bool bOn = true) { m_flags = bOn ? m_flags | mask : m_flags & ~mask; }

    OdDbObjectId m_id;
    OdDbDatabase* m_pDatabase = nullptr;
    // A new object is open for write until it is closed.
    OdUInt32 m_flags = kOpenForRead | kOpenForWrite;
    OdInt32 m_nUndoPass = -1;      // the pass in which the object last recorded undo
    OdInt32 m_nModifiedPass = -1;  // the pass in which it last joined the modified list
    std::atomic<OdInt32> m_nUndoSuspension{0};  // above 0: the object records no undo
    OdArray<OdDbObjectReactorPtr> m_transientReactors;
    OdDbObjectIdArray m_persistentReactors;
    // The extension dictionary of a resident object.
    OdDbObjectId m_extensionDictionaryId;
    // The fields of an object not yet in a database (an OdDbTransientFields);
    // they move into the extension dictionary when the object is added.
    OdRxObjectPtr m_pTransientFields;
    // The extended data; none until the first block is written. Owned.
    OdDbXDataBuffer* m_pXData = nullptr;
};

class OdDbObject : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbObject)

    ~OdDbObject() override;

    OdDbObjectImpl* impl() const { return m_pImpl; }
    OdDb::OpenMode openMode() const { return m_pImpl->openMode(); }

    // ---- Read side: each throws OdError 61 unless the object is open.
    void assertReadEnabled() const;
    OdDbObjectId objectId() const;
    // The owner kept in the object's stub; null without a stub.
    OdDbObjectId ownerId() const;
    OdDbDatabase* database() const;
    bool isDatabaseResident() const;
    bool isErased() const;
    // Without a check.
    bool isWriteEnabled() const { return m_pImpl->flagsSet(OdDbObjectImpl::kOpenForWrite); }
    bool isExcludedFromDiffUndo() const { return m_pImpl->flagsSet(OdDbObjectImpl::kNoWriteLocked); }
    void setExcludedFromDiffUndo(bool bOn) { m_pImpl->setFlags(OdDbObjectImpl::kNoWriteLocked, bOn); }

    // ---- Write side.
    // Throws OdError_WithId 62 unless the object is open for write. Before the
    // first change of a pass: marks the object modified and notifies (with
    // recordModified), records undo (the whole state with autoUndo, else only the
    // record head, and the object appends its own entries through undoFiler).
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    // Opens the object's own id for write when it is only open for read.
    void upgradeOpenSelf();
    // Closes the object's write access; it stays open for read.
    void downgradeOpen();
    // true raises the object's undo suspension count, false lowers it (never below 0).
    void disableUndoRecording(bool bDisable);
    // The filer for partial undo entries after a guard with autoUndo false; null
    // when none is due. 62 unless open for write.
    OdDbUndoFiler* undoFiler();

    // ---- Reactors and ownership.
    void addReactor(OdDbObjectReactor* pReactor);
    void removeReactor(OdDbObjectReactor* pReactor);
    OdArray<OdDbObjectReactorPtr> transientReactors() const;
    void addPersistentReactor(const OdDbObjectId& id);
    void removePersistentReactor(const OdDbObjectId& id);
    OdDbObjectIdArray persistentReactors() const;
    // Throws OdError 138 without a stub.
    void setOwnerId(const OdDbObjectId& owner);
    // Erases (or unerases) the object with its undo record; 122 outside a database.
    OdResult erase(bool erasing = true);

    // ---- Extension dictionary and fields (each begins with the read guard).
    // The extension dictionary's id; null when there is none or it is erased.
    OdDbObjectId extensionDictionaryId() const;
    // Makes the extension dictionary unless a live one exists: an erased one is
    // unerased and emptied. True when one was made or revived. 122 outside a
    // database, 62 when a dictionary must be made and the object is not open for write.
    bool createExtensionDictionary();
    // The "ACAD_FIELD" dictionary of the extension dictionary, or null.
    OdDbObjectId fieldDictionaryId() const;
    OdDbObjectPtr fieldDictionary(OdDb::OpenMode mode = OdDb::kForRead) const;
    // The field of the name: from the field dictionary of a resident object, from
    // the transient fields of another one.
    OdDbObjectId fieldId(const OdString& name) const;
    OdDbObjectPtr findField(const OdString& name, OdDb::OpenMode mode = OdDb::kForRead) const;
    bool hasFieldEntries() const;
    // Keeps a field under the name until the object is added to a database
    // (write guard); a resident object files it in its field dictionary.
    void setField(const OdString& name, OdDbObject* pField);
    // Moves the transient fields into a new "ACAD_FIELD" dictionary of the
    // extension dictionary; the database calls it when it adds the object.
    void storeTransientFields();

    // The object's own steps, overridden by derived objects. Opening and closing
    // answer a result code (0 accepts); a refusal makes the open fail with it.
    virtual OdResult subOpen(OdDb::OpenMode mode);
    virtual OdResult subClose();
    virtual OdResult subErase(bool erasing);
    // Runs when write access ends.
    virtual void subWriteClosed();
    // A persistent reactor's step: pObject, which lists this object, is being modified.
    virtual void modified(const OdDbObject* pObject);
    // Files the object's data out and in through a filer; the base files nothing.
    virtual void dwgOutFields(OdDbDwgFiler* pFiler) const;
    virtual OdResult dwgInFields(OdDbDwgFiler* pFiler);
    // Replays one partial undo entry that this object wrote, read from pFiler
    // after the class reference pClass that begins it. The base knows no entries
    // and throws OdError code 5.
    virtual void applyPartialUndo(OdDbDwgFiler* pFiler, const OdRxClass* pClass);

    // ---- Extended data. A chain of one application's data begins with 1001 and
    // the application's name; the items follow in stored order.
    // The data of the application of the name (read guard); null when there is none.
    virtual OdResBufPtr xDataOf(const OdString& appName) const;
    // The same, where a damaged item ends the chain and gives its error code in
    // *pStatus (left as it was otherwise) instead of throwing.
    OdResBufPtr xDataOf(const OdString& appName, OdResult* pStatus) const;
    // Every application's data, one after another (read guard); null when none.
    OdResBufPtr xData() const;
    // Replaces the data of the chain's application (write guard); a chain holding
    // only the 1001 item removes it. The items are encoded before anything changes:
    // an item that cannot be stored leaves the data as it was. A chain that does
    // not begin with 1001 throws OdError 5; an application that is not registered
    // in the object's database throws 126.
    virtual void putXData(const OdResBuf* pChain);
    // Replaces the whole extended data by the chain (write guard): each 1001 item
    // (or 5006 item holding the application's id) begins an application.
    virtual void setXData(const OdResBuf* pChain);
    // The buffer, or null; no guard.
    OdDbXDataBuffer* xDataBuffer() const { return m_pImpl->m_pXData; }

    // The whole filing steps: the guard, the object's own fields, then the
    // extended data in the form the filer's type asks for.
    OdResult dwgIn(OdDbDwgFiler* pFiler);
    void dwgOut(OdDbDwgFiler* pFiler) const;
    // The extended data's DWG form: blocks of (16-bit size, application, bytes)
    // ended by a 16-bit 0.
    void dwgOutXData(OdDbDwgFiler* pFiler) const;
    void dwgInXData(OdDbDwgFiler* pFiler);

    // Registers the class under "OdDbObject" (parent OdRxObject); tests and the
    // database module call these.
    static void rxInit();
    static void rxUninit();

protected:
    // Takes ownership of the implementation (a default one for null).
    explicit OdDbObject(OdDbObjectImpl* pImpl = nullptr);

private:
    // The object's close step: the applicable overrule of list 1, else subClose.
    OdResult closeStep();
    // The pass-marks record of a pass the object joined the modified list in.
    void writePassMarks();

    OdDbObjectImpl* m_pImpl;
};

// Makes an object writable for its lifetime when it was only open for read.
class OdDbUpgradeOpenGuard {
public:
    explicit OdDbUpgradeOpenGuard(OdDbObject* pObject);
    ~OdDbUpgradeOpenGuard();
    OdDbUpgradeOpenGuard(const OdDbUpgradeOpenGuard&) = delete;
    OdDbUpgradeOpenGuard& operator=(const OdDbUpgradeOpenGuard&) = delete;

private:
    OdDbObject* m_pObject;
    bool m_bUpgraded = false;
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
