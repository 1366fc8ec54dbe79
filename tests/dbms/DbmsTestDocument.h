#pragma once

// A small content database made with the writer, for the engine's tests and fuzz targets.
//
// View "W0F0" (rows 0–4): Zürich, New York, Newark, York, Saint-Étienne; "FRTX" (rows 0–1): two
// articles; "EMPTY": no rows; "YORKS": York, New York (an order of its own). Field 4 is PLACE_ID
// (items indexed), fields 2 and 10 are text (words indexed). Row 4 of W0F0 links to row 1 of FRTX,
// row 0 to row 0.

#include "dbms/CDocumentWriter.h"
#include "dbms/Schema.h"

#include <filesystem>
#include <string>

namespace dbmstest {

inline bool WriteTestDocument(const std::string& path)
{
    using dbms::FieldList;
    dbms::CDocumentWriter writer;
    writer.DefineField(4, "PLACE_ID", dbms::schema::kFieldItems);
    writer.DefineField(2, "NAME", dbms::schema::kFieldWords);
    writer.DefineField(10, "TEXT", dbms::schema::kFieldWords);
    auto place = [&](const char* name, const char* code) {
        FieldList fields(11);
        fields[0] = { "W0F0", "W0C1", "CHC1" };
        fields[2] = { name };
        fields[4] = { code, std::string(code) + "0" };
        return writer.AddRecord(fields);
    };
    int32_t zurich = place("Z\xFCrich", "108");
    int32_t newYork = place("New York", "208");
    int32_t newark = place("Newark", "304");
    int32_t york = place("York", "401");
    int32_t etienne = place("Saint-\xC9tienne", "508");
    FieldList article(11);
    article[2] = { "Lyon" };
    article[10] = { "An article about the Rh\xF4ne valley.", "second item" };
    int32_t first = writer.AddRecord(article);
    article[2] = { "Saint-\xC9tienne" };
    article[10] = { "Another article." };
    int32_t second = writer.AddRecord(article);
    std::string error;
    return writer.AddView("W0F0", { zurich, newYork, newark, york, etienne })
        && writer.AddView("FRTX", { first, second }) && writer.AddView("EMPTY", {})
        && writer.AddView("YORKS", { york, newYork }) && writer.AddLink(etienne, "FRTX", second)
        && writer.AddLink(zurich, "frtx", first) && writer.Write(path, error);
}

} // namespace dbmstest
