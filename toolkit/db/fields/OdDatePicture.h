#pragma once
// Date and time pictures of the English (United States) locale: the picture
// letters of the platform's date formatting (d, M, y, g) and time formatting
// (h, H, m, s, t), written here so that the text does not depend on the
// machine's locale. Text in single quotes is copied without its quotes ('' is
// one quote); letters of the other kind and any other character are copied.
//
//   d 1-31, dd 01-31, ddd Mon, dddd Monday; M 1-12, MM 01-12, MMM Jan,
//   MMMM January; y 0-99, yy 00-99, yyyy (and more y) the full year; g, gg "A.D.";
//   h 1-12, hh 01-12, H 0-23, HH 00-23; m, mm minutes; s, ss seconds;
//   t A or P, tt AM or PM.

#include "runtime/OdDbDate.h"
#include "runtime/OdString.h"

OdString odFormatDatePicture(const OdDbDate& date, const OdString& picture);
OdString odFormatTimePicture(const OdDbDate& date, const OdString& picture);
