// Test support: the forms a drawing saves in, each with its extension and its writer, for tests
// that save a drawing in every form and open it again.
#pragma once

#include "document/KestraneDoc.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/SiblingDrawingWriter.h"

#include <functional>
#include <string>

struct DrawingSaveForm {
    const char* name;
    const char* extension;
    std::function<bool(CKestraneDoc&, const std::string&)> save;
};

inline const DrawingSaveForm kDrawingSaveForms[] = {
    {"native", ".k55", [](CKestraneDoc& d, const std::string& p) { return WriteNativeDrawing(d, p.c_str()); }},
    {"sibling", ".bvx", [](CKestraneDoc& d, const std::string& p) { return WriteSiblingDrawing(d, p.c_str()); }},
    {"archive", ".kd4", [](CKestraneDoc& d, const std::string& p) { return d.OnSaveDocument(p.c_str()) != FALSE; }},
};
