/*
 * Builds the image by handing both arguments to OdGiRasterImageBGRA32's own factory.
 */
#include "gi/context/MakeBgra32Image.h"

OdGiRasterImagePtr makeBgra32Image(const OdGiImageBGRA32* pImage, OdInt32 option)
{
    return OdGiRasterImageBGRA32::createObject(pImage, option);
}
