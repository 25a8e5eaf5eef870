#pragma once
// The language table: 114 translatable strings read from "lang\<name>.lng".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CLanguage {
public:
    static constexpr int kMessages = 15, kLabels = 54, kTips = 41, kBalloons = 2;
    static constexpr int kStrings = kMessages + kLabels + kTips + 2 * kBalloons;

    CLanguage() = default;
    CLanguage(const CLanguage &) = delete;
    CLanguage &operator=(const CLanguage &) = delete;
    virtual ~CLanguage();

    // Loads "<langFolder>\<name>.lng" (langFolder ends without a backslash;
    // '/' joins them outside Windows). On failure the table is left as it was.
    bool loadLanguage(const std::string &langFolder, const std::string &name);
    // Replaces the table from the raw bytes of a language file (CR LF is read as LF).
    bool loadLanguageText(std::string_view file);

    // Never null: a slot that is empty, released or out of range reads as "".
    const char *message(uint8_t n) const;
    const char *label(uint8_t n) const;
    const char *tip(uint8_t n) const;
    const char *balloonTitle(uint8_t n) const;
    const char *balloonText(uint8_t n) const;

    // Frees labels 0 and 5..53; labels 1..4 stay, the tab strip points at them.
    // Also frees the tab captions of earlier loads, which the tab strip no longer shows.
    void releaseLabels();

private:
    using Text = std::unique_ptr<char[]>;
    struct Table {
        Text messages[kMessages];
        Text labels[kLabels];
        Text tips[kTips];
        Text balloonTitles[kBalloons];
        Text balloonTexts[kBalloons];
    };

    static bool parse(std::string_view file, Table &out);

    Table table_;
    // Labels 1..4 of replaced languages: the tabs keep pointing at them until
    // the relabelling has handed them the new ones.
    std::vector<Text> oldTabCaptions_;
};
