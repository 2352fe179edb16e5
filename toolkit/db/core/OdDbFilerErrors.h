#pragma once
// The result codes of filing and their error class: values are fixed, as every
// OdResult's is.

#include "runtime/OdError.h"

// Filed data that cannot be what was written.
constexpr OdResult eDwgObjectImproperlyRead = OdResult(83);
// A seek before the start of a stream.
constexpr OdResult eNegativeStreamPosition = OdResult(145);
// A text cut to a fixed field length (a warning).
constexpr OdResult eStringTooLong = OdResult(154);

class OdError_DwgObjectImproperlyRead : public OdError {
public:
    OdError_DwgObjectImproperlyRead() : OdError(eDwgObjectImproperlyRead) {}
};
