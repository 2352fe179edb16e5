/*
 * Looks only four characters back: "txt" becomes "txt.shx", while "arial.ttf" comes back
 * unchanged.
 */
#include "db/text/ShxFileName.h"

OdString completeShxFileName(const OdString& name)
{
    const int length = name.getLength();
    if (length == 0 || (length >= 4 && name.c_str()[length - 4] == u'.'))
        return name;
    OdString completed = name;
    completed += u".shx";
    return completed;
}
