#pragma once
// Plot settings of a layout that are brought to their defaults when a sheet is
// set up for display.

class OdDbDatabase;
class OdDbLayout;

// Gives the layout's plot settings their defaults (applyPlotSettingsDefaults),
// opening the layout for write first when they change it. When they changed
// and the host has a plot-settings validator, the validator validates the
// layout (stage 0) and then refreshes it (stage 1), and the database's paper
// limits become the box of the sheet. Whether the defaults changed anything.
bool applyLayoutPlotDefaults(OdDbLayout* pLayout, OdDbDatabase* pDb);
