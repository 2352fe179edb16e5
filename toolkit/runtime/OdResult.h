#pragma once
// Numeric result codes carried by OdError. The values are fixed: they are what
// callers compare against and what the message formatter looks up.

enum OdResult : int {
    eOk = 0,
    eNotImplementedYet = 3,
    eNotApplicable = 4,          // not supported by this object
    eInvalidInput = 5,           // invalid argument
    eOutOfMemory = 9,
    eDuplicateHandle = 15,       // a handle already present in a database's id map
    eNullPtr = 20,               // a null pointer given where an object is needed
    eNullObjectId = 21,
    eNullObjectPointer = 24,
    eKeyNotFound = 26,
    eInvalidIndex = 28,
    eInvalidKey = 38,
    eNotLoadedInSharedRead = 39, // object not held for shared read-only access
    eWrongDatabase = 40,         // the object belongs to another database
    eEndOfFile = 46,
    eNotOpenForRead = 61,
    eNotOpenForWrite = 62,
    eNotThatKindOfClass = 63,
    eWrongValueType = 67,
    eInvalidVariantType = 68,
    eWasErased = 88,
    eObjectMissing = 89,         // the stub could not produce its object
    eWriteRefusedLocked = 92,    // open for write refused while the object is locked against writing
    eWriteRefusedBusy = 93,      // open for write refused while the object is being notified
    eNoDatabase = 122,
    eExtendedDataTooLarge = 123, // a block of extended data too large to keep
    eUnknownApplication = 126,   // extended data whose registered application cannot be named
    eNoObjectStub = 138,         // the object has no stub to keep its owner in
    eInvalidDate = 145,
    eSingularMatrix = 147,
    eParallelProjection = 148,   // projection along a direction parallel to the plane
    eNotInitializedYet = 255,    // no system services are set
    eCharacterNotConvertible = 298,
    eCoordinateOutOfRange = 309, // a device coordinate beyond the 32-bit range
    eExtendedError = 313,        // an error that carries its own text
    eNoThreadData = 417
};
