/*
 * Turns a text description of plucked notes into a WAV file by running sox as a child process.
 * WriteTitleSound reads the description, ParseTitleChime checks it and fills a TitleChime, and
 * SoxArguments turns that into arguments without checking again, so parsing has to succeed first.
 * Sox writes a temporary file beside the target, which is renamed into place only after a zero
 * exit status.
 */
#include "skin/TitleSound.h"

#include "palette/BmpFile.h"

#include <charconv>
#include <cstdio>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace atlasbuild::skin {

namespace {

// The whole word must be a number from 0 to 30: "1.5" passes, while "1.5s" leaves p short of the
// end and fails.
bool ToSeconds(const std::string& s, double& v)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && v >= 0 && v <= 30;
}

// Accepts a capital A to G, an optional # or b, and an octave digit 0 to 8, so C3 and F#4 pass but
// c3 and C9 do not.
bool IsNote(const std::string& s)
{
    if (s.size() < 2 || s.size() > 3 || s[0] < 'A' || s[0] > 'G')
        return false;
    const size_t octave = s.size() == 3 ? 2 : 1;
    if (s.size() == 3 && s[1] != '#' && s[1] != 'b')
        return false;
    return s[octave] >= '0' && s[octave] <= '8';
}

std::string Number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}

} // namespace

bool ParseTitleChime(const std::string& text, TitleChime& out, std::string& error)
{
    out = TitleChime();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string key, a, b, rest;
        words >> key >> a >> b >> rest;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (key.empty() || key[0] == '#')
            continue;
        // A fourth word on the line lands in rest and makes the line invalid.
        bool ok = rest.empty();
        if (key == "length")
            ok = ok && b.empty() && ToSeconds(a, out.length) && out.length > 0;
        else if (key == "fade")
            ok = ok && b.empty() && ToSeconds(a, out.fade);
        else if (key == "reverb") {
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), out.reverb);
            ok = ok && b.empty() && ec == std::errc() && p == a.data() + a.size() && out.reverb >= 0
                && out.reverb <= 100;
        } else if (key == "note") {
            double start = 0;
            ok = ok && IsNote(a) && ToSeconds(b, start);
            if (ok)
                out.notes.emplace_back(a, start);
        } else
            ok = false;
        if (!ok) {
            error = where + "expected length, note, reverb or fade with valid values";
            return false;
        }
    }
    // These checks wait for the end because lines may come in any order or be absent; without a
    // length line, length is still 0 here.
    if (out.notes.empty() || out.length <= 0 || out.fade > out.length) {
        error = "a chime needs a length, a fade no longer than it and at least one note";
        return false;
    }
    return true;
}

std::vector<std::string> SoxArguments(const TitleChime& chime, const std::filesystem::path& path)
{
    std::vector<std::string> args
        = { "-R", "-n", "-r", "22050", "-b", "16", path.string(), "synth", Number(chime.length) };
    // Each pluck gets a channel of its own. The delay effect then takes one start time per
    // channel, so both loops must walk the notes in the same order before remix mixes the channels
    // into one.
    for (const auto& n : chime.notes) {
        args.push_back("pluck");
        args.push_back(n.first);
    }
    args.push_back("delay");
    for (const auto& n : chime.notes)
        args.push_back(Number(n.second));
    args.insert(args.end(), { "remix", "-" });
    if (chime.reverb > 0)
        args.insert(args.end(), { "reverb", std::to_string(chime.reverb) });
    // No fade-in, and the fade-out ends exactly at length. norm follows reverb and fade so that it
    // sets the peak of the finished sound to -3 dB.
    args.insert(args.end(),
        { "fade", "0", Number(chime.length), Number(chime.fade), "norm", "-3", "channels", "1" });
    return args;
}

bool WriteTitleSound(
    const std::filesystem::path& description, const std::filesystem::path& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    TitleChime chime;
    if (!palette::ReadWholeFile(description, bytes)) {
        error = "cannot read " + description.string();
        return false;
    }
    if (!ParseTitleChime(std::string(bytes.begin(), bytes.end()), chime, error))
        return false;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    // title.wav becomes title.part.wav: the same directory keeps the rename within one file
    // system, and the .wav ending tells sox which format to write.
    temp.replace_filename(path.stem().string() + ".part.wav");
    std::vector<std::string> args = SoxArguments(chime, temp);
    args.insert(args.begin(), "sox");
    std::vector<char*> argv;
    // argv holds pointers into the strings of args, so args must stay unchanged until the process
    // has been spawned.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sox", nullptr, nullptr, argv.data(), environ) != 0) {
        error = "cannot run sox";
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "sox failed";
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec)
        error = "cannot write " + path.string();
    return !ec;
}

} // namespace atlasbuild::skin
