/*
 * Links a draw context to a metafiler, so that a change of traits leads to a saveTraits call, and
 * turns the resulting record list into names a test can compare in order. The context acts on
 * whatever pointers the test has set in its public fields. metafileRecordNames is independent of
 * it and needs only a metafile.
 */
#pragma once
// Test support for the metafiler: a draw context that answers onTraitsModified as
// a recording vectorizer does (by announcing its traits to the metafiler, with
// the by-block traits set here when there are any) and keeps the by-block traits
// object a replayed metafile sets; and the names of the records in a metafile.

#include "gi/record/OdGiGeometryMetafileRecords.h"
#include "gi/record/OdGiMetafiler.h"
#include "gi/record/OdGiTraitsRecorder.h"
#include "gi/testing/TestDrawContext.h"

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

// All three pointers are borrowed: the test sets them, and what they point to must live for as
// long as the context can still be notified or asked.
class MetafilerTestContext : public TestDrawContext {
public:
    void onTraitsModified() override
    {
        // The base runs first and in every case, so its own handling of the notice also works
        // while no metafiler is set.
        TestDrawContext::onTraitsModified();
        if (!pMetafiler)
            return;
        // Decided anew at each notice, so a test can set or clear pByBlock between two primitives.
        if (pByBlock)
            pMetafiler->saveTraits(pByBlock);
        else
            pMetafiler->saveTraits();
    }
    OdGiSubEntityTraits* byBlockTraitsObject() const override { return pByBlockObject; }
    void setByBlockTraitsObject(OdGiSubEntityTraits* pTraits, const OdGiSubEntityTraitsData*) override
    {
        // The traits data in the second argument is ignored. A null pointer is stored like any
        // other, so byBlockTraitsObject() answers exactly what was set last.
        pByBlockObject = pTraits;
    }

    OdGiMetafiler* pMetafiler = nullptr;
    // Input from the test, passed on to saveTraits; pByBlockObject below is a separate value,
    // written by setByBlockTraitsObject, and the two do not affect each other.
    const OdGiSubEntityTraitsData* pByBlock = nullptr;
    OdGiSubEntityTraits* pByBlockObject = nullptr;
};

// The class names of the records, in list order ("?" for a class not listed).
inline std::vector<std::string> metafileRecordNames(const OdGiGeometryMetafile& metafile)
{
    using Sub = OdGiTraitsRecorderForSubEntityTraits;
    using ByBlock = OdGiTraitsRecorderForByBlockTraits;
    // Built once, on the first call. Record classes of the same name exist in both recorders, so
    // the by-block ones carry a "ByBlock::" prefix to keep the names distinct.
    static const std::vector<std::pair<std::type_index, std::string>> kNames = {
        {typeid(RecCircle), "RecCircle"},
        {typeid(RecPolylineArray), "RecPolylineArray"},
        {typeid(RecShellArray), "RecShellArray"},
        {typeid(RecShell), "RecShell"},
        {typeid(RecMesh), "RecMesh"},
        {typeid(RecPolygon), "RecPolygon"},
        {typeid(RecRasterImage), "RecRasterImage"},
        {typeid(RecMetafile), "RecMetafile"},
        {typeid(RecTraits), "RecTraits"},
        {typeid(Sub::RecTraitsSubFillPlane), "RecTraitsSubFillPlane"},
        {typeid(Sub::RecTraitsSubTrueColor), "RecTraitsSubTrueColor"},
        {typeid(Sub::RecTraitsSubTrueColorTM), "RecTraitsSubTrueColorTM"},
        {typeid(Sub::RecTraitsSubFillType), "RecTraitsSubFillType"},
        {typeid(Sub::RecTraitsSubFillTypeTM), "RecTraitsSubFillTypeTM"},
        {typeid(Sub::RecTraitsSubLayer), "RecTraitsSubLayer"},
        {typeid(Sub::RecTraitsSubLayerTM), "RecTraitsSubLayerTM"},
        {typeid(Sub::RecTraitsSubLineType), "RecTraitsSubLineType"},
        {typeid(Sub::RecTraitsSubLineTypeTM), "RecTraitsSubLineTypeTM"},
        {typeid(Sub::RecTraitsSubLineWeight), "RecTraitsSubLineWeight"},
        {typeid(Sub::RecTraitsSubLineWeightTM), "RecTraitsSubLineWeightTM"},
        {typeid(Sub::RecTraitsSubPlotStyle), "RecTraitsSubPlotStyle"},
        {typeid(Sub::RecTraitsSubMaterial), "RecTraitsSubMaterial"},
        {typeid(Sub::RecTraitsSubMapper), "RecTraitsSubMapper"},
        {typeid(Sub::RecTraitsSubVisualStyle), "RecTraitsSubVisualStyle"},
        {typeid(Sub::RecTraitsSubTransparency), "RecTraitsSubTransparency"},
        {typeid(Sub::RecTraitsSubDrawFlags), "RecTraitsSubDrawFlags"},
        {typeid(Sub::RecTraitsSubSelectionGeom), "RecTraitsSubSelectionGeom"},
        {typeid(Sub::RecTraitsSubShadowFlags), "RecTraitsSubShadowFlags"},
        {typeid(Sub::RecTraitsSubShadowFlagsTM), "RecTraitsSubShadowFlagsTM"},
        {typeid(Sub::RecTraitsSubSectionable), "RecTraitsSubSectionable"},
        {typeid(Sub::RecTraitsSubSelectionFlags), "RecTraitsSubSelectionFlags"},
        {typeid(Sub::RecTraitsSubSecondaryTrueColor), "RecTraitsSubSecondaryTrueColor"},
        {typeid(Sub::RecTraitsSubLineStyleModifiers), "RecTraitsSubLineStyleModifiers"},
        {typeid(ByBlock::RecByLayerTraits), "RecByLayerTraits"},
        {typeid(ByBlock::RecTraitsSubTrueColor), "ByBlock::RecTraitsSubTrueColor"},
        {typeid(ByBlock::RecTraitsSubTrueColorTM), "ByBlock::RecTraitsSubTrueColorTM"},
    };
    std::vector<std::string> names;
    // Follows the next pointers from the head; a metafile without records gives an empty list.
    for (const OdGiGeometryMetafile::Record* pRecord = metafile.head(); pRecord; pRecord = pRecord->next) {
        // An unlisted record still takes its place in the result, so the positions of the others
        // stay right.
        std::string name = "?";
        // The search does not stop at a match, so a later row for the same type would win; keep
        // one row for each type. The comparison is on the exact class: a class derived from a
        // listed one still gives "?".
        for (const auto& [type, text] : kNames) {
            if (type == std::type_index(typeid(*pRecord)))
                name = text;
        }
        names.push_back(name);
    }
    return names;
}
