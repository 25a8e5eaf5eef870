// libFuzzer harness: a conversation window's title carries the other party's
// chosen display name.
#include "robot/conversation.h"
#include "robot/quick_pm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto sender = parseConversationTitle(input);
    const std::string_view read = input.substr(0, TITLE_MAX);
    // The last "(id) - " holding a Yahoo ID names the sender, whatever precedes it.
    const size_t close = read.rfind(") - ");
    const size_t open = close == std::string_view::npos ? close : read.rfind('(', close);
    if (open != std::string_view::npos && isYahooId(read.substr(open + 1, close - open - 1)) &&
        (!sender || sender->id != read.substr(open + 1, close - open - 1)))
        std::abort();
    if (!sender)
        return 0;
    if (sender->id.empty() || sender->name.size() > SENDER_NAME_MAX || sender->id.size() > TITLE_MAX)
        std::abort();
    if (read.find(sender->id) == std::string_view::npos || read.find(sender->name) == std::string_view::npos)
        std::abort();

    CQuickPmList list;
    list.countConversation(sender->id);
    list.countConversation(sender->name);
    for (size_t i = 0; i < list.menuItemCount(); ++i)
        if (list.menuText(i).size() > QUICK_PM_MENU_TEXT_MAX)
            std::abort();
    return 0;
}
