// An answer worked out from the current document's preferences alone, kept inside a step while the
// preference era stands (FinPIHostAnswers: no preference written, the context unmoved), so that a pass
// asking it for every note works it out once. Outside a step nothing is kept.
#pragma once

#include <cstdint>
#include <utility>

#include "FXTypes.h"
#include "FinPIHostAnswers.h"

template <typename T>
class FinPIPreferenceAnswer {
public:
    // The answer kept for document, or null when none holds.
    const T* Find(utwobyte document) const {
        const bool holds = m_kept && FinPIHostAnswers::InStep() &&
                           m_era == FinPIHostAnswers::PreferenceEra() && m_document == document;
        return holds ? &m_answer : nullptr;
    }
    void Keep(utwobyte document, T answer) {
        m_kept = FinPIHostAnswers::InStep();
        m_era = FinPIHostAnswers::PreferenceEra();
        m_document = document;
        m_answer = std::move(answer);
    }
    void Drop() {
        m_kept = false;
        m_answer = T{};
    }

private:
    bool m_kept = false;
    std::uint64_t m_era = 0;
    utwobyte m_document = 0;
    T m_answer{};
};
