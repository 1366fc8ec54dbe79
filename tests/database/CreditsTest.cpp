// The data set's credits: every package the fetch script brings in is named on a line of its
// own with its licence, whatever the picture stage reports.

#include "dataset/Credits.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

// The npm and Debian package names of the fetch script's two lists.
std::vector<std::string> FetchedPackages()
{
    std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/scripts/fetch-sources");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> names;
    const std::regex entry(R"(^  ([a-z0-9][a-z0-9.\-]*)(@|=)[0-9])");
    std::string line;
    while (std::getline(text, line)) {
        std::smatch match;
        if (std::regex_search(line, match, entry))
            names.push_back(match[1]);
    }
    return names;
}

TEST(CreditsTest, EverySourceIsNamedWithItsLicence)
{
    const std::vector<std::string> packages = FetchedPackages();
    ASSERT_GE(packages.size(), 2u) << "the fetch script's lists were not found";
    for (const char* pictures : { "", "Pictures\nPhotographs:\n  Tower: CC BY-SA 3.0\n" }) {
        const std::string credits = atlasbuild::dataset::CreditsText(pictures);
        for (const std::string& package : packages) {
            size_t at = credits.find(package);
            ASSERT_NE(at, std::string::npos) << package << " is not credited";
            size_t start = credits.rfind("\r\n", at);
            std::string line = credits.substr(start == std::string::npos ? 0 : start + 2,
                credits.find("\r\n", at) - (start == std::string::npos ? 0 : start + 2));
            EXPECT_NE(line.find("Licence: "), std::string::npos) << line;
        }
        // The lexical database's notice travels with its glosses.
        EXPECT_NE(
            credits.find("WordNet 3.0 Copyright 2006 by Princeton University."), std::string::npos);
        // Lines end in CR LF only, and the picture list comes after the sources.
        EXPECT_EQ(std::regex_search(credits, std::regex("[^\r]\n")), false);
        EXPECT_NE(credits.find("{\\bPictures}\r\n"), std::string::npos);
    }
    EXPECT_NE(atlasbuild::dataset::CreditsText("Pictures\nCaf\xC3\xA9: CC BY 2.0\n")
                  .find("Caf\xE9: CC BY 2.0\r\n"),
        std::string::npos);
}

} // namespace
