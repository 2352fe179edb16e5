// The "DocumentDefaults" categories of a drawing (KestraneDocDefaults.cpp): each stores or loads,
// by the archive's direction, the settings of its category, which the application keeps as the
// category's data block. Storing writes the category's part of the drawing; loading reads the
// whole block first and changes the drawing only after its last byte, so a damaged block (which
// raises the archive exception) changes nothing. Loading takes the values as a read does,
// without marking the drawing modified.
#pragma once

#include <afx.h>

class CKestraneDoc;

void SerializeDimEndMarksDefaults(CKestraneDoc& doc, CArchive& ar);
void SerializeDimFormatsDefaults(CKestraneDoc& doc, CArchive& ar);
void SerializeDimStandardsDefaults(CKestraneDoc& doc, CArchive& ar);
void SerializeDrawAndPageSetupDefaults(CKestraneDoc& doc, CArchive& ar);
void SerializeFieldNamesDefaults(CKestraneDoc& doc, CArchive& ar);
void SerializeFillPatternsColorsDefaults(CKestraneDoc& doc, CArchive& ar);
void SerializeLineSettingsDefaults(CKestraneDoc& doc, CArchive& ar);
void SerializeScaleAndLayerSetupDefaults(CKestraneDoc& doc, CArchive& ar);
void SerializeTextSettingsDefaults(CKestraneDoc& doc, CArchive& ar);
