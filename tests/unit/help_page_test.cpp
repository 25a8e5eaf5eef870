// The help page beside the program: it names everything the program knows
// by name, and it is plain, self-contained HTML.
#include "app/settings.h"
#include "extras/emoticons.h"
#include "messengers/messenger_names.h"
#include "players/player_names.h"
#include "status/macros.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readPage() {
    std::ifstream in(QUORVEL_SOURCE_DIR "/dist/hlp/index.html", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string lower(std::string text) {
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct Tag {
    std::string name; // lower case, without the '/'
    bool closing = false;
    std::string attributes; // as written
};

// The page split into tags and the text between them; comments and the
// document type are dropped. False when a tag or comment never ends.
bool splitPage(const std::string &page, std::vector<Tag> &tags, std::string &text) {
    size_t at = 0;
    while (at < page.size()) {
        const size_t open = page.find('<', at);
        text += page.substr(at, open == std::string::npos ? std::string::npos : open - at);
        if (open == std::string::npos)
            break;
        if (page.compare(open, 4, "<!--") == 0) {
            const size_t end = page.find("-->", open + 4);
            if (end == std::string::npos)
                return false;
            at = end + 3;
            continue;
        }
        size_t end = open + 1;
        char quote = 0;
        while (end < page.size() && (quote || page[end] != '>')) {
            if (quote && page[end] == quote)
                quote = 0;
            else if (!quote && (page[end] == '"' || page[end] == '\''))
                quote = page[end];
            ++end;
        }
        if (end >= page.size())
            return false;
        const std::string inside = page.substr(open + 1, end - open - 1);
        at = end + 1;
        if (!inside.empty() && inside[0] == '!')
            continue;
        Tag tag;
        size_t p = 0;
        if (!inside.empty() && inside[0] == '/') {
            tag.closing = true;
            p = 1;
        }
        const size_t nameEnd = inside.find_first_of(" \t\r\n", p);
        tag.name = lower(inside.substr(p, nameEnd == std::string::npos ? std::string::npos : nameEnd - p));
        if (nameEnd != std::string::npos)
            tag.attributes = inside.substr(nameEnd);
        tags.push_back(tag);
        text += ' ';
    }
    return true;
}

// The visible text: entities decoded, runs of white space made one blank.
std::string visibleText(const std::string &raw) {
    static const std::pair<const char *, const char *> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&amp;", "&"}};
    std::string out;
    for (size_t i = 0; i < raw.size();) {
        bool decoded = false;
        if (raw[i] == '&') {
            for (const auto &[entity, character] : kEntities) {
                if (raw.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                    out += character;
                    i += std::char_traits<char>::length(entity);
                    decoded = true;
                    break;
                }
            }
        }
        if (decoded)
            continue;
        const bool space = std::isspace(static_cast<unsigned char>(raw[i])) != 0;
        if (!space || out.empty() || out.back() != ' ')
            out += space ? ' ' : raw[i];
        ++i;
    }
    return out;
}

// The value of attribute name in a tag's attributes, or "" when it has none.
std::string attribute(const std::string &attributes, const std::string &name) {
    const std::string all = lower(attributes);
    for (size_t at = all.find(name + "="); at != std::string::npos; at = all.find(name + "=", at + 1)) {
        if (at > 0 && !std::isspace(static_cast<unsigned char>(all[at - 1])))
            continue;
        size_t start = at + name.size() + 1;
        const char quote = attributes[start];
        if (quote == '"' || quote == '\'')
            ++start;
        const size_t end = attributes.find_first_of(quote == '"' || quote == '\'' ? std::string(1, quote) : " \t\r\n",
                                                    start);
        return attributes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return "";
}

class HelpPage : public ::testing::Test {
protected:
    void SetUp() override {
        page = readPage();
        ASSERT_FALSE(page.empty()) << "dist/hlp/index.html is missing";
        ASSERT_TRUE(splitPage(page, tags, raw)) << "a tag or comment never ends";
        text = visibleText(raw);
    }
    bool mentions(const std::string &what) const { return text.find(what) != std::string::npos; }

    std::string page, raw, text;
    std::vector<Tag> tags;
};

} // namespace

TEST_F(HelpPage, NamesEveryMacroAndPreset) {
    for (const char *name : macroNames())
        EXPECT_TRUE(mentions(name)) << name;
    for (const MacroPreset &preset : macroPresets()) {
        EXPECT_TRUE(mentions(preset.caption)) << preset.caption;
        EXPECT_TRUE(mentions(preset.text)) << preset.text;
    }
    EXPECT_TRUE(mentions("%buzzOff%"));
}

TEST_F(HelpPage, NamesEveryPlayerAndMessengerAsTheProgramListsThem) {
    for (size_t id = 1; id < std::size(kPlayerNames); ++id) // 0 is "<none>"
        EXPECT_TRUE(mentions(kPlayerNames[id])) << kPlayerNames[id];
    for (const char *name : kMessengerNames)
        EXPECT_TRUE(mentions(name)) << name;
}

TEST_F(HelpPage, ListsEveryEmoticonAndSetting) {
    for (int row = 0; row < EMOTICON_COUNT; ++row) {
        const Emoticon *emoticon = emoticonRow(row);
        EXPECT_TRUE(mentions(emoticon->code)) << "row " << row << ": " << emoticon->code;
        EXPECT_TRUE(mentions(emoticon->caption)) << "row " << row << ": " << emoticon->caption;
    }
    for (const SettingRow &row : kSettings) {
        if (row.name) {
            EXPECT_TRUE(mentions(row.name)) << row.name;
        }
    }
    EXPECT_TRUE(mentions("Software\\Quorvel\\Settings"));
    EXPECT_TRUE(mentions("Ctrl+Alt+H"));
}

TEST_F(HelpPage, TagsAreBalancedAndInternalLinksLand) {
    static const std::set<std::string> kEmpty = {"meta", "br", "hr"};
    std::vector<std::string> open;
    std::set<std::string> ids, targets;
    for (const Tag &tag : tags) {
        ASSERT_FALSE(tag.name.empty());
        for (char c : tag.name)
            ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << "<" << tag.name;
        if (tag.closing) {
            ASSERT_FALSE(open.empty()) << "</" << tag.name << "> closes nothing";
            ASSERT_EQ(open.back(), tag.name) << "</" << tag.name << "> closes <" << open.back() << ">";
            open.pop_back();
            continue;
        }
        if (!attribute(tag.attributes, "id").empty()) {
            EXPECT_TRUE(ids.insert(attribute(tag.attributes, "id")).second) << "id twice: " << tag.attributes;
        }
        const std::string href = attribute(tag.attributes, "href");
        if (!href.empty() && href[0] == '#')
            targets.insert(href.substr(1));
        if (!kEmpty.count(tag.name))
            open.push_back(tag.name);
    }
    EXPECT_TRUE(open.empty()) << "<" << (open.empty() ? "" : open.back()) << "> is never closed";
    for (const std::string &target : targets)
        EXPECT_TRUE(ids.count(target)) << "#" << target << " leads nowhere";
    ASSERT_GE(tags.size(), 2u);
    EXPECT_EQ(tags.front().name, "html");
}

TEST_F(HelpPage, NeedsNothingFromOutside) {
    for (const Tag &tag : tags) {
        EXPECT_NE(tag.name, "script");
        EXPECT_NE(tag.name, "link") << "a style sheet or icon from elsewhere";
        EXPECT_TRUE(attribute(tag.attributes, "src").empty()) << "<" << tag.name << tag.attributes << ">";
        if (tag.name != "a") {
            EXPECT_TRUE(attribute(tag.attributes, "href").empty()) << "<" << tag.name << tag.attributes << ">";
        }
    }
    const std::string all = lower(page);
    EXPECT_EQ(all.find("url("), std::string::npos);
    EXPECT_EQ(all.find("@import"), std::string::npos);
    for (unsigned char c : page)
        ASSERT_LT(c, 0x80) << "bytes beyond ASCII depend on the reader's code page";
}
