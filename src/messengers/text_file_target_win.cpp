#include "messengers/text_file_target.h"

#include "base/handles.h"
#include "base/unicode_text.h"
#include "base/wide_text_win.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace {

// A reader holding the file open makes the replacement wait: it is tried
// again this often, then by the next writes, and only after this many
// writes in a row could not replace it is the path taken for unwritable.
constexpr int kBusyRetries = 5;
constexpr DWORD kBusyRetryMs = 2;
constexpr int kBusyWritesMax = 20;
constexpr wchar_t kTempSuffix[] = L".quorvel-tmp";

// What a rename over a file another program holds open is refused with.
bool isBusy(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
}

std::wstring widePath(const std::string &path) {
    const std::u16string wide = utf16FromAnsi(path);
    return std::wstring(wide.begin(), wide.end());
}

struct Written {
    DWORD error;       // ERROR_SUCCESS once the file holds the bytes
    bool busy = false; // only a reader holding the file open stood in the way
};

// The temporary file beside the target, then a replacement in one step.
Written replaceWhole(const std::wstring &path, const std::string &bytes) {
    const std::wstring temp = path + kTempSuffix;
    {
        UniqueFileHandle file(
            CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return {GetLastError()};
        DWORD written = 0;
        if (!bytes.empty() && (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                          nullptr) ||
                               written != bytes.size())) {
            const DWORD error = GetLastError();
            file.reset();
            DeleteFileW(temp.c_str());
            return {error ? error : static_cast<DWORD>(ERROR_WRITE_FAULT)};
        }
    }
    // Windows refuses to replace a read-only file; so does this, wherever it runs.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        DeleteFileW(temp.c_str());
        return {ERROR_FILE_READ_ONLY};
    }
    // A rename replaces the file in one step; while a reader has the file
    // open it is refused, and ReplaceFileW, made for files in use, is the way left.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt <= kBusyRetries; ++attempt) {
        if (attempt > 0)
            Sleep(kBusyRetryMs);
        if (MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
            return {ERROR_SUCCESS};
        error = GetLastError();
        if (!isBusy(error))
            break;
    }
    if (isBusy(error)) {
        if (ReplaceFileW(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return {ERROR_SUCCESS};
        error = GetLastError();
    }
    DeleteFileW(temp.c_str());
    return {error ? error : static_cast<DWORD>(ERROR_WRITE_FAULT), isBusy(error)};
}

} // namespace

CTextFileTarget::~CTextFileTarget() {
    publishingStopped();
}

unsigned char CTextFileTarget::setStatus(const char *text, int type) {
    return setUnicodeStatus(text, utf16FromAnsi(text), type);
}

unsigned char CTextFileTarget::setUnicodeStatus(const char *, std::u16string_view wide, int) {
    const std::string path = hooks_.path ? hooks_.path() : std::string();
    if (failed_ || path.empty())
        return target_result::kAbsent;
    if (path != lastPath_)
        gate_.forget(); // a new file has none of our text yet
    lastPath_ = path;
    // The file shows only the text: the status type does not change it.
    const std::string utf8 = utf8FromUtf16(wide, SIZE_MAX);
    if (!gate_.lets(utf8, 0))
        return target_result::kNothingSent;
    if (!write(path, utf8))
        return failed_ ? text_file_result::kWriteFailed : target_result::kNothingSent;
    gate_.sent(utf8, 0);
    return target_result::kSent;
}

void CTextFileTarget::publishingStopped() {
    gate_.forget(); // publishing again writes its text even if unchanged
    const std::string path = hooks_.path ? hooks_.path() : std::string();
    if (failed_ || path.empty())
        return;
    const std::string stopped = hooks_.stoppedText ? hooks_.stoppedText() : std::string();
    write(path, utf8FromUtf16(utf16FromAnsi(stopped), SIZE_MAX));
}

bool CTextFileTarget::reachable() const {
    return !failed_ && hooks_.path && !hooks_.path().empty();
}

bool CTextFileTarget::write(const std::string &path, const std::string &utf8) {
    const Written written = replaceWhole(widePath(path), utf8);
    const DWORD error = written.error;
    if (error == ERROR_SUCCESS) {
        busyWrites_ = 0;
        return true;
    }
    if (written.busy && ++busyWrites_ < kBusyWritesMax)
        return false; // a reader still holds it: the next cycle tries again
    failed_ = true;
    if (hooks_.log) {
        const std::string line = "Text file " + path + " cannot be written (error " + std::to_string(error) +
                                 "): the text file output is switched off";
        hooks_.log(line.c_str());
    }
    return false;
}
