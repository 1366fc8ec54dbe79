/*
 * The C-style entry points for command strings: one passes a command to the device table and
 * copies its answer into the caller's buffer, the other looks an error number up in a fixed table
 * of texts. The answer is built in a local string first, so the caller's buffer receives either
 * the whole answer or an empty string.
 */
#include "handles/Guarded.h"
#include "mci/CDeviceTable.h"
#include "mci/Mci.h"

#include <cstring>
#include <string>

MCIERROR mciSendString(LPCSTR command, LPSTR result, UINT resultSize, HWND callback)
{
    // Emptied before anything can fail, so an error return does not leave an earlier answer in the
    // buffer.
    if (result && resultSize > 0)
        result[0] = '\0';
    if (!command)
        return MCIERR_MISSING_COMMAND_STRING;
    return handles::Guarded<MCIERROR>(MCIERR_INTERNAL, [&]() -> MCIERROR {
        std::string answer;
        const MCIERROR error = mci::CDeviceTable::Instance().Send(command, answer, callback);
        if (error != 0 || !result || resultSize == 0)
            return error;
        // The terminating zero needs room too: a 4-character answer takes a buffer of 5. The
        // command has already run by now, so this error does not mean it had no effect.
        if (answer.size() >= resultSize)
            return MCIERR_PARAM_OVERFLOW;
        std::memcpy(result, answer.c_str(), answer.size() + 1);
        return MCIERROR { 0 };
    });
}

namespace {

struct CErrorText {
    MCIERROR error;
    const char* text;
};

// Searched from the top by number, so order does not matter; an error constant without a row here
// is reported as unknown, as is 0.
constexpr CErrorText kErrorTexts[] = {
    { MCIERR_INVALID_DEVICE_ID, "Invalid device number." },
    { MCIERR_UNRECOGNIZED_KEYWORD, "Unknown parameter in the command." },
    { MCIERR_UNRECOGNIZED_COMMAND, "Unknown command." },
    { MCIERR_HARDWARE, "The media device failed." },
    { MCIERR_INVALID_DEVICE_NAME, "No device of that name is open." },
    { MCIERR_OUT_OF_MEMORY, "Not enough memory." },
    { MCIERR_DEVICE_OPEN, "That device is already open." },
    { MCIERR_MISSING_COMMAND_STRING, "The command is empty." },
    { MCIERR_PARAM_OVERFLOW, "The answer does not fit the buffer." },
    { MCIERR_MISSING_STRING_ARGUMENT, "A parameter lacks its text." },
    { MCIERR_BAD_INTEGER, "A number in the command is not valid." },
    { MCIERR_MISSING_PARAMETER, "The command lacks a parameter." },
    { MCIERR_UNSUPPORTED_FUNCTION, "The device cannot do that." },
    { MCIERR_FILE_NOT_FOUND, "The file was not found." },
    { MCIERR_DEVICE_NOT_READY, "The device is not ready." },
    { MCIERR_INTERNAL, "Internal error." },
    { MCIERR_EXTENSION_NOT_FOUND, "No device plays files with that extension." },
    { MCIERR_OUTOFRANGE, "A value is out of range." },
    { MCIERR_FLAGS_NOT_COMPATIBLE, "The parameters cannot be used together." },
    { MCIERR_DUPLICATE_ALIAS, "That alias is already in use." },
    { MCIERR_BAD_CONSTANT, "A parameter's value is not known." },
    { MCIERR_MISSING_DEVICE_NAME, "The command names no device." },
    { MCIERR_NO_CLOSING_QUOTE, "A quoted name is not closed." },
    { MCIERR_DUPLICATE_FLAGS, "A parameter is given twice." },
    { MCIERR_INVALID_FILE, "The file is not a sound or video clip." },
    { MCIERR_EXTRA_CHARACTERS, "Text follows a quoted name directly." },
    { MCIERR_FILE_READ, "The file could not be read." },
};

} // namespace

BOOL mciGetErrorString(MCIERROR error, LPSTR text, UINT size)
{
    for (const CErrorText& entry : kErrorTexts) {
        if (entry.error != error)
            continue;
        // A text too long for the buffer is cut to size - 1 characters and still ends in a zero.
        // Without a buffer the answer is TRUE all the same, which tells the caller that the number
        // is known.
        if (text && size > 0)
            lstrcpyn(text, entry.text, static_cast<int>(size));
        return TRUE;
    }
    return FALSE;
}
