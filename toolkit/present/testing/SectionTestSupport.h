#pragma once
// Test support for the section geometry cache: a path node of a drawable
// nesting, and a manager that counts its generations in place of the modeler.

#include "gi/clip/OdGiPathNode.h"
#include "present/OdGiSectionGeometryManagerImpl.h"

#include <atomic>
#include <chrono>
#include <thread>

class TestPathNode : public OdGiPathNode {
public:
    TestPathNode(OdDbStub* id, const TestPathNode* pParent = nullptr) : m_id(id), m_pParent(pParent) {}
    const OdGiPathNode* parent() const override { return m_pParent; }
    OdDbStub* persistentDrawableId() const override { return m_id; }
    const OdGiDrawable* transientDrawable() const override { return nullptr; }
    OdInt32 selectionMarker() const override { return 0; }

private:
    OdDbStub* m_id;
    const TestPathNode* m_pParent;
};

// Generates nothing but counts: each record it fills carries its generation's
// number as the first value; it fails while told to.
class CountingSectionManager : public OdGiSectionGeometryManagerImpl {
public:
    bool generateSectionGeometry(const OdRxObject*, const OdRxObject*, const OdGeMatrix3d&,
                                 OdGiSectionGeometry& record, bool) const override
    {
        const int number = ++m_nGenerations;
        if (m_delay.count())
            std::this_thread::sleep_for(m_delay);
        record.values[0] = number;
        return m_bSucceed;
    }

    mutable std::atomic<int> m_nGenerations{0};
    bool m_bSucceed = true;
    std::chrono::milliseconds m_delay{0};
};
