#pragma once

// Reading back what the floater tests print: a file's bytes, and the words of a PDF page with
// the top of each.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace mmtest {

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The words of the PDF in reading order, each with its top in points; pageHeight is set to the
// page's height.
inline std::vector<std::pair<std::string, double>> PdfWords(
    const std::filesystem::path& pdf, double& pageHeight)
{
    const std::filesystem::path html = pdf.string() + ".html";
    std::vector<std::pair<std::string, double>> words;
    if (std::system(("pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'").c_str()))
        return words;
    std::istringstream in(ReadAll(html));
    std::string line;
    while (std::getline(in, line)) {
        double value = 0;
        if (line.find("<page") != std::string::npos
            && std::sscanf(line.c_str() + line.find("height=\""), "height=\"%lf", &value) == 1)
            pageHeight = value;
        const size_t y = line.find("yMin=\"");
        const size_t close = line.find('>');
        const size_t end = line.find("</word>");
        if (line.find("<word") == std::string::npos || y == std::string::npos
            || end == std::string::npos)
            continue;
        words.emplace_back(
            line.substr(close + 1, end - close - 1), std::atof(line.c_str() + y + 6));
    }
    std::filesystem::remove(html);
    return words;
}

} // namespace mmtest
