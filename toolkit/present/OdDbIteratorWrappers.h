#pragma once
// Database iterators seen as OdRxIterator, for the graphics system, which walks
// layers, attributes and work sets without knowing the database's classes.
// Each wrapper holds its inner iterator with a reference and releases it when
// it dies; next answers true exactly when the inner iterator is not done after
// the step. Objects are handed out opened for read, with a reference.

#include "db/iterators/OdDbLongTransWorkSetIterator.h"
#include "db/iterators/OdDbObjectIterator.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdRxIterator.h"

// Over a symbol table's records, erased records skipped and never opened.
class SymbolTableIteratorWrapper : public OdRxIterator {
public:
    // A new wrapper (one reference) over pInner as it stands.
    static OdRxIteratorPtr createObject(OdDbSymbolTableIterator* pInner);

    bool done() const override;
    bool next() override;
    OdRxObjectPtr object() const override;

private:
    OdDbSymbolTableIteratorPtr m_pInner;
};

// Over a block reference's attributes; with the skip-erased flag erased
// attributes are stepped over and not opened, without it they are handed out too.
class AttribIteratorWrapper : public OdRxIterator {
public:
    // A new wrapper (one reference) that restarts pInner at its beginning with the flag.
    static OdRxIteratorPtr createObject(OdDbObjectIterator* pInner, bool bSkipErased);

    bool done() const override;
    bool next() override;
    OdRxObjectPtr object() const override;

private:
    OdDbObjectIteratorPtr m_pInner;
    OdInt32 m_bSkipErased = 0;
};

// Over a long transaction's work set: the object of each entry's id.
class LongTransWorkSetIteratorWrapper : public OdRxIterator {
public:
    // A new wrapper (one reference) over pInner as it stands.
    static OdRxIteratorPtr createObject(OdDbLongTransWorkSetIterator* pInner);

    bool done() const override;
    bool next() override;
    OdRxObjectPtr object() const override;

private:
    OdDbLongTransWorkSetIteratorPtr m_pInner;
};
