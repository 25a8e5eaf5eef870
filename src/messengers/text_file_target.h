#pragma once
// Keeps a text file holding the status, for programs that show a file's text
// (a streaming program's text source). Each change replaces the whole file at
// once, so a reader never finds it empty or half-written.
#include "messengers/messenger_target.h"

#include <functional>
#include <string>
#include <string_view>

// What failed writes return to the owner, which switches the output off.
namespace text_file_result {
constexpr unsigned char kWriteFailed = 3;
} // namespace text_file_result

class CTextFileTarget : public CMessengerTarget {
public:
    // path and stoppedText are asked at each write, so an edit takes effect at once.
    struct Hooks {
        std::function<std::string()> path;
        std::function<std::string()> stoppedText;
        std::function<void(const char *line)> log;
    };

    // A file has no flood limit: every changed status is written.
    static constexpr bool kFloodLimited = false;

    explicit CTextFileTarget(Hooks hooks) : CMessengerTarget(kFloodLimited), hooks_(std::move(hooks)) {}
    // The file is left with the stopped text.
    ~CTextFileTarget() override;

    unsigned char setStatus(const char *text, int type) override;
    unsigned char setUnicodeStatus(const char *text, std::u16string_view wide, int type) override;
    void publishingStopped() override;
    bool reachable() const override;

private:
    // Writes utf8 as the whole file; false when it could not be written.
    bool write(const std::string &path, const std::string &utf8);

    Hooks hooks_;
    std::string lastPath_;
    int busyWrites_ = 0;  // writes in a row that found the file held open
    bool failed_ = false; // logged once; nothing more is written
};
