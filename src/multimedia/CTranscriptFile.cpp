/*
 * Derives a transcript's name from its sound file and reads it, with Read leaving the size limit
 * and line-end conversion to FromBytes.
 */
#include "multimedia/CTranscriptFile.h"

#include "multimedia/AudioCommands.h"
#include "platform/WinBase.h"

#include <fstream>
#include <string>
#include <vector>

CString CTranscriptFile::NameFor(const CString& soundName)
{
    // "bird.wav" keeps its first 4 characters and becomes "bird.txt".
    if (multimedia::HasWaveExtension(soundName))
        return soundName.Left(soundName.GetLength() - 4) + ".txt";
    return soundName + ".txt";
}

CString CTranscriptFile::Read(LPCSTR path)
{
    if (!path || !*path)
        return CString();
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in)
        return CString();
    std::vector<char> bytes(kMaxBytes);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A shorter file ends the read early, so gcount gives the bytes that really arrived.
    return FromBytes(bytes.data(), static_cast<size_t>(in.gcount()));
}

CString CTranscriptFile::FromBytes(const char* data, size_t size)
{
    if (!data)
        return CString();
    if (size > kMaxBytes)
        size = kMaxBytes;
    std::string text;
    text.reserve(size);
    for (size_t i = 0; i < size && data[i] != '\0'; ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            continue;
        text.push_back(data[i]);
    }
    return CString(text.c_str());
}
