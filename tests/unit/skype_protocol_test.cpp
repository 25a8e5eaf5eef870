#include "messengers/skype_protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(SkypeProtocol, MoodCommandFitsTheCommandBuffer) {
    const std::string head = "set profile mood_text ";
    struct Case {
        std::u16string text;
        std::string want;
    } cases[] = {
        {u"ninechars", head + "ninechars"}, // with its NUL, 32 bytes
        {u"", head},
        {u"Beyonc\u00E9 \u2013 D\u00E9j\u00E0 Vu", head + "Beyonc\xC3\xA9 \xE2\x80\x93 D\xC3\xA9j\xC3\xA0 Vu"},
        {std::u16string(477, u'a'), head + std::string(477, 'a')}, // exact fit: 499 bytes and the NUL
        {std::u16string(478, u'a'), head + std::string(477, 'a')},
        {std::u16string(476, u'a') + u"\u00E9", head + std::string(476, 'a')}, // two bytes, one too many
        {std::u16string(475, u'a') + u"\u00E9", head + std::string(475, 'a') + "\xC3\xA9"},
        {std::u16string(474, u'a') + u"\U0001F3B5", head + std::string(474, 'a')},
    };
    for (const auto &c : cases) {
        const std::string command = buildMoodCommand(c.text);
        EXPECT_EQ(command, c.want) << c.text.size();
        EXPECT_LT(command.size(), skype::kCommandBufferSize);
    }
    EXPECT_EQ(buildMoodCommand(u"ninechars").size() + 1, 32u);
}

TEST(SkypeProtocol, AttachCodes) {
    struct Case {
        std::intptr_t code;
        SkypeAttach state;
        const char *line;
    } cases[] = {
        {0, SkypeAttach::Attached, "Connected to Skype..."},
        {1, SkypeAttach::Pending, "Waiting Skype authorization"},
        {2, SkypeAttach::Refused, "Skype connection refused!"},
        {3, SkypeAttach::NotAvailable, "Skype API not available"},
        {0x8001, SkypeAttach::Available, "Skype reports API available. Reconnecting to Skype."},
        {4, SkypeAttach::Unknown, nullptr},
        {0x8000, SkypeAttach::Unknown, nullptr},
        {-1, SkypeAttach::Unknown, nullptr},
        {0x18001, SkypeAttach::Unknown, nullptr},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(skypeAttachState(c.code), c.state) << c.code;
        const char *line = skypeAttachLogLine(skypeAttachState(c.code));
        if (c.line)
            EXPECT_STREQ(line, c.line) << c.code;
        else
            EXPECT_EQ(line, nullptr) << c.code;
    }
}
