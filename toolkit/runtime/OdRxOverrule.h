#pragma once
// OdRxOverrule: an object that takes over operations of the objects of one class.
//
// Every class description keeps kOdRxOverruleListCount lists of overrules, one per
// kind of operation (list 0 serves drawables). A list is a chain of nodes in the
// order the overrules were added; the nodes belong to the description and are freed
// with it, while the overrules themselves are not counted or owned by the lists:
// whoever adds an overrule keeps it alive until it removes it.
//
// Overruling is switched on and off for the whole process; it starts off.

#include "runtime/OdRxObject.h"

class OdRxOverrule;

inline constexpr unsigned kOdRxOverruleListCount = 10;

struct OdRxOverruleNode {
    OdRxOverrule* pOverrule;
    OdRxOverruleNode* pNext;
};

class OdRxOverrule : public OdRxObject {
public:
    // Whether this overrule takes over the operations of pOverruledSubject.
    virtual bool isApplicable(const OdRxObject* pOverruledSubject) const = 0;

    // The node after the one this overrule was last found at by
    // findApplicableOverrule, so that the overrule can pass a call on; null at the
    // end of the list.
    const OdRxOverruleNode* nextNode() const { return m_pNextNode; }

    // Appends pOverrule to list listIndex of pClass. A list index of
    // kOdRxOverruleListCount or more throws OdError_InvalidIndex; a null argument
    // eInvalidInput; a description that keeps no lists (OdRxObject's own)
    // eNotApplicable.
    static void addOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule, unsigned listIndex);
    // Unlinks the first node of the list holding pOverrule; false when there is none.
    static bool removeOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule, unsigned listIndex);

    static void setIsOverruling(bool bOverrule);
    static bool isOverruling();

private:
    friend OdRxOverrule* odrxFirstApplicableOverrule(const OdRxOverruleNode*, const OdRxObject*);
    const OdRxOverruleNode* m_pNextNode = nullptr;
};

// The first overrule from pNode on that accepts pObject, having stored the node
// after it in the overrule; null when none accepts.
OdRxOverrule* odrxFirstApplicableOverrule(const OdRxOverruleNode* pNode, const OdRxObject* pObject);

// Null when overruling is off, pObject is null, its class has no description or
// listIndex is out of range; otherwise the first overrule of list listIndex of the
// object's class (rxClass) that accepts the object.
OdRxOverrule* findApplicableOverrule(const OdRxObject* pObject, unsigned listIndex);
