/*
 * Finds the PDF a print job wrote by polling a folder, then reads its page count and text from the
 * output of the poppler command line tools. WaitForPdfPages ties the helpers together: FindPdf
 * picks a file, Exists turns down an empty one, and RunCommand runs pdfinfo on it.
 */
#include "view/testing/PrintedPdf.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <thread>

std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

std::string FindPdf(const std::string& folder, const std::string& title) {
    std::string found;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // "TITLE.pdf", or "TITLE_N.pdf" when the print server numbers its jobs.
            if (name.size() < title.size() + 4 || name.compare(0, title.size(), title) != 0) continue;
            const char next = name[title.size()];
            // For the title Plan, Plan.pdf and Plan_2.pdf match but Plans.pdf does not. With
            // several matches, the last one the directory listing returns wins.
            if ((next == '_' || next == '.') && name.compare(name.size() - 4, 4, ".pdf") == 0) found = folder + "/" + name;
        }
        ::closedir(dir);
    }
    return found;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

int WaitForPdfPages(const std::string& folder, const std::string& title, std::string& pdf) {
    for (int waited = 0; waited < 600; ++waited) {
        pdf = FindPdf(folder, title);
        if (!pdf.empty() && Exists(pdf)) {
            const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>/dev/null");
            const size_t at = info.find("Pages:");
            // A file pdfinfo cannot read yet gives no page line, so the loop tries again. The 6
            // steps over the label, and atoi skips the blanks after it.
            if (at != std::string::npos) return std::atoi(info.c_str() + at + 6);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

std::string PdfPageText(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    return RunCommand("pdftotext -f " + p + " -l " + p + " '" + pdf + "' - 2>/dev/null");
}
