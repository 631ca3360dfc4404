#include "FinPIMeas.h"

#include <string>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIUniStringUtil.h"

FinPIMeas::FinPIMeas(twobyte meas) : m_measure(meas) {
    if (meas != kNoMeasure && !Load(meas)) {
        Raise(FinPILoadEDataFailed("FinPIMeas::FinPIMeas", kTag));
    }
}

tbool FinPIMeas::Load(twobyte meas) {
    m_measure = meas;
    EDataID id{};
    id.other.cmper1 = static_cast<CMPER>(meas);
    ufourbyte size = 0;
    m_loaded = meas > 0 && FXBinding::LoadEData(kTag, &id, nullptr, &size, kLayoutVersion) ? 1 : 0;
    return m_loaded;
}

tbool FinPIMeas::InitMeas(const eUniChar16* text, ufourbyte length) {
    twobyte meas = 0;
    if (!GetMeasFromDescription(meas, text, length)) {
        return 0;
    }
    m_measure = meas;
    m_loaded = 0;
    return 1;
}

eUniChar16* FinPIMeas::Description(eUniChar16* buffer, ufourbyte size) const {
    if (!m_loaded) {
        Raise(FinPIAppError("eUniChar16* FinPIMeas::Description(eUniChar16*, UniChar_len_t) const",
                            "Description called without loading."));
    }
    return FinPIUniStringUtil::UniChar_SafeStrcpy(buffer, std::to_string(m_measure).c_str(), size);
}

tbool FinPIMeas::GetMeasFromDescription(twobyte& meas, const eUniChar16* text, ufourbyte length) {
    long value = 0;
    bool digits = false;
    for (ufourbyte i = 0; text && i < length && text[i] != 0; ++i) {
        const eUniChar16 unit = text[i];
        if (unit == u' ') {
            continue;
        }
        if (unit < u'0' || unit > u'9' || value > 32767) {
            return 0;
        }
        value = value * 10 + (unit - u'0');
        digits = true;
    }
    if (!digits || value < 1 || value > 32767) {
        return 0;
    }
    meas = static_cast<twobyte>(value);
    return 1;
}
