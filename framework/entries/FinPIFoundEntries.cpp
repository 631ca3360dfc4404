/*
 * Keeps the entries that one pass over a staff took in each measure, as index ranges into one
 * shared vector, so that Find can hand a later pass a span of them. Calls go Start, then for each
 * measure BeginMeasure, Add for each entry and EndMeasure. Nothing is kept unless Start ran inside
 * a step.
 */
#include "FinPIFoundEntries.h"

#include <algorithm>

#include "FinPIHostAnswers.h"

void FinPIFoundEntries::Start(utwobyte document, twobyte staff) {
    Clear();
    m_document = document;
    m_staff = staff;
    m_started = FinPIHostAnswers::InStep();
}

void FinPIFoundEntries::Clear() {
    m_measures.clear();
    m_found.clear();
    m_started = false;
}

void FinPIFoundEntries::BeginMeasure(twobyte measure) {
    if (!m_started) {
        return;
    }
    // A measure at or before one begun already: the pass went back, and the finds no longer follow it.
    if (!m_measures.empty() && measure <= m_measures.back().measure) {
        Clear();
        return;
    }
    // The range starts empty at the current end of m_found, and each Add then widens its end.
    m_measures.push_back({measure, FinPIHostAnswers::EntryEra(), m_found.size(), m_found.size(), false});
}

void FinPIFoundEntries::Add(twobyte layer, short slot) {
    if (!m_started || m_measures.empty() || m_measures.back().ended) {
        return;
    }
    m_found.push_back({layer, slot});
    m_measures.back().end = m_found.size();
}

void FinPIFoundEntries::EndMeasure() {
    if (m_started && !m_measures.empty()) {
        m_measures.back().ended = true;
    }
}

bool FinPIFoundEntries::Find(utwobyte document, twobyte staff, twobyte measure,
                             std::span<const Found>& found) const {
    if (!m_started || document != m_document || staff != m_staff || !FinPIHostAnswers::InStep()) {
        return false;
    }
    // A binary search, which works because BeginMeasure clears everything whenever measures stop
    // rising.
    const auto kept = std::ranges::lower_bound(m_measures, measure, {}, &Measure::measure);
    if (kept == m_measures.end() || kept->measure != measure || !kept->ended ||
        !FinPIHostAnswers::EntryAnswersStand(kept->era, document, staff, measure)) {
        return false;
    }
    // For example, first 5 and end 8 give the three finds at 5, 6 and 7.
    found = std::span<const Found>(m_found).subspan(kept->first, kept->end - kept->first);
    return true;
}
