#pragma once
// OdDbDictionary: the database object that maps names to object ids, and its
// implementation. Entries stay in insertion order in an item array (a removed
// entry leaves a hole: empty key, null id) and are reached by name through a
// separate index kept sorted by the ignore-case key order. Keys beginning with
// "*" (and the empty key) become anonymous keys "*A1", "*A2", ...
//
// Adding, replacing and removing entries write partial undo entries, each
// beginning with the dictionary class reference and an operation code:
//   0 key added (key), 1 key given another object (key, previous id),
//   2 entry removed (key, id, item index, position in the sorted index).

#include "db/core/OdDbObject.h"
#include "runtime/OdRxIterator.h"
#include "runtime/OdString.h"

class OdDbDictionaryIterator;
typedef OdSmartPtr<OdDbDictionaryIterator> OdDbDictionaryIteratorPtr;

struct OdDbDictItem {
    OdString m_key;
    OdDbObjectId m_value;
};

// True when key a sorts before key b with letter case ignored; keys that differ
// only in case are the same key. Embedded zeros count as characters.
bool lessnocase(const OdString& a, const OdString& b);

// Makes pOwner the owner of pObject: a resident object gets it as owner, another
// one is added to the owner's database (138 when the owner has none). Gives the
// object's id.
OdDbObjectId odDbTakeOwnership(OdDbObjectImpl* pOwner, OdDbObject* pObject);

class OdDbDictionaryImpl : public OdDbObjectImpl {
public:
    typedef OdArray<OdDbDictItem> ItemArray;

    enum DictFlags : OdUInt8 {
        kTreatElementsAsHard = 0x01,
        kChangedWithoutUndo = 0x02  // an entry changed while no undo was recorded
    };

    // The position in the sorted index of the first key not less than key; true
    // when that entry has the key.
    bool find(const OdString& key, OdUInt32& position);
    // The first position in the sorted index whose entry holds id.
    bool findById(const OdDbObjectId& id, OdUInt32& position) const;
    // The anonymous-key rule: a key beginning with "*" becomes the next "*An".
    OdString makeKey(const OdString& key);
    // Turns the entry at sorted position p into a hole, with its undo entry
    // when pUndo is given.
    void removeEntry(OdUInt32 position, OdDbUndoFiler* pUndo);
    // Brings the sorted index up to date; runs before every name look-up.
    void updateSortedIndex();
    // Drops every entry and hole (the anonymous counter stays).
    void clear();

    const OdDbDictItem& sortedItem(OdUInt32 position) const { return m_items[m_sortedIndex[position]]; }

    ItemArray m_items;
    OdArray<OdUInt32> m_sortedIndex;
    OdInt32 m_nAnonymousCounter = 0;
    OdUInt8 m_dictFlags = 0;
};

class OdDbDictionary : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbDictionary)

    static OdSmartPtr<OdDbDictionary> createObject();

    OdDbDictionaryImpl* dictImpl() const { return static_cast<OdDbDictionaryImpl*>(impl()); }

    // The entry's object opened with mode (erased objects are not opened); null
    // when the key is absent.
    OdDbObjectPtr getAt(const OdString& key, OdDb::OpenMode mode) const;
    // The entry's id with status 0, or the null id with status 26 (eKeyNotFound).
    OdDbObjectId getAt(const OdString& key, OdResult* pStatus = nullptr) const;
    bool has(const OdString& key) const;
    // Files pObject under key (made anonymous when it begins with "*"): a resident
    // object gets the dictionary as owner, another one is added to the
    // dictionary's database. An existing key given another object erases the
    // previous one. Null throws code 24; a dictionary outside a database, with a
    // non-resident object, throws 138.
    OdDbObjectId setAt(const OdString& key, OdDbObject* pObject);
    // Removes the entry; its id, or the null id when the key is absent.
    OdDbObjectId remove(const OdString& key);
    // Removes the (first by name) entry holding id; nothing when none does.
    void remove(const OdDbObjectId& id);
    OdUInt32 numEntries() const;
    // 0: by name; any other type: in insertion order. Both skip erased entries.
    OdDbDictionaryIteratorPtr newIterator(int type = 1) const;
    bool isTreatElementsAsHard() const;
    void setTreatElementsAsHard(bool bOn);
    // Undoes one of the dictionary's entries (codes 0, 1, 2 above) without
    // recording anything: an added key goes, a replaced key gets its previous
    // object back, a removed entry returns to its item and index positions. An
    // entry that does not fit the dictionary's state (unknown code, absent key,
    // positions out of range) throws OdError code 5 and changes nothing. 62 unless
    // open for write.
    void applyPartialUndo(OdDbDwgFiler* pFiler, const OdRxClass* pClass) override;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbDictionary();
    // Takes ownership of the implementation (a derived dictionary's).
    explicit OdDbDictionary(OdDbDictionaryImpl* pImpl);
};
typedef OdSmartPtr<OdDbDictionary> OdDbDictionaryPtr;

// Walks a dictionary's entries; a new iterator already stands on the first
// entry. name, getObject and objectId past the end throw OdError_InvalidIndex.
class OdDbDictionaryIterator : public OdRxIterator {
    OD_RX_DECLARE_CLASS(OdDbDictionaryIterator)

    // done, next (true while not done) and object (the entry's object opened for
    // read) of OdRxIterator, so that the walk serves code that sees no dictionary.
    virtual OdString name() const = 0;
    virtual OdDbObjectPtr getObject(OdDb::OpenMode mode = OdDb::kForRead) = 0;
    virtual OdDbObjectId objectId() const = 0;
    // Stands on the first entry holding id; false when none does.
    virtual bool setPosition(const OdDbObjectId& id) = 0;
};
