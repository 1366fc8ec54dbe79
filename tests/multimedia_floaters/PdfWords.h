#pragma once

// Reading back what the floater tests print: the words of a PDF page with where each begins,
// and the number of pictures drawn on it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mmtest {

struct PdfWord {
    std::string text;
    double x = 0, y = 0; // the left and top edges, in points from the page's top left
};

// pdftotext's words of a one-page PDF in reading order, and the page's size in points.
inline std::vector<PdfWord> PdfWords(
    const std::filesystem::path& pdf, double& pageWidth, double& pageHeight)
{
    const std::filesystem::path html = pdf.string() + ".html";
    std::vector<PdfWord> words;
    if (std::system(("pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'").c_str()))
        return words;
    std::ifstream in(html);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("<page") != std::string::npos)
            std::sscanf(line.c_str() + line.find("width=\""), "width=\"%lf\" height=\"%lf",
                &pageWidth, &pageHeight);
        const size_t x = line.find("xMin=\"");
        const size_t y = line.find("yMin=\"");
        const size_t close = line.find('>');
        const size_t end = line.find("</word>");
        if (line.find("<word") == std::string::npos || x == std::string::npos
            || y == std::string::npos || end == std::string::npos)
            continue;
        words.push_back({ line.substr(close + 1, end - close - 1), std::atof(line.c_str() + x + 6),
            std::atof(line.c_str() + y + 6) });
    }
    std::filesystem::remove(html);
    return words;
}

// The pictures drawn on the pages of a PDF, as pdfimages lists them; -1 if it cannot.
inline int PdfImageCount(const std::filesystem::path& pdf)
{
    const std::filesystem::path list = pdf.string() + ".images";
    if (std::system(("pdfimages -list '" + pdf.string() + "' > '" + list.string() + "'").c_str()))
        return -1;
    std::ifstream in(list);
    std::string line;
    int lines = 0;
    while (std::getline(in, line))
        ++lines;
    in.close();
    std::filesystem::remove(list);
    return lines - 2; // below a heading and a rule
}

} // namespace mmtest
