// The printing tests' side of the PDF printer (scripts/print-env): the PDF a job wrote, its page
// count and its text, through the poppler tools.
#pragma once

#include <string>

// The output of a shell command.
std::string RunCommand(const std::string& command);
// The PDF a job titled title wrote into folder: the printer names it after the title, but may add
// characters after it, so the title followed by anything but a title character. Empty if none.
std::string FindPdf(const std::string& folder, const std::string& title);
// Whether the file is there and not empty.
bool Exists(const std::string& path);
// Waits up to a minute for the PDF of the job titled title; its page count (0 when no PDF came),
// and its path in pdf.
int WaitForPdfPages(const std::string& folder, const std::string& title, std::string& pdf);
// The text of one page (from 1) of a PDF.
std::string PdfPageText(const std::string& pdf, int page);
