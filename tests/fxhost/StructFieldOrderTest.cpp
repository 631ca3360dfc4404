#include "StructFieldOrder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A layout of fields laid end to end, each of the given size, named so that their order by name is the
// reverse of their order in the struct.
struct MadeLayout {
    explicit MadeLayout(const std::vector<std::size_t>& sizes) {
        std::size_t offset = 0;
        for (std::size_t at = 0; at < sizes.size(); ++at) {
            names.push_back("f" + std::to_string(900 - at));
            fields.push_back({.name = nullptr,
                              .offset = offset,
                              .count = 1,
                              .isArray = 0,
                              .elementSize = sizes[at],
                              .isSigned = 0,
                              .nested = nullptr,
                              .bitName = nullptr});
            offset += sizes[at];
        }
        for (std::size_t at = 0; at < fields.size(); ++at) {
            fields[at].name = names[at].c_str();
        }
        layout = {.name = "Made", .size = offset, .fieldCount = fields.size(), .fields = fields.data()};
    }

    std::vector<std::string> names;
    std::vector<FXSimField> fields;
    FXSimStructLayout layout{};
};

// The fields visited for the marked places, as their indices in the layout.
std::vector<std::size_t> Visited(const StructFieldOrder& order, std::uint64_t marked) {
    std::vector<std::size_t> visited;
    order.ForEach(marked, [&visited](std::size_t index, std::size_t) { visited.push_back(index); });
    return visited;
}

// The fields in the order of their names with a byte that differs between a and b (or, without b, that
// is not zero), field by field; every field after the marked places is visited whatever its bytes.
std::vector<std::size_t> Expected(const MadeLayout& made, const StructFieldOrder& order,
                                  const std::vector<unsigned char>& a, const std::vector<unsigned char>* b) {
    std::vector<std::size_t> expected;
    for (std::size_t place = 0; place < order.Fields().size(); ++place) {
        const FXSimField& field = made.fields[order.Fields()[place]];
        bool found = place >= StructFieldOrder::kMarked;
        for (std::size_t at = field.offset; at < field.offset + field.elementSize; ++at) {
            found = found || (b ? a[at] != (*b)[at] : a[at] != 0);
        }
        if (found) {
            expected.push_back(order.Fields()[place]);
        }
    }
    return expected;
}

// The fields found from the bytes are those whose own bytes differ or are not zero, for structs shorter
// than a word, with a tail after their whole words, of whole words only, and with more fields than are
// marked.
TEST(StructFieldOrderTest, FindsTheFieldsWhoseBytesDifferOrAreNotZero) {
    const std::vector<std::vector<std::size_t>> shapes = {
        {1, 2},                       // 3 bytes
        {2, 2, 4},                    // one whole word
        {4, 4, 2},                    // 10 bytes: a tail
        {1, 1, 1, 4, 2, 4, 4, 8, 3},  // 28 bytes, fields across words
        std::vector<std::size_t>(70, 2),
    };
    std::mt19937 random(11);
    for (const auto& sizes : shapes) {
        const MadeLayout made(sizes);
        const StructFieldOrder order(made.layout);
        for (int trial = 0; trial < 200; ++trial) {
            std::vector<unsigned char> a(made.layout.size);
            std::vector<unsigned char> b(made.layout.size);
            for (std::size_t at = 0; at < a.size(); ++at) {
                // Mostly zero and alike, as structs are.
                a[at] = random() % 3 == 0 ? static_cast<unsigned char>(random()) : 0;
                b[at] = random() % 4 == 0 ? static_cast<unsigned char>(random()) : a[at];
            }
            EXPECT_EQ(Visited(order, order.NotZero(a.data())), Expected(made, order, a, nullptr))
                << made.layout.size << " bytes, trial " << trial;
            EXPECT_EQ(Visited(order, order.Differing(a.data(), b.data())), Expected(made, order, a, &b))
                << made.layout.size << " bytes, trial " << trial;
        }
    }
}

}  // namespace
