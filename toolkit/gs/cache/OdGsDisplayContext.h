#pragma once
// The contexts handed to cache nodes while they are displayed.
//
// OdGsBaseContext: what a node may ask of the walk that displays it. The base displays
// no sub-node and answers false to every question.
//
// OdGsDisplayContext: the context of one vectorizer's display walk. It does not own
// the vectorizer. Its flag word is taken from the flag word of the device of the
// vectorizer's view when the context is made (0 when the view has no device); a user
// that sets kStopSubnodes stops every further sub-node display through the context.

#include "runtime/OdaCommon.h"

class OdGsBaseVectorizer;
class OdGsNode;

class OdGsBaseContext {
public:
    virtual ~OdGsBaseContext() = default;
    // Displays the node as a sub-node of the walk; answers whether it was displayed.
    virtual bool displaySubnode(OdGsNode& node, bool flag);
    virtual bool isFlag2() const;

protected:
    OdGsBaseContext() = default;
    OdGsBaseContext(const OdGsBaseContext&) = default;
    OdGsBaseContext& operator=(const OdGsBaseContext&) = default;
};

class OdGsDisplayContext : public OdGsBaseContext {
public:
    enum Flags : OdUInt32 {
        // The device's flag word has both 0x8 and 0x10.
        kDeviceBits8And10 = 0x1,
        // The device's flag word has 0x4000.
        kDeviceBit4000 = 0x2,
        // The device's flag word has 0x4.
        kDeviceBit4 = 0x4,
        // Set by the context's user: no further sub-node is displayed.
        kStopSubnodes = 0x8,
    };

    explicit OdGsDisplayContext(OdGsBaseVectorizer& vectorizer);

    // False with nothing displayed once kStopSubnodes is set; else the node displays
    // itself in this context (its displayInContext, with the flag) and the answer is true.
    bool displaySubnode(OdGsNode& node, bool flag) override;
    // kDeviceBit4000.
    bool isFlag2() const override;

    OdGsBaseVectorizer& vectorizer() const { return *m_pVectorizer; }
    OdUInt32 flags() const { return m_flags; }
    void setFlags(OdUInt32 flags) { m_flags = flags; }

    // The context flags for a device flag word.
    static OdUInt32 flagsForDevice(OdUInt32 deviceFlags);

private:
    OdGsBaseVectorizer* m_pVectorizer;
    OdUInt32 m_flags;
};
