#pragma once

// What the content stage decides, before anything is written: the numbered places, the
// database records with the views that list them, and the lists other stages work from.
// Texts are Windows-1252 unless a member says UTF-8.

#include "dbms/CRecordData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace atlasbuild::content {

// Marker kind bits.
enum Kind : int {
    kAudio = 1,
    kVideo = 2,
    kPicture = 4,
    kText = 8,
    kProfile = 16,
    kPronunciation = 32,
    kNature = 64
};

// Record fields.
enum Field : int {
    kKeys = 0,
    kLevel = 1,
    kName = 2,
    kSearch = 3,
    kPlaceId = 4,
    kLongitude = 5,
    kLatitude = 6,
    kFile = 7,
    kKind = 8,
    kCaption = 9,
    kBody = 10,
    kFlag = 11,
    kClipFile = 12,
    kClipStart = 13,
    kClipLength = 14,
    kSound = 15,
    kPicture16 = 16,
    kSegmentNames = 17,
    kSegmentStarts = 18,
    kSegmentLengths = 19,
    kContinuation = 20,
    kFieldCount = 21
};

struct Place {
    int number = 0;
    std::string feature;
    int level = 0;
    double lon = 0, lat = 0;
    int64_t population = 0;
    std::string label; // the name shown on the map
    std::string display; // field 2
    std::string search; // field 3
    std::vector<std::string> alternates; // former names, indexed for the search as field 2 items
    std::string labelUtf8;
    std::string country, continent;
    bool capital = false;
    bool worldOnly = false; // listed only in the world-wide views
    int kinds = 0;
    int record = -1; // its record
    int link = -1; // the record its row links to
    std::string linkView; // the view that holds that record
    // Facts the articles are written from.
    std::string admin1;
    double area = 0, altitude = 0;
    double west = 0, south = 0, east = 0, north = 0;
    std::string slug; // a file-name form of the name
};

struct Record {
    dbms::FieldList fields = dbms::FieldList(kFieldCount);
    std::vector<std::string> views; // every view that lists it
    int link = -1; // record its row links to …
    std::string linkView; // … in this view
    std::string sort; // search name the views are ordered by
    int64_t rank = 0; // then by this, ascending
};

// One line of a work list, its columns in order.
using WorkLine = std::vector<std::string>;

struct ContentModel {
    std::vector<Place> places;
    std::vector<Record> records;
    std::map<std::string, std::string> countryNames; // code → name, for country.lst
    std::map<std::string, std::vector<WorkLine>> workLists; // file name → lines
};

} // namespace atlasbuild::content
