// Reference pictures for rendering tests: small PNG files made under Wine by our own drawing
// code, kept in the testdata/ folder beside the tests that compare with them, and looked at once
// when made. They are found through the source tree's absolute path, so a test finds them from
// any working directory. With KESTRANE_UPDATE_REFERENCES=1 in the environment the picture is
// written afresh from the surface before the comparison. GDI+ must be running.
#pragma once

#include "platform/testing/DibSurface.h"

#include <string>

// The Wine path of folder/testdata/name in the source tree (folder such as "shapes").
std::string ReferencePicturePath(const char* folder, const char* name);

// Pixels of the surface that differ from the reference picture (its RGB; alpha ignored), or -1
// when the picture cannot be read or has another size.
int CompareWithReferencePicture(const DibSurface& surface, const char* folder, const char* name);
