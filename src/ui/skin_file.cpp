#include "ui/skin_file.h"

#include "base/text.h"

#include <initializer_list>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return at_ >= bytes_.size(); }

    // Skips white space, line ends included; false when the file ends first.
    bool skipSpace() {
        while (!atEnd() && isSpace(bytes_[at_]))
            ++at_;
        return !atEnd();
    }

    // The rest of the current line without its line end; the line is consumed.
    std::string_view line() {
        size_t end = bytes_.find('\n', at_);
        if (end == std::string_view::npos)
            end = bytes_.size();
        std::string_view text = bytes_.substr(at_, end - at_);
        at_ = end < bytes_.size() ? end + 1 : end;
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        return text;
    }

    void dropLine() { line(); }

    // "%x": an optional sign, an optional 0x, hex digits. Out of range
    // saturates, as strtoul does; a minus sign negates modulo 2^32.
    std::optional<uint32_t> hex() {
        const size_t start = at_;
        const bool negative = sign();
        if (at_ + 2 < bytes_.size() && bytes_[at_] == '0' && (bytes_[at_ + 1] == 'x' || bytes_[at_ + 1] == 'X') &&
            hexDigit(bytes_[at_ + 2]) >= 0)
            at_ += 2;
        uint64_t value = 0;
        bool any = false, overflow = false;
        for (int d; !atEnd() && (d = hexDigit(bytes_[at_])) >= 0; ++at_) {
            any = true;
            value = value * 16 + static_cast<unsigned>(d);
            if (value > UINT32_MAX) {
                overflow = true;
                value = UINT32_MAX;
            }
        }
        if (!any) {
            at_ = start;
            return std::nullopt;
        }
        if (overflow)
            return UINT32_MAX;
        const auto magnitude = static_cast<uint32_t>(value);
        return negative ? 0u - magnitude : magnitude;
    }

    // "%d": an optional sign and decimal digits; out of range saturates.
    std::optional<int32_t> decimal() {
        const size_t start = at_;
        const bool negative = sign();
        const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
        int64_t value = 0;
        bool any = false;
        for (; !atEnd() && bytes_[at_] >= '0' && bytes_[at_] <= '9'; ++at_) {
            any = true;
            value = value * 10 + (bytes_[at_] - '0');
            if (value > limit)
                value = limit;
        }
        if (!any) {
            at_ = start;
            return std::nullopt;
        }
        return static_cast<int32_t>(negative ? -value : value);
    }

private:
    bool sign() {
        if (atEnd() || (bytes_[at_] != '+' && bytes_[at_] != '-'))
            return false;
        return bytes_[at_++] == '-';
    }

    std::string_view bytes_;
    size_t at_ = 0;
};

// A colour line: the field is set when a number is there.
bool readColour(Reader &in, std::optional<uint32_t> &field) {
    if (!in.skipSpace())
        return false;
    if (auto value = in.hex())
        field = value;
    in.dropLine();
    return true;
}

void readDecimal(Reader &in, int32_t &field) {
    if (!in.skipSpace())
        return;
    if (auto value = in.decimal())
        field = *value;
    in.dropLine();
}

} // namespace

SkinFile parseSkinFile(std::string_view bytes) {
    SkinFile out;
    Reader in(bytes);

    readColour(in, out.staticTextColour);
    if (!in.atEnd()) {
        std::string_view line = in.line();
        if (!line.empty())
            out.panelEnabled = static_cast<uint8_t>(line[0] - '0');
    }
    readColour(in, out.tabTextColour);
    if (in.atEnd())
        return out;

    SkinFont font;
    font.face = std::string(in.line().substr(0, kMaxFaceLength));
    readDecimal(in, font.height);
    readDecimal(in, font.angle);
    readDecimal(in, font.weight);
    if (!in.atEnd()) {
        std::string_view line = in.line();
        const auto style = static_cast<unsigned char>(line.empty() ? 0 : line[0]);
        if (style < 128) {
            font.underline = style & 1;
            font.italic = style & 2;
            font.strikeOut = style & 4;
            out.font = std::move(font);
        }
    }

    if (!readColour(in, out.listTextColour)) {
        out.endedAtLine9 = true;
        return out;
    }
    for (std::optional<uint32_t> *field : {&out.listColour, &out.editTextColour, &out.editColour})
        if (!readColour(in, *field))
            break;
    return out;
}
