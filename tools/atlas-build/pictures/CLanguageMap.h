#pragma once

// The picture of a language for the pronunciation floater: a map around the countries where
// the language is official, those countries picked out.

#include "map/CTopology.h"
#include "palette/IndexedImage.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace atlasbuild::pictures {

class CLanguageMap {
public:
    bool Load(const std::filesystem::path& sources, std::string& error);

    // `countries`: ISO two-letter codes, comma-separated.
    palette::IndexedImage Render(const std::string& countries, int width, int height) const;

    std::vector<std::filesystem::path> Inputs() const { return m_inputs; }

private:
    struct Shape {
        std::vector<std::vector<map::Pt>> rings; // outer rings and holes of one country
    };

    std::map<std::string, Shape> m_countries; // by ISO two-letter code
    std::vector<std::filesystem::path> m_inputs;
};

} // namespace atlasbuild::pictures
