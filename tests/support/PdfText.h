#pragma once

// A PDF file read back with poppler's tools, as a reader would find it: its text, and its first page's size.
// Tests skip when the tools are not installed.

#include "TempDir.h"

#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

// True when poppler's pdftotext and pdfinfo can be run.
inline bool HavePdfTools()
{
    return std::system("pdftotext -v >/dev/null 2>&1") == 0 && std::system("pdfinfo -v >/dev/null 2>&1") == 0;
}

// The text of the PDF at Path, in reading order, pages parted by form feeds; none when it cannot be read.
inline std::optional<std::string> PdfText(const std::string& Path)
{
    TTempDir Dir;
    const std::string Out = Dir.File("text.txt");
    if (std::system(("pdftotext -enc UTF-8 '" + Path + "' '" + Out + "' 2>/dev/null").c_str()) != 0)
        return std::nullopt;
    return ReadBytes(Out);
}

struct TPdfPage {
    double Width = 0; // points
    double Height = 0;
    int Pages = 0;
};

// The size of the first page and the number of pages; none when the file is no PDF.
inline std::optional<TPdfPage> PdfPageOf(const std::string& Path)
{
    TTempDir Dir;
    const std::string Out = Dir.File("info.txt");
    if (std::system(("pdfinfo '" + Path + "' >'" + Out + "' 2>/dev/null").c_str()) != 0)
        return std::nullopt;
    const std::string Info = ReadBytes(Out);
    std::smatch Size;
    std::smatch Pages;
    if (!std::regex_search(Info, Size, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))
        || !std::regex_search(Info, Pages, std::regex(R"(Pages:\s+([0-9]+))")))
        return std::nullopt;
    return TPdfPage{ std::stod(Size[1]), std::stod(Size[2]), std::stoi(Pages[1]) };
}

// Text with every run of white space made one blank, so a phrase is found however the reader broke its lines.
inline std::string Squeezed(const std::string& Text)
{
    return std::regex_replace(Text, std::regex(R"(\s+)"), " ");
}
