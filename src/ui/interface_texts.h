#pragma once
// Where the interface takes a text from: nowhere, a fixed English literal,
// or a label or tip of the current language.
#include "ui/language.h"

#include <cstdint>

// The language texts the interface is labelled with. The tab items keep the
// pointers to labels 1..4, so those must outlive the tab strip.
struct InterfaceTexts {
    const char *labels[CLanguage::kLabels];
    const char *tips[CLanguage::kTips];
};

struct TextSource {
    enum Kind : uint8_t { kNone, kFixed, kLabel, kTip } kind;
    const char *fixedText;
    uint8_t index;

    const char *resolve(const InterfaceTexts &texts) const {
        switch (kind) {
        case kFixed: return fixedText;
        case kLabel: return texts.labels[index];
        case kTip: return texts.tips[index];
        default: return nullptr;
        }
    }
};

constexpr TextSource kNoText{TextSource::kNone, nullptr, 0};
constexpr TextSource fixedText(const char *text) { return {TextSource::kFixed, text, 0}; }
constexpr TextSource label(uint8_t n) { return {TextSource::kLabel, nullptr, n}; }
constexpr TextSource tip(uint8_t n) { return {TextSource::kTip, nullptr, n}; }
