#include "FinPIHostAnswers.h"

#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace {

constexpr CMPER kPreferenceRecordNumber = 0xFFFE;

using KeyTuple = std::tuple<utwobyte, EXTAG, utwobyte, utwobyte, utwobyte, utwobyte, fourbyte, ufourbyte,
                            FinPIHostAnswers::Read>;

KeyTuple Ordered(const FinPIHostAnswers::PreferenceKey& key) {
    const utwobyte* w = key.id.words;
    return {key.document, key.tag, w[0], w[1], w[2], w[3], key.layoutVersion, key.capacity, key.read};
}

int gStepDepth = 0;
std::uint64_t gEra = 0;
std::optional<utwobyte> gDocument;
std::optional<twobyte> gLayers;
std::map<KeyTuple, FinPIHostAnswers::PreferenceAnswer> gPreferences;

EXTAG Prefix(EXTAG tag) {
    return tag >> 16;
}

}  // namespace

FinPIHostAnswers::Step::Step() {
    ++gStepDepth;
    ContextChanged();
}

FinPIHostAnswers::Step::~Step() {
    --gStepDepth;
    ContextChanged();
}

bool FinPIHostAnswers::InStep() {
    return gStepDepth > 0;
}

std::uint64_t FinPIHostAnswers::Era() {
    return gEra;
}

void FinPIHostAnswers::ContextChanged() {
    ++gEra;
    gDocument.reset();
    gLayers.reset();
    gPreferences.clear();
}

void FinPIHostAnswers::RecordWritten(EXTAG tag) {
    ++gEra;
    const EXTAG prefix = Prefix(tag);
    if (prefix == 'pf' || prefix == 'gb' || prefix == 'ot') {
        gPreferences.clear();
    }
}

void FinPIHostAnswers::FrameWritten() {
    ++gEra;
}

bool FinPIHostAnswers::KnownDocument(utwobyte& document) {
    if (!InStep() || !gDocument) {
        return false;
    }
    document = *gDocument;
    return true;
}

void FinPIHostAnswers::KeepDocument(utwobyte document) {
    if (InStep()) {
        gDocument = document;
    }
}

bool FinPIHostAnswers::KnownLayers(twobyte& layers) {
    if (!InStep() || !gLayers) {
        return false;
    }
    layers = *gLayers;
    return true;
}

void FinPIHostAnswers::KeepLayers(twobyte layers) {
    if (InStep()) {
        gLayers = layers;
    }
}

bool FinPIHostAnswers::IsPreference(EXTAG tag, const EDataID& id) {
    const EXTAG prefix = Prefix(tag);
    return prefix == 'pf' || prefix == 'gb' || (prefix == 'ot' && id.other.cmper1 == kPreferenceRecordNumber);
}

const FinPIHostAnswers::PreferenceAnswer* FinPIHostAnswers::FindPreference(const PreferenceKey& key) {
    if (!InStep()) {
        return nullptr;
    }
    const auto found = gPreferences.find(Ordered(key));
    return found == gPreferences.end() ? nullptr : &found->second;
}

void FinPIHostAnswers::KeepPreference(const PreferenceKey& key, PreferenceAnswer answer) {
    if (InStep()) {
        gPreferences.insert_or_assign(Ordered(key), std::move(answer));
    }
}
