// atlas-rc: compiles a resource script into C++ source holding its resource table.
//
//   atlas-rc [-I DIR]... [--library] [--depfile FILE] -o OUT.cpp SCRIPT.rc
//
// Without --library the table registers itself as the resources of the program that links it;
// with it, the table is exported for loading as a resource library.

#include "Compiler.h"
#include "TableWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::vector<std::string> searchDirs;
    bool library = false;
    std::string depfile;
    std::string output;
    std::string script;
};

// Returns false for anything it does not understand: an option lacking its value, a second script
// or an empty argument. Search folders add up in the order given, while a repeated -o or --depfile
// keeps the last value.
bool ParseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "-I" && hasValue)
            o.searchDirs.push_back(argv[++i]);
        else if (a.rfind("-I", 0) == 0 && a.size() > 2)
            o.searchDirs.push_back(a.substr(2));
        else if (a == "--library")
            o.library = true;
        else if (a == "--depfile" && hasValue)
            o.depfile = argv[++i];
        else if (a == "-o" && hasValue)
            o.output = argv[++i];
        else if (!a.empty() && a[0] != '-' && o.script.empty())
            o.script = a;
        else
            return false;
    }
    return !o.output.empty() && !o.script.empty();
}

std::string Escaped(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        out += c == '$' ? std::string("$$") : std::string(1, c);
    }
    return out;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the state is tested, so that a failure while flushing the last bytes counts
    // too. A failed open also ends up as false.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr,
            "usage: atlas-rc [-I DIR]... [--library] [--depfile FILE] -o OUT.cpp SCRIPT.rc\n");
        // Exit status 2 means wrong usage; 1 means that compiling or writing failed.
        return 2;
    }
    rc::CDiskFileReader reader;
    const rc::CompileResult result = rc::CompileScript(reader, o.script, o.searchDirs);
    // Checked before the output is opened, so a faulty script leaves an earlier output file as it
    // was.
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    const auto linkage = o.library ? rc::TableLinkage::Library : rc::TableLinkage::Program;
    // Only the file name goes into the generated source, so the text does not vary with the folder
    // the script was named by.
    const std::string name = std::filesystem::path(o.script).filename().string();
    if (!WriteFile(o.output, rc::WriteTableSource(result.resources, linkage, name))) {
        std::fprintf(stderr, "atlas-rc: cannot write %s\n", o.output.c_str());
        return 1;
    }
    if (!o.depfile.empty()) {
        // One rule: the output depends on each file the compilation lists, one to a line, joined
        // by backslashes.
        std::string deps = Escaped(o.output) + ":";
        for (const std::string& f : result.files)
            deps += " \\\n  " + Escaped(f);
        if (!WriteFile(o.depfile, deps + "\n")) {
            std::fprintf(stderr, "atlas-rc: cannot write %s\n", o.depfile.c_str());
            return 1;
        }
    }
    return 0;
}
