#include "ui/language.h"

#include "base/read_file.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kEnd = -1;
constexpr size_t kMaxString = 1023;
constexpr size_t kMaxDiscard = 100;
// 114 strings of at most 1023 characters and their notes fit many times over.
constexpr size_t kMaxLanguageFile = 1 << 20;
constexpr std::string_view kVersion = "1.18";

// The file as the C runtime's text mode delivers it: CR LF reads as LF.
class TextStream {
public:
    explicit TextStream(std::string_view bytes) : s_(bytes) {}

    int peek() const {
        if (pos_ >= s_.size())
            return kEnd;
        if (isCrLf())
            return '\n';
        return static_cast<unsigned char>(s_[pos_]);
    }

    int get() {
        int c = peek();
        if (c != kEnd)
            pos_ += isCrLf() ? 2u : 1u;
        return c;
    }

private:
    bool isCrLf() const { return s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n'; }

    std::string_view s_;
    size_t pos_ = 0;
};

bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// At most 100 characters go; the line end goes too when it comes within them.
void discardRestOfLine(TextStream &in) {
    for (size_t n = 0; n < kMaxDiscard && in.peek() != '\n' && in.peek() != kEnd; ++n)
        in.get();
    if (in.peek() == '\n')
        in.get();
}

void skipCommentsAndEmptyLines(TextStream &in) {
    while (in.peek() == ';' || in.peek() == '\n')
        discardRestOfLine(in);
}

void skipSpace(TextStream &in) {
    while (isSpace(in.peek()))
        in.get();
}

std::string readWord(TextStream &in) {
    skipSpace(in);
    std::string word;
    while (in.peek() != kEnd && !isSpace(in.peek()))
        word.push_back(static_cast<char>(in.get()));
    return word;
}

// A decimal integer as scanf's %d reads it; out-of-range values saturate.
bool readInt(TextStream &in, long long &out) {
    skipSpace(in);
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-')
        negative = in.get() == '-';
    if (in.peek() < '0' || in.peek() > '9')
        return false;
    long long value = 0;
    while (in.peek() >= '0' && in.peek() <= '9') {
        int digit = in.get() - '0';
        if (value <= (LLONG_MAX - digit) / 10)
            value = value * 10 + digit;
        else
            value = LLONG_MAX;
    }
    out = negative ? -value : value;
    return true;
}

// One string up to its ';' (line ends included), at most 1023 characters.
// Returns an empty text at the end of the file.
std::string readString(TextStream &in) {
    skipCommentsAndEmptyLines(in);
    std::string text;
    while (text.size() < kMaxString && in.peek() != kEnd) {
        int c = in.get();
        if (c == ';')
            break;
        text.push_back(static_cast<char>(c));
    }
    discardRestOfLine(in);
    return text;
}

std::unique_ptr<char[]> ownedCopy(const std::string &s) {
    std::unique_ptr<char[]> p(new char[s.size() + 1]);
    std::memcpy(p.get(), s.data(), s.size());
    p[s.size()] = '\0';
    return p;
}

template <size_t N> const char *slot(const std::unique_ptr<char[]> (&group)[N], uint8_t n) {
    return n < N && group[n] ? group[n].get() : "";
}

} // namespace

CLanguage::~CLanguage() = default;

bool CLanguage::parse(std::string_view file, Table &out) {
    TextStream in(file);
    skipCommentsAndEmptyLines(in);
    if (readWord(in) != kVersion)
        return false;
    for (int want : {kMessages, kLabels, kTips, kBalloons}) {
        long long count = 0;
        if (!readInt(in, count) || count != want)
            return false;
    }
    discardRestOfLine(in);

    for (auto &s : out.messages)
        s = ownedCopy(readString(in));
    for (auto &s : out.labels)
        s = ownedCopy(readString(in));
    for (auto &s : out.tips)
        s = ownedCopy(readString(in));
    for (int i = 0; i < kBalloons; ++i) {
        out.balloonTitles[i] = ownedCopy(readString(in));
        out.balloonTexts[i] = ownedCopy(readString(in));
    }
    return true;
}

bool CLanguage::loadLanguageText(std::string_view file) {
    Table fresh;
    if (!parse(file, fresh))
        return false;
    for (int i = 1; i <= 4; ++i)
        if (table_.labels[i])
            oldTabCaptions_.push_back(std::move(table_.labels[i]));
    table_ = std::move(fresh);
    return true;
}

bool CLanguage::loadLanguage(const std::string &langFolder, const std::string &name) {
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    std::string path = langFolder;
    if (!path.empty())
        path += separator;
    path += name;
    path += ".lng";

    std::string bytes;
    return readFileCapped(path, kMaxLanguageFile, bytes) == ReadResult::Read && loadLanguageText(bytes);
}

const char *CLanguage::message(uint8_t n) const { return slot(table_.messages, n); }
const char *CLanguage::label(uint8_t n) const { return slot(table_.labels, n); }
const char *CLanguage::tip(uint8_t n) const { return slot(table_.tips, n); }
const char *CLanguage::balloonTitle(uint8_t n) const { return slot(table_.balloonTitles, n); }
const char *CLanguage::balloonText(uint8_t n) const { return slot(table_.balloonTexts, n); }

void CLanguage::releaseLabels() {
    table_.labels[0].reset();
    for (int i = 5; i < kLabels; ++i)
        table_.labels[i].reset();
    oldTabCaptions_.clear();
}
