// The last answers of four slow host questions, each in a process-wide cache: the measure metrics of one
// staff and measure, the entry metrics of the entries read last (a few frames' worth, the oldest going
// first), whether a staff belongs to the document's special part extraction, and whether a staff is
// optimised out of a measure's staff system (the answers for a few systems, each serving all the system's
// measures). A lookup with another key recomputes and keeps the answer.
// The caches are emptied at the start of every run and document walk, at the start of a modeless apply,
// whenever a frame is laid out again and whenever a frame is saved; inside a step the answers about staves
// (the systems' and the special part extraction's) outlast that and go only when the staff era moves (a
// write of a record not attached to an entry, or the context).
#pragma once

#include "FXMetrics.h"
#include "FXTypes.h"

class FinPITGFPtr;
class FinPIEntryPtr;

class FinPIMetricsCache {
public:
    FinPIMetricsCache() = delete;

    // Puts every cache into its reset state.
    static void InitCache();

    static void PutMeasMetInCache(const FinPITGFPtr& frame, const EMeasureMetrics& mm);
    // Copies the cached metrics when the frame's document, staff and measure match.
    static tbool GetMeasMetFromCache(const FinPITGFPtr& frame, EMeasureMetrics& mm);
    static void PutEntryMetInCache(const FinPIEntryPtr& entry, const EEntryMetrics& em);
    // Copies the cached metrics when the entry's document, staff, measure, layer, slot and entry number
    // match.
    static tbool GetEntryMetFromCache(const FinPIEntryPtr& entry, EEntryMetrics& em);

    // The record number of the document's special part extraction; 0xFFFF (not cached as an answer)
    // when the document's preferences cannot be read.
    static CMPER SpecPartExtractionCmper(short doc);
    // Whether the staff has a slot in the special part extraction's instrument list.
    static tbool IsInstInSpecPartExtraction(short doc, utwobyte inst);
    // Whether the staff has no slot in the staff system of the measure. When that system cannot be
    // loaded, the previous answer stands.
    static tbool IsInstOptimizedOut(short doc, utwobyte inst, utwobyte meas);
    // Whether the staff is shown in page view at the measure: in the special part extraction and not
    // optimized out. A staff found shown is known shown through the measures of the same system.
    static tbool IsInstShownInPageView(short doc, utwobyte inst, utwobyte meas);
};
