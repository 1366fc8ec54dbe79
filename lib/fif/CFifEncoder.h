#pragma once

// The FIF encoder, used by the data builder only. A picture is searched once (the costly
// part); coding it at a quality or within a byte budget is then a matter of choosing which
// quadtree blocks to split.

#include "fif/CCodeTables.h"
#include "fif/CPlaneAnalysis.h"
#include "fif/CTransformTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fif {

// A picture to encode: rows top-down, three bytes red, green, blue per pixel.
struct FifPicture {
    int width = 0;
    int height = 0;
    bool grey = false; // store one channel only (the pixels' green is taken as grey)
    std::vector<uint8_t> rgb;
};

struct FifEncodeOptions {
    int quality = 75; // 0 .. 100
    size_t maxBytes = 0; // the file is made to fit in this many bytes; 0 = no limit
    int rootLog2 = 5; // largest range block 32 x 32
    int levels = 5; // down to 2 x 2
    int radius = 4; // domain search window, in steps of the block size
    // The window of 4 x 4 blocks, which hold most of a detailed picture's transforms: a wider
    // one finds them better domains, where for larger blocks the offsets would cost more
    // than the closer fits gain.
    int wideRadius = 12;
};

class CPartition;
struct CodeCosts;

class CFifEncoder {
public:
    // Searches the picture; false for a size outside the format's limits. Only the blocks the
    // options' quality (or any lower one) can use are searched.
    bool Analyse(const FifPicture& picture, const FifEncodeOptions& options);

    // The rate-distortion weight (squared error per bit) the options ask for, raised until
    // the file fits its budget when written with `shared` (its own tables when null).
    double ChooseLambda(const FifEncodeOptions& options, const CTransformTable* shared,
        const std::string& tableName) const;

    // The symbols the code at a lambda uses, for building a shared table.
    CodeStatistics Statistics(double lambda) const;

    // The file for a lambda (one below the analysed quality's is taken as that one); with a
    // shared table, the picture names `tableName` and carries no code tables of its own.
    std::vector<uint8_t> Write(
        double lambda, const CTransformTable* shared, const std::string& tableName) const;

    // Analyse, choose and write with the picture's own tables.
    static std::vector<uint8_t> Encode(const FifPicture& picture, const FifEncodeOptions& options);

private:
    class CSink;
    std::vector<CPartition> Partitions(double lambda, const CodeCosts& costs) const;
    CodeStatistics Count(const std::vector<CPartition>& partitions) const;
    void Walk(const std::vector<CPartition>& partitions, CSink& sink) const;
    void WalkChannel(int channel, const CPartition& partition, CSink& sink) const;

    int m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    double m_minLambda = 0;
    CPlaneAnalysis::Geometry m_geometry {};
    std::vector<CPlaneAnalysis> m_planes;
};

// The rate-distortion weight a quality asks for: 100 keeps almost every detail, 0 almost none.
double LambdaForQuality(int quality);

} // namespace fif
