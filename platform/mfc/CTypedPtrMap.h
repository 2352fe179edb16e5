// CTypedPtrMap: a pointer map (CMapPtrToPtr, CMapStringToPtr, CMapStringToOb, CMapWordToPtr)
// whose keys and values have given types, so that callers need no casts. It owns nothing, as
// its base owns nothing.
#pragma once

#include "CMapPtrToPtr.h"
#include "CMapStringToOb.h"
#include "CMapStringToPtr.h"
#include "CMapWordToPtr.h"

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const {
        typename BASE_CLASS::BASE_VALUE value = nullptr;
        const BOOL found = BASE_CLASS::Lookup(key, value);
        rValue = static_cast<VALUE>(value);
        return found;
    }
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key) {
        return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key));
    }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
        typename BASE_CLASS::BASE_KEY key{};
        typename BASE_CLASS::BASE_VALUE value = nullptr;
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }
};
