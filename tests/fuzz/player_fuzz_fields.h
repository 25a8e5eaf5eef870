#pragma once
// Field buffers for the player harnesses: each its own exactly sized block, so
// the sanitizer sees a write past one, and a check that every field is still
// terminated inside its buffer and that fields a handler says it left alone
// really kept their text.
#include "players/fields.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

class FuzzFields {
public:
    explicit FuzzFields(size_t versionSize) {
        for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k) {
            const size_t size = k == FIELD_DURATION ? FIELD_DURATION_SIZE : k == FIELD_VERSION ? versionSize : FIELD_SIZE;
            buffers_[k] = std::make_unique<char[]>(size);
            std::memcpy(buffers_[k].get(), "old", 4);
            view_.text[k] = buffers_[k].get();
            view_.size[k] = size;
        }
    }

    const PlayerFieldBuffers &view() const { return view_; }

    void snapshot() {
        for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k)
            before_[k].assign(view_.text[k]);
    }
    // written: bit k set for each field the handler reports it wrote.
    void check(unsigned written) const {
        for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k) {
            if (!std::memchr(view_.text[k], '\0', view_.size[k]))
                std::abort();
            if (!(written & 1u << k) && before_[k] != view_.text[k])
                std::abort();
        }
    }

private:
    std::unique_ptr<char[]> buffers_[PLAYER_FIELD_COUNT];
    PlayerFieldBuffers view_{};
    std::string before_[PLAYER_FIELD_COUNT];
};
