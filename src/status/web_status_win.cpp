#include "status/web_status_win.h"

#include <memory>

CWebStatus::CWebStatus() : entry_(library_.entry<UpdateStatusFn>("updateStatus")) {}

void CWebStatus::update(const std::string &text, int type) {
    if (!entry_)
        return;
    const UpdateStatusFn entry = entry_;
    auto owned = std::make_shared<const std::string>(text);
    library_.run([entry, owned, type] { entry(owned->c_str(), type); }, web_status::kCallMs);
}
