#pragma once
// Numeric result codes carried by OdError. The values are fixed: they are what
// callers compare against and what the message formatter looks up.

enum OdResult : int {
    eOk = 0,
    eNotImplementedYet = 3,
    eNotApplicable = 4,          // not supported by this object
    eInvalidInput = 5,           // invalid argument
    eOutOfMemory = 9,
    eInvalidIndex = 28,
    eInvalidKey = 38,
    eNotThatKindOfClass = 63,
    eInvalidVariantType = 68,
    eInvalidDate = 145,
    eSingularMatrix = 147,
    eParallelProjection = 148,   // projection along a direction parallel to the plane
    eNotInitializedYet = 255,    // no system services are set
    eCharacterNotConvertible = 298,
    eExtendedError = 313,        // an error that carries its own text
    eNoThreadData = 417
};
