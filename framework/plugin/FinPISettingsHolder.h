// A plug-in class that keeps a settings record of type Record: derive from
// FinPISettingsHolder<Record, FinPIModeless> (or <Record, FinPI>) and the record is stored and read back
// with the plug-in's settings. The plug-in's code reads and writes m_config; its dialogs reach the
// record through Config().
#pragma once

#include <type_traits>

#include "FXTypes.h"

template <class Record, class Base>
class FinPISettingsHolder : public Base {
public:
    static_assert(std::is_trivially_copyable_v<Record>, "the record is stored as raw bytes");
    static_assert(sizeof(Record) <= 0x7FFF, "the record's size is a twobyte");

    using Base::Base;

    twobyte ConfigDataSize() const final { return static_cast<twobyte>(sizeof(Record)); }
    // The framework reads stored settings into the record through this call, also where it holds the
    // plug-in as const: the record's writable address was taken when the record was made.
    void* ConfigData() const final { return m_bytes; }

    Record& Config() { return m_config; }
    const Record& Config() const { return m_config; }

protected:
    Record m_config{};

private:
    void* const m_bytes = &m_config;
};
