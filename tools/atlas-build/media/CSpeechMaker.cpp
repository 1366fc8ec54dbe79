/*
 * Turns the rows of audio.tsv into spoken WAV files, with a transcript beside each and a table of
 * when each segment starts. Run groups the rows by file and sorts them, MakeFile joins the
 * segments of one file, and Speak has espeak-ng say a single segment. Timings from the previous
 * run are loaded before the parallel work starts, because MakeFile reads them without a lock and
 * reuses them for files that are still current. WriteTimings saves the table for the next run.
 */
#include "media/CSpeechMaker.h"

#include "CProgress.h"
#include "media/Spawn.h"

#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace atlasbuild::media {

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050; // espeak-ng's only output rate
constexpr int kPauseMs = 250;

uint32_t Le32(const uint8_t* p)
{
    // The top byte is widened to unsigned first, since shifting a value of 128 or more by 24 would
    // not fit in an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Lowest byte first, as WAV files need, whatever the machine's own order.
void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The samples of a 16-bit mono WAV at kRate; false for anything else.
bool ReadWav(const fs::path& path, std::vector<int16_t>& samples)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    // A file that could not be opened reads as no bytes and fails here, before any byte is looked
    // at.
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return false;
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Le32(b + at + 4);
        const size_t body = at + 8;
        // A chunk may declare more bytes than the file has, so its length is cut to what is left.
        const size_t length = std::min<size_t>(size, bytes.size() - body);
        if (std::memcmp(b + at, "fmt ", 4) == 0 && length >= 16)
            format = (b[body] | (b[body + 1] << 8)) == 1 && (b[body + 2] | (b[body + 3] << 8)) == 1
                && Le32(b + body + 4) == kRate && (b[body + 14] | (b[body + 15] << 8)) == 16;
        // The samples count only after a suitable format chunk, so a data chunk that comes first
        // is passed over. An odd last byte is dropped.
        if (std::memcmp(b + at, "data", 4) == 0 && format) {
            samples.resize(length / 2);
            std::memcpy(samples.data(), b + body, samples.size() * 2);
            return true;
        }
        // Chunks are padded to an even length: one of 5 bytes is followed by a filler byte. The
        // step is at least 8, so the loop ends.
        at = body + length + (length & 1);
    }
    return false;
}

// Through a file beside the target, so a broken run never leaves half a file behind.
bool WriteWhole(const fs::path& path, const std::string& bytes)
{
    const fs::path temp = fs::path(path).concat(".part");
    {
        std::ofstream out(temp, std::ios::binary);
        // Flushing here brings a full disk to light before the rename. The inner block then closes
        // the file, so the finished name is given only to a closed one.
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
            return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

bool WriteWav(const fs::path& path, const std::vector<int16_t>& samples)
{
    std::string out = "RIFF";
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    // The size after this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data header,
    // then the samples.
    Put32(out, 36 + data);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, kRate);
    // Bytes per second: one channel of two bytes per sample gives 44100. The 2 after it is the
    // size of one sample frame.
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, data);
    out.append(reinterpret_cast<const char*>(samples.data()), data);
    return WriteWhole(path, out);
}

// Accepts 1 to 64 letters, digits, hyphens, plus signs or underscores; any other name fails the
// segment before espeak-ng is started.
bool SafeVoice(const std::string& voice)
{
    if (voice.empty() || voice.size() > 64)
        return false;
    for (char c : voice) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '_'))
            return false;
    }
    return true;
}

} // namespace

// Callers join the result to an output directory, where an absolute path would replace the
// directory and ".." would climb out of it. "a/b.wav" passes; "/b.wav", "../b.wav" and "a//b.wav"
// do not.
bool IsSafeRelative(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos)
        return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    // getline yields no empty part after a final slash, so the loop does not notice one.
    return path.back() != '/';
}

// "4142" becomes "AB". An odd length or a character that is not a hex digit gives an empty string
// for the whole input, the same result as for empty input.
std::string FromHex(const std::string& hex)
{
    if (hex.size() % 2 != 0)
        return {};
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const std::string pair = hex.substr(i, 2);
        // Checked first because std::stoi throws on text that is no number and would accept a
        // sign, as in "+1".
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return {};
        out.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    }
    return out;
}

// The scratch path is a stem to which the two extensions are added. Both files are removed on
// success and failure alike.
bool CSpeechMaker::Speak(
    const CSegment& segment, const fs::path& scratch, std::vector<int16_t>& samples) const
{
    // The words go through a file, so nothing in them can be read as an option.
    const fs::path text = fs::path(scratch).concat(".txt");
    const fs::path wav = fs::path(scratch).concat(".wav");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // espeak-ng reads it.
    std::ofstream(text) << segment.text << '\n';
    const bool ok = SafeVoice(segment.voice)
        && RunProgram({ "espeak-ng", "-v", segment.voice, "-w", wav.string(), "-f", text.string() })
        && ReadWav(wav, samples);
    std::error_code ec;
    fs::remove(text, ec);
    fs::remove(wav, ec);
    return ok;
}

bool CSpeechMaker::MakeFile(const std::string& file, const std::vector<CSegment>& segments,
    std::vector<CTiming>& timings) const
{
    const fs::path target = m_context.out / "audio" / file;
    const fs::path manifest = m_context.work / "content" / "audio.tsv";
    std::error_code ec;
    auto old = m_oldTimings.find(file);
    // The timings of a finished WAV are not worked out from the file, so one without saved timings
    // is spoken again even when it is new enough.
    if (!m_context.force && old != m_oldTimings.end() && fs::exists(target)
        && fs::last_write_time(target, ec) >= fs::last_write_time(manifest, ec)) {
        timings = old->second;
        return true;
    }
    fs::create_directories(target.parent_path(), ec);
    const fs::path scratch = m_context.work / "media" / "scratch";
    fs::create_directories(scratch, ec);
    std::vector<int16_t> all;
    std::string transcript;
    for (const CSegment& segment : segments) {
        std::vector<int16_t> samples;
        std::string name = file;
        for (char& c : name)
            c = c == '/' ? '_' : c;
        // Segment 3 of "a/b.wav" works under "a_b.wav-3", which keeps the segments of one file
        // apart.
        if (!Speak(segment, scratch / (name + "-" + std::to_string(segment.index)), samples)) {
            std::fprintf(
                stderr, "media: cannot speak segment %d of %s\n", segment.index, file.c_str());
            return false;
        }
        // The pause goes between segments, not before the first. It is 5512 samples, as 22050 *
        // 250 / 1000 is rounded down.
        if (!all.empty())
            all.insert(all.end(), kRate * kPauseMs / 1000, 0);
        // Taken after the pause and before the samples are added, so the start is where speech
        // begins. After a first segment of 22050 samples, the second starts at sample 27562, or
        // 1249 ms.
        timings.push_back({ segment.index, static_cast<int64_t>(all.size()) * 1000 / kRate,
            static_cast<int64_t>(samples.size()) * 1000 / kRate });
        all.insert(all.end(), samples.begin(), samples.end());
        transcript += FromHex(segment.shown1252) + "\n";
    }
    fs::path text = target;
    text.replace_extension(".txt");
    // The transcript goes first because the WAV is what the check above looks at: if the
    // transcript fails, no new WAV appears and the file is made again next time.
    return WriteWhole(text, transcript) && WriteWav(target, all);
}

void CSpeechMaker::ReadOldTimings()
{
    std::vector<std::vector<std::string>> rows;
    if (!ReadTsv((m_context.work / "media" / "clips.tsv").string(), rows))
        return;
    for (const auto& r : rows) {
        // Rows are added in the order they were saved, so a reused list matches the one MakeFile
        // first produced.
        if (r.size() >= 4)
            m_oldTimings[r[0]].push_back(
                { std::atoi(r[1].c_str()), std::atoll(r[2].c_str()), std::atoll(r[3].c_str()) });
    }
}

bool CSpeechMaker::WriteTimings(const std::map<std::string, std::vector<CTiming>>& timings) const
{
    std::string out = "#file\tsegment\tstart_ms\tlength_ms\n";
    // The map is sorted by file name, so unchanged timings give the same bytes and the comparison
    // below can succeed.
    for (const auto& [file, list] : timings) {
        for (const CTiming& t : list)
            out += file + "\t" + std::to_string(t.segment) + "\t" + std::to_string(t.startMs) + "\t"
                + std::to_string(t.lengthMs) + "\n";
    }
    const fs::path path = m_context.work / "media" / "clips.tsv";
    std::ifstream in(path, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old == out)
        return true; // unchanged: the content stage need not rebuild for it
    std::ofstream(path, std::ios::binary) << out;
    return true;
}

bool CSpeechMaker::Run()
{
    std::vector<std::vector<std::string>> rows;
    if (!ReadTsv((m_context.work / "content" / "audio.tsv").string(), rows)) {
        std::fprintf(stderr, "media: no audio.tsv; the content stage must run first\n");
        return false;
    }
    std::map<std::string, std::vector<CSegment>> files;
    for (const auto& r : rows) {
        if (r.size() < 5 || !IsSafeRelative(r[0])) {
            std::fprintf(
                stderr, "media: audio.tsv line skipped (%s)\n", r.empty() ? "" : r[0].c_str());
            continue;
        }
        files[r[0]].push_back({ std::atoi(r[1].c_str()), r[2], r[3], r[4] });
    }
    std::error_code ec;
    fs::create_directories(m_context.work / "media", ec);
    ReadOldTimings();
    std::vector<std::string> names;
    for (auto& [file, segments] : files) {
        // The order decides both the order of speech and the start times, and rows may come in any
        // order.
        std::sort(segments.begin(), segments.end(),
            [](const CSegment& a, const CSegment& b) { return a.index < b.index; });
        names.push_back(file);
    }
    // One slot for each file, sized before the work starts, so each call writes only its own
    // element and needs no lock.
    std::vector<std::vector<CTiming>> made(names.size());
    if (m_context.progress)
        m_context.progress->Begin("media", "speech", names.size());
    const bool ok = ForEachParallel(names.size(), m_context.jobs, [&](size_t i) {
        const bool done = MakeFile(names[i], files[names[i]], made[i]);
        if (m_context.progress)
            m_context.progress->Advance();
        return done;
    });
    if (m_context.progress)
        m_context.progress->End();
    std::map<std::string, std::vector<CTiming>> timings;
    for (size_t i = 0; i < names.size(); ++i)
        timings[names[i]] = made[i];
    // WriteTimings stands first so that it runs even when a file failed; the files that succeeded
    // then keep their timings for the next run.
    return WriteTimings(timings) && ok;
}

} // namespace atlasbuild::media
