/*
 * A context reads the device's flag word once, in its constructor, so later changes to the device
 * do not reach it. From then on its answers rest on the stored word alone, which setFlags replaces
 * as a whole.
 */
#include "gs/cache/OdGsDisplayContext.h"

#include "gs/cache/OdGsNode.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsBaseVectorizer.h"
#include "gs/view/OdGsViewImpl.h"

bool OdGsBaseContext::displaySubnode(OdGsNode&, bool)
{
    return false;
}

bool OdGsBaseContext::isFlag2() const
{
    return false;
}

namespace {

// A vectorizer without a bound view counts as one without a device.
OdUInt32 deviceFlagsOf(const OdGsBaseVectorizer& vectorizer)
{
    const OdGsViewImpl* pView = vectorizer.boundView();
    const OdGsBaseVectorizeDevice* pDevice = pView ? pView->baseDevice() : nullptr;
    return pDevice ? pDevice->deviceFlags() : 0;
}

}  // namespace

OdGsDisplayContext::OdGsDisplayContext(OdGsBaseVectorizer& vectorizer)
    : m_pVectorizer(&vectorizer), m_flags(flagsForDevice(deviceFlagsOf(vectorizer)))
{
}

OdUInt32 OdGsDisplayContext::flagsForDevice(OdUInt32 deviceFlags)
{
    OdUInt32 flags = 0;
    // Both bits are needed: 0x8 alone masks to 0x8, not 0x18, and sets nothing.
    if ((deviceFlags & 0x18) == 0x18)
        flags |= kDeviceBits8And10;
    if (deviceFlags & 0x4000)
        flags |= kDeviceBit4000;
    if (deviceFlags & 0x4)
        flags |= kDeviceBit4;
    return flags;
}

bool OdGsDisplayContext::displaySubnode(OdGsNode& node, bool flag)
{
    if (m_flags & kStopSubnodes)
        return false;
    node.displayInContext(*this, flag);
    return true;
}

bool OdGsDisplayContext::isFlag2() const
{
    return (m_flags & kDeviceBit4000) != 0;
}
