#pragma once
// The presentation layer's start-up and shut-down: odDbPresentationInit
// registers the graphics interfaces of the database's records that nothing has
// registered yet and attaches this layer's extensions to the record classes
// (layers, block records, block references, draw-order tables, long
// transactions, layouts; the raster-image loader on the database; the viewport
// data of viewports, viewport configurations and named views and the plot data
// of plot settings and viewports, with the adapters' own classes), registers
// the database's graphics context and makes it the database extension's
// (createGiContext). The database's own classes must be registered first
// (odDbInitObjectClasses). odDbPresentationUninit undoes it in reverse order,
// taking away only the interfaces it registered itself.

void odDbPresentationInit();
void odDbPresentationUninit();
