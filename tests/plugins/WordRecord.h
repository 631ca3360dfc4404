// A plug-in's settings record of so many bytes, read as words: Word(offset) is the word at that byte
// offset.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <utility>
#include <vector>

#include "FXTypes.h"

// Word offsets and the values they hold, as a test lists them.
using Words = std::vector<std::pair<std::size_t, twobyte>>;

template <std::size_t Bytes>
struct WordRecord {
    std::array<twobyte, Bytes / 2> words{};

    twobyte& Word(std::size_t offset) { return words.at(offset / 2); }
    twobyte Word(std::size_t offset) const { return words.at(offset / 2); }
    bool operator==(const WordRecord&) const = default;

    // A copy with these words changed.
    WordRecord With(const Words& changed) const {
        WordRecord record = *this;
        for (const auto& [offset, value] : changed) {
            record.Word(offset) = value;
        }
        return record;
    }

    friend void PrintTo(const WordRecord& record, std::ostream* os) {
        for (std::size_t offset = 0; offset < Bytes; offset += 2) {
            *os << (offset ? " " : "") << offset << ":" << record.Word(offset);
        }
    }
};
