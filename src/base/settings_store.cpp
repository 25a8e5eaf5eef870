#include "base/settings_store.h"

void CSettings::define(Setting s, SettingKind kind, uint32_t fallback) {
    Slot &v = slot(s);
    v.kind = kind;
    v.number = fallback;
}

void CSettings::load(Setting s, LoadState state, uint32_t number, std::string text) {
    Slot &v = slot(s);
    v.state = state;
    v.number = number;
    v.text = std::move(text);
    v.changed = false;
}

void CSettings::changedTo(Setting s) {
    slot(s).changed = true;
    if (listener_)
        listener_(s);
}

void CSettings::setNumber(Setting s, uint32_t value) {
    Slot &v = slot(s);
    if (v.number == value)
        return;
    v.number = value;
    changedTo(s);
}

void CSettings::setText(Setting s, const std::string &value) {
    Slot &v = slot(s);
    if (v.text == value)
        return;
    v.text = value;
    changedTo(s);
}

void CSettings::finishLoading() {
    for (size_t i = 0; i < slots_.size(); ++i)
        slots_[i].atLoad = rendered(static_cast<Setting>(i));
    loadingFinished_ = true;
}

bool CSettings::shouldSave(Setting s) const {
    const Slot &v = slot(s);
    switch (v.state) {
    case LoadState::NotRead:
        return v.changed;
    case LoadState::Unreadable:
        return v.changed && rendered(s) != v.atLoad;
    default:
        return true;
    }
}

std::string CSettings::rendered(Setting s) const {
    const Slot &v = slot(s);
    return isTextKind(v.kind) ? v.text : std::to_string(v.number);
}

uint32_t settingNumber(std::string_view text, bool *isNumber) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    uint64_t value = 0;
    const bool digits = i < text.size();
    for (; i < text.size() && digits; ++i) {
        if (text[i] < '0' || text[i] > '9' || (value = value * 10 + static_cast<unsigned>(text[i] - '0')) > 0xFFFFFFFFu) {
            value = 0;
            break;
        }
    }
    const bool ok = digits && i == text.size();
    if (isNumber)
        *isNumber = ok;
    return ok ? static_cast<uint32_t>(value) : 0;
}
