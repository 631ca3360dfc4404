// A settings category: the values of one notational topic, spread by the host over the shared preference
// records, gathered into one struct T so that the topic can be read from one document, serialized and
// written into another without touching the other values of those records. Each category gives the
// table of where T's values live.
#pragma once

#include "FinPICategoryTable.h"
#include "FinPIDocSwitch.h"
#include "FinPIPseudoPref.h"

template <class T>
class FinPISettingsCategory : public FinPIPseudoPref<T> {
public:
    // The record's default fields: field 1 T, field 2 the layout version.
    long GetFieldSize(short field, utwobyte version) const override {
        return FinPIViriziData::GetFieldSize(field, version);
    }
    tbool GetField(short field, utwobyte version, void* buf, long size) const override {
        return FinPIViriziData::GetField(field, version, buf, size);
    }
    tbool PutField(short field, utwobyte version, const void* data, long size) override {
        return FinPIViriziData::PutField(field, version, data, size);
    }
    tbool PutFieldToCache(short field, utwobyte version, const void* data, long size,
                          FinPIViriziCache& cache) override {
        return FinPIViriziData::PutFieldToCache(field, version, data, size, cache);
    }

    tbool Load() override {
        if (!Table().Load(static_cast<T*>(this), sizeof(T))) {
            return 0;
        }
        this->TakeCurrentDocument();
        return 1;
    }
    // Writes into the document the values were loaded from (the current one for values never loaded).
    tbool Commit() override {
        const FinPIDocSwitch here(this->DocumentID());
        return here.Reached() && Table().Commit(static_cast<const T*>(this), sizeof(T)) ? 1 : 0;
    }

protected:
    FinPISettingsCategory() = default;

    virtual const FinPICategoryTable& Table() const = 0;
};
