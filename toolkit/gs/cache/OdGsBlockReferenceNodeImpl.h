#pragma once
// OdGsBlockReferenceNodeImpl: the implementation record of a block reference node;
// OdGsReferenceImpl: a reference record that a block reference node keeps to what it
// draws. Both are counted only atomically (RefCountImp): a new record has no
// reference, the release that takes the count to 0 deletes it. A saved cache rewires
// pointers to them through their substitutionActuator, which moves the references
// with them (a null new value changes nothing).

#include "gs/cache/RefCountImp.h"
#include "gs/filer/OdGsFiler.h"

class OdGsBlockReferenceNodeImpl : public RefCountImp {
public:
    static const OdGsFiler::SubstitutionActuator& substitutionActuator();
};

class OdGsReferenceImpl : public RefCountImp {
public:
    static const OdGsFiler::SubstitutionActuator& substitutionActuator();
};
