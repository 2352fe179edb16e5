// Tests of a shape's class by its name. The selection knows the shape classes of the later
// subsystems (texts, dimensions, groups) only by name, so that it works on whichever of them
// the program holds.
#pragma once

#include <afx.h>

namespace shape_class_names {

inline bool IsKindOfNamed(const CObject* object, LPCSTR name) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    return object != nullptr && cls != nullptr && object->IsKindOf(cls);
}

inline bool IsExactlyNamed(const CObject* object, LPCSTR name) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    return object != nullptr && cls != nullptr && object->GetRuntimeClass() == cls;
}

inline bool IsText(const CObject* shape) { return IsKindOfNamed(shape, "CVxText"); }

}  // namespace shape_class_names
