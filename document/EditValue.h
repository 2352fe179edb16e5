// EditValue: one change of a value the drawing hands out whole (KestraneDoc.h): a copy is taken,
// changed by change (a callable taking the value's type by reference) and handed back through
// the value's setter, which marks the drawing as m says. The value's type comes from change's
// parameter, so a call names the fields it changes and nothing else:
//     EditValue(doc, [&](UnitsSettings& units) { units.m_angleSnap.Select(i); });
#pragma once

#include "document/KestraneDoc.h"

#include <type_traits>

namespace edit_value_detail {

template <class Member>
struct Parameter;
template <class Class, class Result, class Value>
struct Parameter<Result (Class::*)(Value&) const> {
    using type = Value;
};
template <class Class, class Result, class Value>
struct Parameter<Result (Class::*)(Value&)> {
    using type = Value;
};

template <class Value>
const Value& Held(const CKestraneDoc& doc) {
    if constexpr (std::is_same_v<Value, CurrentAttributes>)
        return doc.GetAttributes();
    else if constexpr (std::is_same_v<Value, DisplaySettings>)
        return doc.GetDisplaySettings();
    else if constexpr (std::is_same_v<Value, ZoomState>)
        return doc.GetZoomState();
    else if constexpr (std::is_same_v<Value, PageSetup>)
        return doc.GetPageSetup();
    else if constexpr (std::is_same_v<Value, UnitsSettings>)
        return doc.GetUnitsSettings();
    else if constexpr (std::is_same_v<Value, DimensionSettings>)
        return doc.GetDimensionSettings();
    else if constexpr (std::is_same_v<Value, FieldNames>)
        return doc.GetFieldNames();
    else
        return doc.GetSlideShowSettings();
}

inline void Take(CKestraneDoc& d, const CurrentAttributes& v, CKestraneDoc::Marking m) { d.SetAttributes(v, m); }
inline void Take(CKestraneDoc& d, const DisplaySettings& v, CKestraneDoc::Marking m) { d.SetDisplaySettings(v, m); }
inline void Take(CKestraneDoc& d, const ZoomState& v, CKestraneDoc::Marking m) { d.SetZoomState(v, m); }
inline void Take(CKestraneDoc& d, const PageSetup& v, CKestraneDoc::Marking m) { d.SetPageSetup(v, m); }
inline void Take(CKestraneDoc& d, const UnitsSettings& v, CKestraneDoc::Marking m) { d.SetUnitsSettings(v, m); }
inline void Take(CKestraneDoc& d, const DimensionSettings& v, CKestraneDoc::Marking m) { d.SetDimensionSettings(v, m); }
inline void Take(CKestraneDoc& d, const FieldNames& v, CKestraneDoc::Marking m) { d.SetFieldNames(v, m); }
inline void Take(CKestraneDoc& d, const SlideShowSettings& v, CKestraneDoc::Marking m) { d.SetSlideShowSettings(v, m); }

}  // namespace edit_value_detail

template <class Change>
void EditValue(CKestraneDoc& doc, Change change, CKestraneDoc::Marking m = CKestraneDoc::kModified) {
    using Value = typename edit_value_detail::Parameter<decltype(&Change::operator())>::type;
    Value value = edit_value_detail::Held<Value>(doc);
    change(value);
    edit_value_detail::Take(doc, value, m);
}
