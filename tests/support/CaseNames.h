// Names the cases of parameterised tests after their labels, so that test names stay the same from run
// to run and can be picked out with ctest -R, and prints a case in GoogleTest's messages as its label.
//
// A case is named by its label written as one word: the words of the label each start with a capital
// and everything that is not an ASCII letter or digit is dropped, so "lead byte F5" becomes "LeadByteF5"
// and "row's first pixel" becomes "RowsFirstPixel".
// Each kind of parameter is labelled thus:
//   - a struct by its member label, or else by its member name;
//   - a text by itself;
//   - a whole number in digits, a negative one led by "Minus": -1 is "Minus1";
//   - a bool as True or False;
//   - an enumerator as its PrintTo writes it;
//   - a tuple from ::testing::Combine as the labels of its parts joined by underscores.
// It is the name generator of INSTANTIATE_TEST_SUITE_P: (Cases, SomeTest, Values(...), CaseLabel).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace case_names {

inline bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The label as one word. An apostrophe belongs to its word; anything else that is not a letter or a
// digit ends the word.
inline std::string OneWord(std::string_view label) {
    std::string word;
    bool wordStart = true;
    for (const char c : label) {
        if (c == '\'') {
            continue;
        }
        if (!IsAsciiLetterOrDigit(c)) {
            wordStart = true;
            continue;
        }
        word += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return word;
}

template <class T>
concept Labelled = requires(const T& c) {
    std::string_view(c.label);
};

template <class T>
concept Named = requires(const T& c) {
    std::string_view(c.name);
};

template <class T>
concept Text = std::is_convertible_v<const T&, std::string_view>;

// Enumerators are labelled by their PrintTo, found next to the enumeration.
template <class T>
concept PrintableEnum = std::is_enum_v<T> && requires(const T& value, std::ostream* os) {
    PrintTo(value, os);
};

// A case with a label (or else a name) prints as it. GoogleTest looks for PrintTo beside the printed type,
// so a namespace of labelled cases brings this one in with `using case_names::PrintTo;`.
template <class T>
concept LabelledOrNamed = Labelled<T> || Named<T>;

template <LabelledOrNamed T>
void PrintTo(const T& c, std::ostream* os) {
    if constexpr (Labelled<T>) {
        *os << c.label;
    } else {
        *os << c.name;
    }
}

template <class T>
std::string LabelOf(const T& value) {
    if constexpr (Labelled<T>) {
        return OneWord(value.label);
    } else if constexpr (Named<T>) {
        return OneWord(value.name);
    } else if constexpr (Text<T>) {
        return OneWord(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
        const std::string digits = std::to_string(value);
        return digits.front() == '-' ? "Minus" + digits.substr(1) : digits;
    } else if constexpr (PrintableEnum<T>) {
        return OneWord(::testing::PrintToString(value));
    } else {
        static_assert(!sizeof(T), "give the case a label member, or its enumeration a PrintTo");
    }
}

// Appended part by part: GCC's -O3 takes "_" + label for a copy of unbounded size and warns.
template <class... Parts>
std::string LabelOf(const std::tuple<Parts...>& parts) {
    std::string label;
    std::apply(
        [&label](const auto& first, const auto&... rest) {
            label = LabelOf(first);
            ((label += '_', label += LabelOf(rest)), ...);
        },
        parts);
    return label;
}

}  // namespace case_names

// The name generator of INSTANTIATE_TEST_SUITE_P.
struct CaseLabelGenerator {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return case_names::LabelOf(info.param);
    }
};
inline constexpr CaseLabelGenerator CaseLabel{};
