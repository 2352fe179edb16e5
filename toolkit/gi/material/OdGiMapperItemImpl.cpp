/*
 * Builds and updates the mapper entries of a material's channels, and remembers the inputs of the
 * last setMapper so that a caller can ask whether they still hold. A plain item looks after
 * channel 0. A render item wraps a plain item for channel 0 and adds channels 1 to 6 of its own.
 * Each set-up call ends in OdGiMapperChannel::setUp, which creates, reuses or releases one entry.
 * Later changes of box, object, model or input data go straight to the entries that exist, so they
 * have no effect before a set-up has found the channel in the material.
 */
#include "gi/material/OdGiMapperItemImpl.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/material/OdGiMaterialTraitsData.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdGiMapperItem, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiMapperRenderItem, OdGiMapperItem)

void OdGiMapperItem::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiMapperItem", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiMapperItemImpl, OdGiMapperItem>);
}

void OdGiMapperItem::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiMapperItemPtr OdGiMapperItem::createObject()
{
    return odgiCreateNode<OdGiMapperItem>();
}

void OdGiMapperRenderItem::rxInit()
{
    // The parent is OdGiMapperItem::desc(), so OdGiMapperItem::rxInit() has to run before this
    // one.
    odgiRegisterNodeClass(g_pDesc, u"OdGiMapperRenderItem", OdGiMapperItem::desc(),
                          &odgiNodePseudoConstructor<OdGiMapperRenderItemImpl, OdGiMapperRenderItem>);
}

void OdGiMapperRenderItem::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiMapperRenderItemPtr OdGiMapperRenderItem::createObject()
{
    return odgiCreateNode<OdGiMapperRenderItem>();
}

namespace {

// True for the two forms whose setUp branch dereferences the mapper pointer. A new form that reads
// the mapper has to be added here too, or checkMapper would let a null through to it.
bool mapperSetUpTakesMapper(OdGiMapperSetUp form)
{
    return form == OdGiMapperSetUp::kMapperAndBox || form == OdGiMapperSetUp::kMapper;
}

// A clone of an entry, or null for none.
OdGiMapperItemEntryPtr mapperEntryClone(const OdGiMapperItemEntryPtr& pEntry)
{
    if (pEntry.isNull())
        return OdGiMapperItemEntryPtr();
    OdRxObjectPtr pClone = pEntry->clone();
    // queryExtension gives a counted reference of its own. It is detached below and adopted with
    // kOdRxObjAttach, so the count isn't raised a second time, while pClone drops its own
    // reference on return.
    OdRxObjectPtr pCast = pClone->queryExtension(OdGiMapperItemEntry::desc());
    if (pCast.isNull())
        throw OdError_NotThatKindOfClass(pClone->rxClass(), OdGiMapperItemEntry::desc());
    return OdGiMapperItemEntryPtr(static_cast<OdGiMapperItemEntry*>(pCast.detach()), kOdRxObjAttach);
}

}  // namespace

// A null mapper passes when the material lacks the channel, because setUp then returns before it
// reads the mapper. With kMapper, a null mapper and only channel 2 present, channel 0 passes and
// channel 2 throws.
void OdGiMapperChannel::checkMapper(OdGiMapperSetUp form, const OdGiMapper* pMapper,
                                    const OdGiMaterialTraitsData& traits, int channel)
{
    if (mapperSetUpTakesMapper(form) && !pMapper && traits.hasChannel(channel))
        throw OdError(eInvalidInput);
}

void OdGiMapperChannel::setUp(OdGiMapperSetUp form, const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                              const OdGeMatrix3d& boxTransform, int channel)
{
    // Runs before the entry is touched, so a refused call leaves the old entry in place.
    checkMapper(form, pMapper, traits, channel);
    // A channel the material no longer has loses its entry, so a null m_entry is how the rest of
    // the code knows that the channel is absent.
    if (!traits.hasChannel(channel)) {
        m_entry.release();
        return;
    }
    const OdGiMapper& channelMapper = traits.channelMap(channel).mapper;
    // An existing entry is reused and not replaced. Whoever holds a pointer from mapperEntry()
    // sees the new set-up, and values that setMapper doesn't overwrite stay in the entry.
    if (m_entry.isNull())
        m_entry = OdGiMapperItemEntry::createObject();
    // pMapper can be dereferenced in the first two cases because checkMapper has already thrown on
    // null. The kMapper and kPlain cases ignore boxTransform, so their callers pass the identity
    // only to fill the argument.
    switch (form) {
    case OdGiMapperSetUp::kMapperAndBox: m_entry->setMapper(*pMapper, channelMapper, boxTransform); break;
    case OdGiMapperSetUp::kMapper: m_entry->setMapper(*pMapper, channelMapper); break;
    case OdGiMapperSetUp::kBox: m_entry->setMapper(channelMapper, boxTransform); break;
    case OdGiMapperSetUp::kPlain: m_entry->setMapper(channelMapper); break;
    }
    // Done after each form of set-up, whereas the later setters leave it to their bUpdateNow
    // argument.
    m_entry->update();
}

void OdGiMapperItemImpl::copyFrom(const OdRxObject* pSource)
{
    // A null source gives a null pItem, which ends in the same eNotApplicable as an object of the
    // wrong kind. pItem also keeps the source referenced until the copy is done.
    OdRxObjectPtr pItem = pSource ? pSource->queryExtension(OdGiMapperItem::desc()) : OdRxObjectPtr();
    // The copy reads private members, so the concrete class is needed. A render item is an
    // OdGiMapperItem too, but its implementation doesn't derive from this class, so it is refused
    // here.
    auto* pOther = dynamic_cast<const OdGiMapperItemImpl*>(pItem.get());
    if (!pOther)
        throw OdError(eNotApplicable);
    // The entry is cloned before the other members are written, so if cloning throws, this item
    // keeps its old state. The clone also keeps later changes to one item's entry out of the
    // other.
    m_channel.m_entry = mapperEntryClone(pOther->m_channel.m_entry);
    m_hasObjectMapper = pOther->m_hasObjectMapper;
    // Copying an item onto itself skips only the assignment of the mapper to itself. The entry is
    // still replaced by a clone.
    if (pOther != this)
        m_objectMapper = pOther->m_objectMapper;
    m_key = pOther->m_key;
    m_objectBoxTransform = pOther->m_objectBoxTransform;
}

// The four setFromMaterial overloads set up channel 0 and leave the remembered mapper, key and box
// alone. The isValidFor calls therefore go on answering for the last setMapper.
void OdGiMapperItemImpl::setFromMaterial(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                                         const OdGeMatrix3d& boxTransform)
{
    m_channel.setUp(OdGiMapperSetUp::kMapperAndBox, pMapper, traits, boxTransform, 0);
}

void OdGiMapperItemImpl::setFromMaterial(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits)
{
    m_channel.setUp(OdGiMapperSetUp::kMapper, pMapper, traits, OdGeMatrix3d::kIdentity, 0);
}

void OdGiMapperItemImpl::setFromMaterial(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform)
{
    m_channel.setUp(OdGiMapperSetUp::kBox, nullptr, traits, boxTransform, 0);
}

void OdGiMapperItemImpl::setFromMaterial(const OdGiMaterialTraitsData& traits)
{
    m_channel.setUp(OdGiMapperSetUp::kPlain, nullptr, traits, OdGeMatrix3d::kIdentity, 0);
}

// Stores what the isValidFor calls compare against. The mapper is copied by value, so the caller's
// object needn't outlive the call. With a null pMapper the old copy stays in m_objectMapper, and
// m_hasObjectMapper is what marks it as not in use.
void OdGiMapperItemImpl::remember(const OdGiMapper* pMapper, OdInt32 key, const OdGeMatrix3d& boxTransform)
{
    m_hasObjectMapper = pMapper ? 1 : 0;
    if (pMapper)
        m_objectMapper = *pMapper;
    m_key = key;
    m_objectBoxTransform = boxTransform;
}

void OdGiMapperItemImpl::setMapper(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                                   const OdGeMatrix3d& boxTransform, OdInt32 key)
{
    // The set-up may throw on a missing mapper, so it comes first: the item then still remembers
    // the inputs that match its unchanged entry. If the material lacks channel 0 there is no
    // throw, and the key is remembered although no entry exists.
    setFromMaterial(pMapper, traits, boxTransform);
    remember(pMapper, key, boxTransform);
}

void OdGiMapperItemImpl::setMapper(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits, OdInt32 key)
{
    setFromMaterial(pMapper, traits);
    // This form has no box, so the identity is remembered, and a later isValidFor with a box holds
    // only for an identity box.
    remember(pMapper, key, OdGeMatrix3d::kIdentity);
}

void OdGiMapperItemImpl::setMapper(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform,
                                   OdInt32 key)
{
    setFromMaterial(traits, boxTransform);
    remember(nullptr, key, boxTransform);
}

void OdGiMapperItemImpl::setMapper(const OdGiMaterialTraitsData& traits, OdInt32 key)
{
    setFromMaterial(traits);
    remember(nullptr, key, OdGeMatrix3d::kIdentity);
}

// Ignored unless the entry is box-fit. The early return also skips the remembered box, so
// isBoxTransformEqual goes on answering for the box that was last accepted.
void OdGiMapperItemImpl::setBoxTransform(const OdGeMatrix3d& transform, bool bUpdateNow)
{
    OdGiMapperItemEntry* pEntry = m_channel.m_entry.get();
    if (!pEntry || !pEntry->isBoxFit())
        return;
    pEntry->setBoxTransform(transform);
    if (bUpdateNow)
        pEntry->update();
    m_objectBoxTransform = transform;
}

// Needs an object-fit entry. The entry turns the extents into a transform, which is read back as
// the remembered box: extents from (0,0,0) to (2,2,2) give a scaling by 2.
void OdGiMapperItemImpl::setObjectExtents(const OdGeExtents3d& extents, bool bUpdateNow)
{
    OdGiMapperItemEntry* pEntry = m_channel.m_entry.get();
    if (!pEntry || !pEntry->isObjectFit())
        return;
    pEntry->setObjectExtents(extents);
    if (bUpdateNow)
        pEntry->update();
    m_objectBoxTransform = pEntry->objectTransform();
}

void OdGiMapperItemImpl::setObjectPoints(OdInt32 count, const OdGePoint3d* pPoints, bool bUpdateNow)
{
    OdGiMapperItemEntry* pEntry = m_channel.m_entry.get();
    if (!pEntry || !pEntry->isObjectFit())
        return;
    pEntry->setObjectPoints(count, pPoints);
    if (bUpdateNow)
        pEntry->update();
    // Read back from the entry because the caller passed points and not a matrix. It comes after
    // the optional update, so it is the entry's transform as it stands at the end of the call.
    m_objectBoxTransform = pEntry->objectTransform();
}

void OdGiMapperItemImpl::setObjectTransform(const OdGeMatrix3d& transform, bool bUpdateNow)
{
    OdGiMapperItemEntry* pEntry = m_channel.m_entry.get();
    if (!pEntry || !pEntry->isObjectFit())
        return;
    pEntry->setObjectTransform(transform);
    if (bUpdateNow)
        pEntry->update();
    // Here the caller supplies the matrix itself, so it is remembered directly and not read back.
    m_objectBoxTransform = transform;
}

// Goes to an entry of either fit or none. It isn't remembered, so changing the model transform
// doesn't affect isValidFor.
void OdGiMapperItemImpl::setModelTransform(const OdGeMatrix3d& transform, bool bUpdateNow)
{
    OdGiMapperItemEntry* pEntry = m_channel.m_entry.get();
    if (!pEntry)
        return;
    pEntry->setModelTransform(transform);
    if (bUpdateNow)
        pEntry->update();
}

bool OdGiMapperItemImpl::isBoxTransformEqual(const OdGeMatrix3d& transform) const
{
    return m_objectBoxTransform.isEqualTo(transform);
}

// Compares by value and not by address. With no mapper remembered, only a null matches; with one
// remembered, a null never does. The flag is tested first because m_objectMapper may hold a copy
// from an earlier set-up.
bool OdGiMapperItemImpl::mapperMatches(const OdGiMapper* pMapper) const
{
    if (!m_hasObjectMapper)
        return !pMapper;
    return pMapper && !pMapper->isDifferent(m_objectMapper);
}

// The overloads check only what they are given. The ones without a mapper argument don't notice
// that the item was set up with one, and the ones without a box don't compare the box.
bool OdGiMapperItemImpl::isValidFor(const OdGiMapper* pMapper, OdInt32 key, const OdGeMatrix3d& boxTransform) const
{
    return mapperMatches(pMapper) && key == m_key && isBoxTransformEqual(boxTransform);
}

bool OdGiMapperItemImpl::isValidFor(const OdGiMapper* pMapper, OdInt32 key) const
{
    return mapperMatches(pMapper) && key == m_key;
}

bool OdGiMapperItemImpl::isValidFor(OdInt32 key, const OdGeMatrix3d& boxTransform) const
{
    return key == m_key && isBoxTransformEqual(boxTransform);
}

bool OdGiMapperItemImpl::isValidFor(OdInt32 key) const
{
    return key == m_key;
}

// No entry counts as true here but as false in the four queries that follow. A render item needs
// all its channels to agree on this query, so an absent channel 0 mustn't spoil the answer.
bool OdGiMapperItemImpl::isDefaultsDerived() const
{
    return m_channel.m_entry.isNull() || m_channel.m_entry->isDefaultsDerived();
}

bool OdGiMapperItemImpl::isObjectFit() const
{
    return !m_channel.m_entry.isNull() && m_channel.m_entry->isObjectFit();
}

bool OdGiMapperItemImpl::isBoxFit() const
{
    return !m_channel.m_entry.isNull() && m_channel.m_entry->isBoxFit();
}

bool OdGiMapperItemImpl::acceptsObjectData() const
{
    return !m_channel.m_entry.isNull() && m_channel.m_entry->acceptsObjectData();
}

bool OdGiMapperItemImpl::acceptsInputTransform() const
{
    return !m_channel.m_entry.isNull() && m_channel.m_entry->acceptsInputTransform();
}

// The input setters never call update() and have no bUpdateNow argument, unlike the box, object
// and model setters.
void OdGiMapperItemImpl::setInputOrigin(const OdGePoint3d& origin)
{
    if (acceptsInputTransform())
        m_channel.m_entry->setInputOrigin(origin);
}

void OdGiMapperItemImpl::setInputOrigin(OdInt32 count, const OdGePoint3d* pPoints)
{
    if (acceptsInputTransform())
        m_channel.m_entry->setInputOrigin(count, pPoints);
}

void OdGiMapperItemImpl::setInputTransform(const OdGeMatrix3d& transform, bool bOnlyIfAccepted)
{
    // With bOnlyIfAccepted false, the transform is set even on an entry that reports it doesn't
    // accept one. Only a missing entry stops it.
    if (m_channel.m_entry.isNull() || (bOnlyIfAccepted && !m_channel.m_entry->acceptsInputTransform()))
        return;
    m_channel.m_entry->setInputTransform(transform);
}

// Channel 0 is held by a separate item object. The other methods use m_item without a null check,
// so it has to be set from construction on.
OdGiMapperRenderItemImpl::OdGiMapperRenderItemImpl() : m_item(OdGiMapperItem::createObject())
{
}

OdGiMapperRenderItemImpl::~OdGiMapperRenderItemImpl()
{
    // Sets the order of release: the item first, then channels 1 to 6. Plain member destruction
    // would go the other way, from the last channel back to the item.
    m_item.release();
    for (OdGiMapperChannel& channel : m_channels)
        channel.m_entry.release();
}

void OdGiMapperRenderItemImpl::copyFrom(const OdRxObject* pSource)
{
    OdRxObjectPtr pItem = pSource ? pSource->queryExtension(OdGiMapperRenderItem::desc()) : OdRxObjectPtr();
    auto* pOther = dynamic_cast<const OdGiMapperRenderItemImpl*>(pItem.get());
    if (!pOther)
        throw OdError(eNotApplicable);
    // Everything that may throw, the item's clone and the clones of the six entries, is made into
    // locals first. The members are assigned only afterwards, so a failed copy leaves this render
    // item as it was.
    OdRxObjectPtr pClone = pOther->m_item->clone();
    OdRxObjectPtr pCast = pClone->queryExtension(OdGiMapperItem::desc());
    if (pCast.isNull())
        throw OdError_NotThatKindOfClass(pClone->rxClass(), OdGiMapperItem::desc());
    OdGiMapperItemEntryPtr entries[kOwnChannels];
    for (int i = 0; i < kOwnChannels; ++i)
        entries[i] = mapperEntryClone(pOther->m_channels[i].m_entry);
    m_item = OdGiMapperItemPtr(static_cast<OdGiMapperItem*>(pCast.detach()), kOdRxObjAttach);
    for (int i = 0; i < kOwnChannels; ++i)
        m_channels[i].m_entry = entries[i];
}

void OdGiMapperRenderItemImpl::setUpChannel(int channel, OdGiMapperSetUp form, const OdGiMapper* pMapper,
                                            const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform)
{
    // The array starts at channel 1, so channel 3 is in m_channels[2], while setUp still gets the
    // material's own number 3. Channel 0 must not be passed here, as it belongs to m_item.
    m_channels[channel - 1].setUp(form, pMapper, traits, boxTransform, channel);
}

template <class TItemCall>
void OdGiMapperRenderItemImpl::setMapperEverywhere(OdGiMapperSetUp form, const OdGiMapper* pMapper,
                                                   const OdGiMaterialTraitsData& traits,
                                                   const OdGeMatrix3d& boxTransform, TItemCall itemCall)
{
    // Checks channels 0 to 6 before the first change. Without this loop, a null mapper with only
    // channel 3 present would let the item drop its entry and remember the new key, and the call
    // would throw only on reaching channel 3.
    for (int channel = 0; channel <= kOwnChannels; ++channel)
        OdGiMapperChannel::checkMapper(form, pMapper, traits, channel);
    itemCall(*m_item);
    for (int channel = 1; channel <= kOwnChannels; ++channel)
        setUpChannel(channel, form, pMapper, traits, boxTransform);
}

void OdGiMapperRenderItemImpl::setMapper(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                                         const OdGeMatrix3d& boxTransform, OdInt32 key)
{
    // The item gets its own setMapper call, not just a channel set-up, because it is the one that
    // remembers the mapper, key and box for the whole render item.
    setMapperEverywhere(OdGiMapperSetUp::kMapperAndBox, pMapper, traits, boxTransform,
                        [&](OdGiMapperItem& item) { item.setMapper(pMapper, traits, boxTransform, key); });
}

void OdGiMapperRenderItemImpl::setMapper(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                                         OdInt32 key)
{
    setMapperEverywhere(OdGiMapperSetUp::kMapper, pMapper, traits, OdGeMatrix3d::kIdentity,
                        [&](OdGiMapperItem& item) { item.setMapper(pMapper, traits, key); });
}

void OdGiMapperRenderItemImpl::setMapper(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform,
                                         OdInt32 key)
{
    setMapperEverywhere(OdGiMapperSetUp::kBox, nullptr, traits, boxTransform,
                        [&](OdGiMapperItem& item) { item.setMapper(traits, boxTransform, key); });
}

void OdGiMapperRenderItemImpl::setMapper(const OdGiMaterialTraitsData& traits, OdInt32 key)
{
    setMapperEverywhere(OdGiMapperSetUp::kPlain, nullptr, traits, OdGeMatrix3d::kIdentity,
                        [&](OdGiMapperItem& item) { item.setMapper(traits, key); });
}

// Passes one change on to all channels. The test applies only to channels 1 to 6; the item is
// called regardless and does its own test and update, so itemCall has to pass bUpdateNow on
// itself.
template <class TTest, class TItemCall, class TEntryCall>
void OdGiMapperRenderItemImpl::forChannels(TTest test, TItemCall itemCall, TEntryCall entryCall, bool bUpdateNow)
{
    itemCall(*m_item);
    for (OdGiMapperChannel& channel : m_channels) {
        OdGiMapperItemEntry* pEntry = channel.m_entry.get();
        if (!pEntry || !test(*pEntry))
            continue;
        entryCall(*pEntry);
        if (bUpdateNow)
            pEntry->update();
    }
}

void OdGiMapperRenderItemImpl::setBoxTransform(const OdGeMatrix3d& transform, bool bUpdateNow)
{
    // The remembered box is the item's, so isBoxTransformEqual follows channel 0. A box taken only
    // by one of channels 1 to 6 doesn't change it.
    forChannels([](OdGiMapperItemEntry& e) { return e.isBoxFit(); },
                [&](OdGiMapperItem& item) { item.setBoxTransform(transform, bUpdateNow); },
                [&](OdGiMapperItemEntry& e) { e.setBoxTransform(transform); }, bUpdateNow);
}

void OdGiMapperRenderItemImpl::setObjectExtents(const OdGeExtents3d& extents, bool bUpdateNow)
{
    forChannels([](OdGiMapperItemEntry& e) { return e.isObjectFit(); },
                [&](OdGiMapperItem& item) { item.setObjectExtents(extents, bUpdateNow); },
                [&](OdGiMapperItemEntry& e) { e.setObjectExtents(extents); }, bUpdateNow);
}

void OdGiMapperRenderItemImpl::setObjectPoints(OdInt32 count, const OdGePoint3d* pPoints, bool bUpdateNow)
{
    forChannels([](OdGiMapperItemEntry& e) { return e.isObjectFit(); },
                [&](OdGiMapperItem& item) { item.setObjectPoints(count, pPoints, bUpdateNow); },
                [&](OdGiMapperItemEntry& e) { e.setObjectPoints(count, pPoints); }, bUpdateNow);
}

void OdGiMapperRenderItemImpl::setObjectTransform(const OdGeMatrix3d& transform, bool bUpdateNow)
{
    forChannels([](OdGiMapperItemEntry& e) { return e.isObjectFit(); },
                [&](OdGiMapperItem& item) { item.setObjectTransform(transform, bUpdateNow); },
                [&](OdGiMapperItemEntry& e) { e.setObjectTransform(transform); }, bUpdateNow);
}

void OdGiMapperRenderItemImpl::setModelTransform(const OdGeMatrix3d& transform, bool bUpdateNow)
{
    // The test is true for any entry, matching the item's setModelTransform, which checks only
    // that an entry exists.
    forChannels([](OdGiMapperItemEntry&) { return true; },
                [&](OdGiMapperItem& item) { item.setModelTransform(transform, bUpdateNow); },
                [&](OdGiMapperItemEntry& e) { e.setModelTransform(transform); }, bUpdateNow);
}

// True only if the item and each present channel agree; absent channels are skipped. A render item
// with no entries at all therefore answers true.
bool OdGiMapperRenderItemImpl::isDefaultsDerived() const
{
    if (!m_item->isDefaultsDerived())
        return false;
    for (const OdGiMapperChannel& channel : m_channels) {
        if (!channel.m_entry.isNull() && !channel.m_entry->isDefaultsDerived())
            return false;
    }
    return true;
}

// Defines queries that are true as soon as one channel says so, the reverse of isDefaultsDerived.
// A true answer doesn't say which channel it came from, and setters still test each entry
// separately.
#define OD_GI_MAPPER_RENDER_ITEM_ANY(Query)                                                  \
    bool OdGiMapperRenderItemImpl::Query() const                                             \
    {                                                                                        \
        if (m_item->Query())                                                                 \
            return true;                                                                     \
        for (const OdGiMapperChannel& channel : m_channels) {                                \
            if (!channel.m_entry.isNull() && channel.m_entry->Query())                       \
                return true;                                                                 \
        }                                                                                    \
        return false;                                                                        \
    }

OD_GI_MAPPER_RENDER_ITEM_ANY(isObjectFit)
OD_GI_MAPPER_RENDER_ITEM_ANY(isBoxFit)
OD_GI_MAPPER_RENDER_ITEM_ANY(acceptsObjectData)
OD_GI_MAPPER_RENDER_ITEM_ANY(acceptsInputTransform)

#undef OD_GI_MAPPER_RENDER_ITEM_ANY

void OdGiMapperRenderItemImpl::setInputOrigin(const OdGePoint3d& origin)
{
    // The final false means no update() on the channels, the same as the item does for channel 0.
    forChannels([](OdGiMapperItemEntry& e) { return e.acceptsInputTransform(); },
                [&](OdGiMapperItem& item) { item.setInputOrigin(origin); },
                [&](OdGiMapperItemEntry& e) { e.setInputOrigin(origin); }, false);
}

void OdGiMapperRenderItemImpl::setInputOrigin(OdInt32 count, const OdGePoint3d* pPoints)
{
    forChannels([](OdGiMapperItemEntry& e) { return e.acceptsInputTransform(); },
                [&](OdGiMapperItem& item) { item.setInputOrigin(count, pPoints); },
                [&](OdGiMapperItemEntry& e) { e.setInputOrigin(count, pPoints); }, false);
}

void OdGiMapperRenderItemImpl::setInputTransform(const OdGeMatrix3d& transform, bool bOnlyIfAccepted)
{
    // With bOnlyIfAccepted false the test lets each present entry through, as the item does for
    // channel 0.
    forChannels([bOnlyIfAccepted](OdGiMapperItemEntry& e) { return !bOnlyIfAccepted || e.acceptsInputTransform(); },
                [&](OdGiMapperItem& item) { item.setInputTransform(transform, bOnlyIfAccepted); },
                [&](OdGiMapperItemEntry& e) { e.setInputTransform(transform); }, false);
}
