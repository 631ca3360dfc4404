// Staff groups and names in the change list: each group by its number and instrument list with its staves,
// and each raw text that a staff or a group shows as its name by that name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FXSimChanges.h"

// Raw text number -> the name it is ("staff 2 full name", "group 1 of list 0 abbreviated name"), from the
// staves and groups of the current document.
using NameOwners = std::map<std::uint32_t, std::string>;
NameOwners CurrentNameOwners();

// Whether the record is a group or a name text that the groups' and names' lines list, instead of the
// records' lines.
bool IsListedGroup(const FXSimRecordChange& record);
bool IsListedName(const FXSimRecordChange& record, const NameOwners& owners);
// "group 1 of list 0 added: endStaff 2, startStaff 1", "group 2 of list 0: endStaff 4 -> 3", "group 3 of
// list 2 removed", in the order of their records.
std::vector<std::string> GroupLines(const FXSimChanges& changes);
// "group 1 of list 0 full name: \"Winds\" -> \"^font(Times)^size(14)^nfx(1)Winds\"".
std::vector<std::string> NameLines(const FXSimChanges& changes, const NameOwners& owners);
