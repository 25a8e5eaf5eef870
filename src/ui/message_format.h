#pragma once
// Fills the %s and %d of a language message. The pattern comes from a file the
// user may edit, so it is never handed to printf: only "%s", "%d" and "%%" are
// understood, each conversion takes the next argument, and anything else
// (flags, widths, %n, a conversion with no argument left) stays as written.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

class MessageArg {
public:
    MessageArg(std::string_view text) : text_(text) {}
    MessageArg(const char *text) : text_(text ? text : "") {}
    MessageArg(const std::string &text) : text_(text) {}
    MessageArg(int number) : number_(number), isNumber_(true) {}

    bool isNumber() const { return isNumber_; }
    std::string_view text() const { return text_; }
    int number() const { return number_; }

private:
    std::string_view text_;
    int number_ = 0;
    bool isNumber_ = false;
};

// An argument is shown in its own form whatever the conversion asks for
// (a number given to %s prints in decimal, a text given to %d as text).
// The result is cut at maxLen characters.
std::string formatMessage(std::string_view pattern, std::initializer_list<MessageArg> args,
                          size_t maxLen = 1023);
