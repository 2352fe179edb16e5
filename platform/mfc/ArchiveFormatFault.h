// Whether an exception is an archive exception whose cause tells a stream not of the form
// expected (cut short, a bad reference, an unknown class or schema): a file that gives it is told
// to the user as a file of the wrong format.
#pragma once

class CException;

bool IsArchiveFormatFault(const CException* e);
