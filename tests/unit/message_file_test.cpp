#include "app/message_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MessageFile, SplitsLikeTheMessageListShowsThem) {
    using Lines = std::vector<std::string>;
    const std::string long254(254, 'x');
    struct Case {
        std::string data;
        Lines want;
    } cases[] = {
        {"one\ntwo\nthree\n", {"one", "two", "three", ""}}, // final line feed: a last empty item
        {"one\r\ntwo\r\nthree", {"one", "two", "three"}},
        {"", {}},
        {"\n", {"", ""}},
        {"a\r\rb\n", {"a\r\rb", ""}},        // a lone CR is text
        {long254 + "\nz", {long254, "z"}},   // exactly 254: one item
        {long254 + "\r\nz", {long254, "z"}},
        {long254 + "yy\nz", {long254, "yy", "z"}}, // longer: the rest is the next item
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitMessageLines(c.data), c.want) << c.data.size();
}
