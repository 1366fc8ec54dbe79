#include "content/Sources.h"
#include "content/Text1252.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentTextTest, NamesBecomeWindows1252OrTheirLatinLetters)
{
    struct {
        const char* utf8;
        const char* cp1252;
        bool complete;
    } cases[] = {
        { "Z\xC3\xBCrich", "Z\xFCrich", true }, // Zürich: in the code page
        { "\xC5\x81\xC3\xB3\x64\xC5\xBA",
            "L\xF3"
            "dz",
            true }, // Łódź: ó is in the code page, Ł and ź become L and z
        { "\xC5\xA0ibenik \xE2\x80\x93 \xE2\x82\xAC", "\x8Aibenik \x96 \x80",
            true }, // Š, en dash, euro
        { "Ho\xCC\x82pital", "Hopital", true }, // a combining circumflex stays off
        { "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "Moskva", true },
        { "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "Athna", false }, // ή has no letter here
        { "\xE6\x9D\xB1\xE4\xBA\xAC", "", false }, // 東京
        { "a\xC3", "a", false }, // cut in a character
        { "\xFF\xFE", "", false },
        { "Bu\xC8\x99teni \xC8\x9A"
          "ara",
            "Busteni Tara", true }, // Romanian comma letters
    };
    for (const auto& c : cases) {
        bool complete = !c.complete;
        EXPECT_EQ(atlasbuild::content::ToCp1252(c.utf8, &complete), c.cp1252) << c.utf8;
        EXPECT_EQ(complete, c.complete) << c.utf8;
    }
}

TEST(ContentTextTest, PlainTextCannotOpenAFormattingMark)
{
    EXPECT_EQ(atlasbuild::content::PlainText("{\\b}x\x1B"), "(/b)x/");
    EXPECT_EQ(
        atlasbuild::content::Cp1252ToUtf8("\x80\xE9\x81"), "\xE2\x82\xAC\xC3\xA9\xEF\xBF\xBD");
    EXPECT_EQ(atlasbuild::content::Hex("\x01\xAB"), "01AB");
}

TEST(ContentTextTest, PhotoCreditsLoseTheirMarkupAndEntities)
{
    const auto photos = atlasbuild::content::ParseTour(
        "<Placemark id=\"d\"><name>Death Valley</name><description><![CDATA[<img "
        "src=\"d.jpg\"><p style=\"font-style:italic\">\"Dunes\" by Tuxyso&nbsp;/&nbsp;Commons "
        "&amp; others.</p>]]></description><coordinates>-117,36.5</coordinates></Placemark>");
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].credit, "\"Dunes\" by Tuxyso / Commons & others.");
    EXPECT_EQ(photos[0].image, "d.jpg");
}

} // namespace

// Norwegian Bokmål keeps its words in its parent locale's file: they are taken from there, and
// what the locale has of its own stays.
TEST(ContentTextTest, ALocaleTakesTheWordsItLacksFromItsParent)
{
    const auto parents = atlasbuild::content::ParseParentLocales(
        "<supplementalData><parentLocales>"
        "<parentLocale parent=\"root\" locales=\"az_Arab bs_Cyrl\"/>"
        "<parentLocale parent=\"no\" locales=\"nb nn\"/>"
        "<parentLocale locales=\"xx\"/>"
        "</parentLocales></supplementalData>");
    EXPECT_EQ(parents.size(), 4u);
    EXPECT_EQ(parents.at("nb"), "no");
    EXPECT_EQ(parents.at("bs_Cyrl"), "root");
    EXPECT_EQ(parents.count("xx"), 0u) << "a line without a parent names none";

    atlasbuild::content::LocaleWords own, parent;
    own.territories["NO"] = "Noreg";
    parent.territories = { { "NO", "Norge" }, { "SE", "Sverige" } };
    parent.languages["nb"] = "norsk bokm\xc3\xa5l";
    parent.days
        = { "mandag", "tirsdag", "onsdag", "torsdag", "fredag", "l\xc3\xb8rdag", "s\xc3\xb8ndag" };
    parent.months.assign(12, "m");
    const auto words = atlasbuild::content::InheritLocale(own, parent, "nb");
    EXPECT_EQ(words.territories.at("NO"), "Noreg");
    EXPECT_EQ(words.territories.at("SE"), "Sverige");
    EXPECT_EQ(words.days.size(), 7u);
    EXPECT_EQ(words.months.size(), 12u);
    EXPECT_EQ(words.languageName, "norsk bokm\xc3\xa5l");
}
