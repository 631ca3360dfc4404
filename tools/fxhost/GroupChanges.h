// Staff groups in the change list: each group by its number and instrument list, with its settings by
// name. Their names are listed with the staves' names.
#pragma once

#include <string>
#include <vector>

#include "FXSimChanges.h"

// "group 1 of list 0".
std::string GroupName(ufourbyte list, ufourbyte group);
// Whether the record is a group that the groups' lines list, instead of the records' lines.
bool IsListedGroup(const FXSimRecordChange& record);
// "group 1 of list 0 added: endStaff 2, startStaff 1", "group 2 of list 0: endStaff 4 -> 3", "group 3 of
// list 2 removed", in the order of their records.
std::vector<std::string> GroupLines(const FXSimChanges& changes);
