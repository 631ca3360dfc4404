/*
 * Groups the engine's whole score JSON by staff and measure. Each frame's dump goes to its own
 * cell, and each record whose id names an entry goes to the cell of the frame holding that entry.
 */
#include "ScoreCells.h"

#include <nlohmann/json.hpp>

#include "FXSim.h"

Cells DocumentCells(utwobyte document) {
    const auto whole = nlohmann::json::parse(FXSim_WholeScoreText(document));
    Cells cells;
    std::map<long long, CellKey> cellOfEntry;
    for (const auto& frame : whole.value("frames", nlohmann::json::array())) {
        const CellKey key{frame.at("staff").get<int>(), frame.at("measure").get<int>()};
        cells[key] += frame.dump() + "\n";
        for (const auto& entry : frame.value("entries", nlohmann::json::array())) {
            cellOfEntry[entry.at("entryNumber").get<long long>()] = key;
        }
    }
    for (const auto& record : whole.value("records", nlohmann::json::array())) {
        const auto& id = record.at("id");
        if (id.contains("entryNumber")) {
            const auto cell = cellOfEntry.find(id.at("entryNumber").get<long long>());
            if (cell != cellOfEntry.end()) {
                // Records without an entryNumber, or naming an entry that no frame lists, join no
                // cell.
                cells[cell->second] += record.dump() + "\n";
            }
        }
    }
    return cells;
}
