#include "extras/emoticons.h"

#include "base/text.h"

#include <cstring>

namespace {

constexpr Emoticon kEmoticons[EMOTICON_COUNT] = {
    {":)", "Smile"},
    {":(", "Sad"},
    {";)", "Wink"},
    {":D", "Big Grin"},
    {";;)", "Batting Eyelashes"},
    {">:D<", "Hugs"},
    {":-/", "Confused"},
    {":x", "Love"},
    {":\">", "Blushing"},
    {":p", "Tongue"},
    {":-*", "Kiss"},
    {"=((", "Broken Heart"},
    {":-o", "Surprise"},
    {"x(", "Angry"},
    {":>", "Smug"},
    {"b-)", "Cool"},
    {":-s", "Worried"},
    {"#:-s", "Whew!"},
    {">:)", "Devil"},
    {":((", "Crying"},
    {":))", "Laughing"},
    {":|", "Straight Face"},
    {"/:)", "Raised Eyebrow"},
    {"=))", "Rolling on the Floor Laughing"},
    {"o:-)", "Angel"},
    {":-b", "Nerd"},
    {"=;", "Talk to the Hand"},
    {"i-)", "Sleepy"},
    {"8-|", "Rolling Eyes"},
    {"l-)", "Loser"},
    {":-&", "Sick"},
    {":-$", "Don't Tell"},
    {"[-(", "Hmmmph"},
    {":o)", "Clown"},
    {"8-}", "Silly"},
    {"<:-p", "Party"},
    {"(:|", "Yawn"},
    {"=P~", "Drooling"},
    {":-?", "Thinking"},
    {"#-o", "D'oh!"},
    {"=D>", "Applause"},
    {":-ss", "Nail Biting"},
    {"@-)", "Hypnotized"},
    {":^o", "Liar"},
    {":-w", "Waiting"},
    {":-<", "Sigh"},
    {">:p", "Phbbbt!"},
    {"<):)", "Cowboy"},
    {":@)", "Pig"},
    {"3:-O", "Cow"},
    {":(|)", "Monkey"},
    {"~:>", "Chicken"},
    {"@};-", "Rose"},
    {"%%-", "Good Luck"},
    {"**==", "Flag"},
    {"(~~)", "Pumpkin"},
    {"~o)", "Coffee"},
    {"*-:)", "Idea"},
    {"8-X", "Skull"},
    {"=:)", "Bug"},
    {">-)", "Alien"},
    {":-l", "Frustrated"},
    {"[-o<", "Praying"},
    {"$-)", "Money Eyes"},
    {":-\"", "Whistling"},
    {"b-(", "Beat Up"},
    {":)>-", "Peace"},
    {"[-x", "Shame on You"},
    {"\\:d/", "Dancing"},
    {">:/", "Bring It On"},
    {";))", "Hee Hee"},
    {"o->", "Hiro"},
    {"o=>", "Billy"},
    {"o-+", "April"},
    {"(%)", "Ying Yang"},
    {":-@", "Talking the Ear Off"},
    {"^:)^", "I'm Not Worthy"},
    {":-j", "Just Kidding"},
    {"(*)", "Star"},
    {":)]", "on the phone"},
    {":-c", "call me"},
    {"~X(", "at wits' end"},
    {":-h", "wave"},
    {":-t", "time out"},
    {"8->", "daydreaming"},
    {":-??", "I don't know"},
    {"%-(", "not listening"},
};

} // namespace

const Emoticon *emoticonRow(int row) {
    return row >= 0 && row < EMOTICON_COUNT ? &kEmoticons[row] : nullptr;
}

PictureSource emoticonPicture(int row) {
    if (row < 48)
        return {false, row + 1};
    if (row < 79)
        return {true, row + 53};
    return {false, row + 21};
}

std::string smileyFolderFrom(std::string_view mainDir) {
    if (mainDir.empty())
        return {};
    return std::string(mainDir) + "\\Messenger\\Media\\Smileys\\";
}

bool picturePath(char *out, size_t cap, std::string_view folder, int number) {
    char name[16];
    const size_t nameLength = formatCapped(name, sizeof name, "%d.bmp", number);
    if (cap == 0)
        return false;
    if (folder.size() + nameLength >= cap) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, folder.data(), folder.size());
    std::memcpy(out + folder.size(), name, nameLength + 1);
    return true;
}
