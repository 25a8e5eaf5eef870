#pragma once
// The language table: 114 translatable strings read from "lang\<name>.lng".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CLanguage {
public:
    static constexpr int kMessages = 15, kLabels = 54, kTips = 41, kBalloons = 2;

    CLanguage() = default;
    CLanguage(const CLanguage &) = delete;
    CLanguage &operator=(const CLanguage &) = delete;
    virtual ~CLanguage();

    // Loads "<langFolder>\<name>.lng" (langFolder ends without a backslash).
    // On failure the table is left as it was.
    bool loadLanguage(const std::string &langFolder, const std::string &name);
    // Replaces the table from the bytes of a language file.
    bool loadLanguageText(std::string_view file);

    const char *message(uint8_t n) const;
    const char *label(uint8_t n) const;
    const char *tip(uint8_t n) const;
    const char *balloonTitle(uint8_t n) const;
    const char *balloonText(uint8_t n) const;

    // Frees labels 0 and 5..53; labels 1..4 stay, the tab strip points at them.
    void releaseLabels();
};
