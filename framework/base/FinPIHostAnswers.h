// Host answers that hold until something changes them. While a step is open (one call of the host into
// the plug-in, from its entry to its return) the current document and the layer count are asked once,
// and preference records once per document; outside a step every question goes to the host.
// Two counts tell when a kept answer may have gone stale. The context moves when another document or part
// becomes current, an edit is opened, ended or cancelled (an undo), a menu command runs, the layout is
// redone, a mass edit ends, or a step begins or ends; every kept answer is then dropped. The era moves with
// the context and with every record or frame the plug-in writes; a cache of other answers keeps the era it
// was filled in and serves only while the era stands. A write of a preference drops the kept preferences
// (views of one datum share it under several tags, so all of them go); other writes keep them.
#pragma once

#include <cstdint>
#include <vector>

#include "FXTypes.h"

class FinPIHostAnswers {
public:
    FinPIHostAnswers() = delete;

    // One step: the context moves when it begins and when it ends. Steps nest.
    class Step {
    public:
        Step();
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
    };

    static bool InStep();
    static std::uint64_t Era();
    static void ContextChanged();
    // A record the plug-in saved, created or deleted.
    static void RecordWritten(EXTAG tag);
    static void FrameWritten();

    // Answers that hold for the context: false when none is kept (or no step is open).
    static bool KnownDocument(utwobyte& document);
    static void KeepDocument(utwobyte document);
    static bool KnownLayers(twobyte& layers);
    static void KeepLayers(twobyte layers);

    // A preference record: a 'pf..' or 'gb..' record, or an 'ot..' record under record number 0xFFFE.
    static bool IsPreference(EXTAG tag, const EDataID& id);
    // How a preference was read: one record, or a run of 12-byte records from the id on.
    enum class Read : unsigned char { kRecord, kRun };
    struct PreferenceKey {
        utwobyte document;
        EXTAG tag;
        EDataID id;
        fourbyte layoutVersion;
        ufourbyte capacity;  // the bytes the reader asked for
        Read read;
    };
    struct PreferenceAnswer {
        ufourbyte reported;                // the size the host reported, or the bytes a run gave
        std::vector<unsigned char> bytes;  // what the host wrote into the reader's buffer
    };
    // The kept answer, or null (always outside a step).
    static const PreferenceAnswer* FindPreference(const PreferenceKey& key);
    // Keeps a successful read, inside a step only.
    static void KeepPreference(const PreferenceKey& key, PreferenceAnswer answer);
};
