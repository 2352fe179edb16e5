#include "gi/clip/OdGiOrthoClipper.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiOrthoClipper, OdGiConveyorNode)

OdSmartPtr<OdGiOrthoClipper> OdGiOrthoClipper::createObject()
{
    return odgiCreateNode<OdGiOrthoClipper>();
}
