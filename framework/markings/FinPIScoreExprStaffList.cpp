/*
 * Presents a staff list as one record made of up to four staff arrays and a name record that share
 * the list number. Load, Commit, Delete, CacheThis and the comparisons each run over the arrays
 * ForEachArray admits and then over the name. SetStaffListCmper renumbers these members together.
 * A new list starts at kNewCmper and adopts the first number the host gives a member on commit.
 */
#include "FinPIScoreExprStaffList.h"

#include <string>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIViriziCache.h"

namespace {

// From this host word on, only arrays of types 1 and 2 take part.
constexpr utwobyte kListHostWord = 0x0E00;
// Lists numbered up to this are the host's own and match lists of the same number.
constexpr CMPER kLastFixedList = 4;
// This is a sentinel above any list number; LoadNext keeps the smallest next number found below
// it.
constexpr CMPER kNoNextList = 32767;

std::string TagName(EXTAG tag) {
    std::string name;
    // Bytes are taken high to low. Printable ones stay as characters, and others become "\x"
    // followed by their decimal value.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((tag >> shift) & 0xFF);
        name += c >= 0x20 && c < 0x7F ? std::string(1, c) : "\\x" + std::to_string(static_cast<int>(c));
    }
    return name;
}

// Parks the error of a member that failed an operation of the list.
tbool MemberFailed(const char* function, EXTAG tag, CMPER number, const char* what) {
    const std::string text =
        "The staff list's " + TagName(tag) + " " + std::to_string(number) + " could not be " + what + ".";
    return Raise(FinPIAppError(function, text.c_str()));
}

tbool MemberFailed(const char* function, const FinPIViriziData& member, const char* what) {
    return MemberFailed(function, member.Tag(), member.Cmper1(), what);
}

// Whether the host holds the record of the tag at id.
bool Exists(EXTAG tag, EDataID id, ufourbyte version) {
    ufourbyte size = 0;
    // No buffer is passed, so this only asks the host; any nonzero answer counts as present.
    return FXBinding::LoadEData(tag, &id, nullptr, &size, static_cast<fourbyte>(version)) != 0;
}

// Whether the host holds the member's record.
bool Exists(const FinPIViriziData& member) {
    EDataID id{};
    member.SetEDataID(id);
    return Exists(member.Tag(), id, member.LayoutVersion());
}

}  // namespace

// The four arrays are built in type order 1, 2, 4, 8, all with the same list number and region.
FinPIScoreExprStaffList::FinPIScoreExprStaffList(const FinPIRegionView* region, utwobyte listNumber)
    : FinPIViriziData(0, listNumber, 0, 0, kVersion, 0),
      m_arrays{FinPIScoreExprStaffListData(1, listNumber, region),
               FinPIScoreExprStaffListData(2, listNumber, region),
               FinPIScoreExprStaffListData(4, listNumber, region),
               FinPIScoreExprStaffListData(8, listNumber, region)},
      m_name(listNumber) {
    Init(0);
}

template <class Visit>
void FinPIScoreExprStaffList::ForEachArray(Visit visit) {
    for (FinPIScoreExprStaffListData& array : m_arrays) {
        // An array joins only when it takes part and the host keeps its type.
        if (array.TakesPart() && (array.Type() <= 2 || FinPIHostVersion::Word() < kListHostWord)) {
            visit(array);
        }
    }
}

template <class Visit>
void FinPIScoreExprStaffList::ForEachArray(Visit visit) const {
    for (const FinPIScoreExprStaffListData& array : m_arrays) {
        if (array.TakesPart() && (array.Type() <= 2 || FinPIHostVersion::Word() < kListHostWord)) {
            visit(array);
        }
    }
}

FinPIScoreExprStaffListData& FinPIScoreExprStaffList::Array(utwobyte type) {
    for (FinPIScoreExprStaffListData& array : m_arrays) {
        if (array.Type() == type) {
            return array;
        }
    }
    // An unknown type falls back to the type 1 array.
    return m_arrays[0];
}

const FinPIScoreExprStaffListData& FinPIScoreExprStaffList::Array(utwobyte type) const {
    for (const FinPIScoreExprStaffListData& array : m_arrays) {
        if (array.Type() == type) {
            return array;
        }
    }
    return m_arrays[0];
}

void FinPIScoreExprStaffList::SetStaffListCmper(CMPER list) {
    SetCmper1(list);
    // Arrays that ForEachArray skips keep their old number.
    ForEachArray([list](FinPIScoreExprStaffListData& array) { array.SetCmper1(list); });
    m_name.SetCmper1(list);
}

void FinPIScoreExprStaffList::AdoptNumber(CMPER list) {
    SetStaffListCmper(list);
}

void FinPIScoreExprStaffList::InitNew(short) {
    SetStaffListCmper(kNewCmper);
    Init(0);
}

void FinPIScoreExprStaffList::InitZero() {
    SetStaffListCmper(0);
    Init(0);
}

void FinPIScoreExprStaffList::Init(short) {
    FinPIViriziData::Init(0);
    for (FinPIScoreExprStaffListData& array : m_arrays) {
        array.Init(0);
    }
    m_name.Init(0);
}

tbool FinPIScoreExprStaffList::LoadCmper(CMPER list) {
    SetStaffListCmper(list);
    Init(0);
    return Load();
}

tbool FinPIScoreExprStaffList::Load() {
    bool any = false;
    bool failed = false;
    const auto load = [&](FinPIViriziData& member) {
        if (member.Load()) {
            any = true;
        } else if (!failed && Exists(member)) {
            failed = true;
            MemberFailed("FinPIScoreExprStaffList::Load", member, "loaded");
        }
    };
    ForEachArray(load);
    load(m_name);
    TakeCurrentDocument();
    // For example, array 1 loading and array 2 absent gives 1. Nothing loading, or any existing
    // member failing, gives 0.
    SetLoaded(any && !failed);
    return any && !failed ? 1 : 0;
}

// The target and hasTarget arguments are ignored. The list counts as loaded if any member came
// from the cache.
tbool FinPIScoreExprStaffList::LoadFromCache(FinPIViriziCache& cache, EDataID&, short&) {
    bool any = false;
    const auto load = [&](FinPIViriziData& member) {
        EDataID target{};
        short hasTarget = 0;
        if (member.LoadFromCache(cache, target, hasTarget)) {
            any = true;
        }
    };
    ForEachArray(load);
    load(m_name);
    SetLoaded(any);
    return any ? 1 : 0;
}

tbool FinPIScoreExprStaffList::LoadNext() {
    CMPER next = kNoNextList;
    const auto step = [&](FinPIViriziData& member) {
        member.SetCmper1(ListNumber());
        member.Init(0);
        // Each member looks for the next record after the current number. For example, from list 5
        // with an array's next at 7 and the name's next at 6, list 6 is loaded.
        if (member.LoadNext() && member.Cmper1() < next) {
            next = member.Cmper1();
        }
    };
    ForEachArray(step);
    step(m_name);
    if (next == kNoNextList) {
        Init(0);
        return 0;
    }
    // A next number not above the current one is raised as an error rather than looped on.
    if (next <= ListNumber()) {
        return Raise(FinPIAppError("FinPIScoreExprStaffList::LoadNext", "Next is the same as this."));
    }
    return LoadCmper(next);
}

tbool FinPIScoreExprStaffList::Commit() {
    bool failed = false;
    const auto commit = [&](FinPIViriziData& member) {
        if (failed) {
            return;
        }
        // A member with no data is deleted if it was loaded and otherwise skipped.
        if (member.DataSize() <= 0) {
            // A member without entries is not kept.
            if (member.IsLoaded() && !member.Delete()) {
                failed = true;
                MemberFailed("FinPIScoreExprStaffList::Commit", member, "deleted");
            }
            return;
        }
        if (!member.Commit()) {
            failed = true;
            MemberFailed("FinPIScoreExprStaffList::Commit", member, "committed");
            return;
        }
        // The first number the host gives a new list's member is adopted for the whole list, so
        // later members commit under it.
        if (ListNumber() == kNewCmper && member.Cmper1() != kNewCmper) {
            AdoptNumber(member.Cmper1());
        }
    };
    ForEachArray(commit);
    commit(m_name);
    return failed ? 0 : 1;
}

tbool FinPIScoreExprStaffList::Delete() {
    bool any = false;
    bool failed = false;
    const auto remove = [&](FinPIViriziData& member) {
        // Members absent from the host are skipped, so a list with nothing stored returns 0.
        if (failed || !Exists(member)) {
            return;
        }
        // An array's delete answers success whatever the host did: the record still there tells.
        EDataID id{};
        // The id, tag and version are captured before Delete, so the recheck and the error name
        // the record as it was numbered.
        member.SetEDataID(id);
        const EXTAG tag = member.Tag();
        const ufourbyte version = member.LayoutVersion();
        if (member.Delete() && !Exists(tag, id, version)) {
            any = true;
        } else {
            failed = true;
            MemberFailed("FinPIScoreExprStaffList::Delete", tag, id.other.cmper1, "deleted");
        }
    };
    ForEachArray(remove);
    remove(m_name);
    return any && !failed ? 1 : 0;
}

tbool FinPIScoreExprStaffList::CopyAttributes(const FinPIViriziData& source) {
    const auto* that = dynamic_cast<const FinPIScoreExprStaffList*>(&source);
    if (!that) {
        return Raise(FinPIAppError("FinPIScoreExprStaffList::CopyAttributes", "Input is wrong type."));
    }
    bool copied = true;
    ForEachArray([&](FinPIScoreExprStaffListData& array) {
        // Every array is copied even after one fails, because the call sits left of the &&. The
        // name is copied only when all arrays succeeded.
        copied = array.CopyAttributes(that->Array(array.Type())) && copied;
    });
    return copied && m_name.CopyAttributes(that->m_name) ? 1 : 0;
}

tbool FinPIScoreExprStaffList::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    const auto* that = dynamic_cast<const FinPIScoreExprStaffList*>(&other);
    if (!that) {
        return Raise(FinPIAppError("FinPIScoreExprStaffList::IsSame", "Input is wrong type."));
    }
    // Below host 0x0E00, arrays and name are compared member by member, and comparing stops after
    // the first difference.
    if (FinPIHostVersion::Word() < kListHostWord) {
        bool same = true;
        ForEachArray([&](const FinPIScoreExprStaffListData& array) {
            same = same && array.IsSame(that->Array(array.Type()), cache);
        });
        return same && m_name.IsSame(that->m_name, cache) ? 1 : 0;
    }
    // From host 0x0E00, lists 1 to 4 match by number alone and other lists by name alone.
    if (ListNumber() >= 1 && ListNumber() <= kLastFixedList) {
        return ListNumber() == that->ListNumber() ? 1 : 0;
    }
    return m_name.IsSame(that->m_name, cache);
}

void FinPIScoreExprStaffList::PutTargetIDInCache(const EDataID& target, FinPIViriziCache& cache) const {
    ForEachArray([&](const FinPIScoreExprStaffListData& array) { array.PutTargetIDInCache(target, cache); });
    m_name.PutTargetIDInCache(target, cache);
}

void FinPIScoreExprStaffList::SetEDataID(EDataID& id) const {
    id = EDataID{};
    // A list is identified by its number with inci 0, and IsThis compares only that number.
    id.other.cmper1 = ListNumber();
    id.other.inci = 0;
}

void FinPIScoreExprStaffList::GetFromEDataID(const EDataID& id) {
    SetStaffListCmper(id.other.cmper1);
    SetInci(0);
}

tbool FinPIScoreExprStaffList::IsThis(const EDataID& id) const {
    return id.other.cmper1 == ListNumber() ? 1 : 0;
}

tbool FinPIScoreExprStaffList::CacheThis(FinPIViriziCache& cache, short withDependents,
                                         short keepExisting) const {
    bool cached = true;
    const auto put = [&](const FinPIViriziData& member) {
        // Only loaded members are cached, and none are cached after the first failure.
        if (member.IsLoaded()) {
            cached = cached && member.CacheThis(cache, withDependents, keepExisting);
        }
    };
    ForEachArray(put);
    put(m_name);
    return cached ? 1 : 0;
}

twobyte FinPIScoreExprStaffList::Inst(utwobyte type, short index) const {
    // All four arrays are searched, whatever the host or whether they take part.
    for (const FinPIScoreExprStaffListData& array : m_arrays) {
        if (array.Type() == type) {
            return array.Inst(index);
        }
    }
    return 0;
}

utwobyte FinPIScoreExprStaffList::IsInstInList(short staff, const FinPIRegionView* region) const {
    utwobyte bits = 0;
    ForEachArray([&](const FinPIScoreExprStaffListData& array) {
        if (array.IsInstInList(staff, region)) {
            // For example, a staff held in arrays 1 and 4 gives 5 on a host below 0x0E00 and 1
            // from 0x0E00.
            bits = static_cast<utwobyte>(bits | array.Type());
        }
    });
    return bits;
}
