// The stored layouts of the records the settings store keeps for the suite's plug-ins, their saved
// settings' headers and window positions, by which a record written by a build of the other byte order
// is converted. The plug-ins' own record types live with the plug-ins; their layouts live here, with
// the conversion, and each layout's EndianSwap is its record's.
#pragma once

#include "FinPIConfigLayout.h"

namespace FinPIConfigLayouts {

using Run = FinPIFieldRun;

inline constexpr Run kAllWords42[] = {{Run::kU16, 42}};
inline constexpr Run kAllWords45[] = {{Run::kU16, 45}};
inline constexpr Run kAllWords72[] = {{Run::kU16, 72}};
inline constexpr Run kAllWords15[] = {{Run::kU16, 15}};
inline constexpr Run kAllWords6[] = {{Run::kU16, 6}};

inline constexpr Run kScalbrinRuns[] = {{Run::kU16, 18}, {Run::kBytes, 48}, {Run::kU16, 1},
                                        {Run::kU16, 6},  {Run::kU16, 13},   {Run::kBytes, 2},
                                        {Run::kU16, 3},  {Run::kU16, 48},   {Run::kU16, 48}};
inline constexpr Run kMirabecRuns[] = {{Run::kU16, 4}, {Run::kBytes, 18}, {Run::kU16, 8}};
inline constexpr Run kFenwoldRuns[] = {{Run::kU16, 25}, {Run::kU16, 6},    {Run::kBytes, 12},
                                       {Run::kU16, 6},  {Run::kBytes, 60}, {Run::kU16, 4}};
inline constexpr Run kNolvatchV350Runs[] = {{Run::kU16, 2}, {Run::kU32, 1},    {Run::kBytes, 128},
                                            {Run::kU16, 4}, {Run::kBytes, 18}, {Run::kU16, 2}};
inline constexpr Run kNolvatchRuns[] = {{Run::kU16, 2}, {Run::kU32, 1},    {Run::kU16, 512},
                                        {Run::kU16, 4}, {Run::kBytes, 18}, {Run::kU16, 2}};
// A staff record of either Nolvatch form.
inline constexpr Run kNolvatchStaffRuns[] = {{Run::kU16, 2}, {Run::kBytes, 8}};
// Two 32-bit floats at the end, each reversed whole.
inline constexpr Run kCorvalyRuns[] = {{Run::kU16, 2}, {Run::kU32, 2}, {Run::kU16, 23}, {Run::kU32, 2}};
inline constexpr Run kOkrandelRuns[] = {{Run::kU16, 14},   {Run::kBytes, 40}, {Run::kU16, 1},
                                        {Run::kBytes, 40}, {Run::kU16, 5},    {Run::kBytes, 40},
                                        {Run::kU16, 17},   {Run::kBytes, 26}};
inline constexpr Run kSavedSettingRuns[] = {
    {Run::kU16, 2}, {Run::kU32, 1}, {Run::kBytes, 128}, {Run::kU16, 3}, {Run::kBytes, 18}};
inline constexpr Run kWindowPosRuns[] = {{Run::kU16, 2}, {Run::kBytes, 24}};

inline constexpr FinPIConfigLayout kScalbrinConfig{"ScalbrinConfig", kScalbrinRuns};
inline constexpr FinPIConfigLayout kMirabecConfig{"MirabecConfig", kMirabecRuns};
// Versions before 103 stored another record under the same number.
inline constexpr FinPIConfigLayout kParduneConfig{
    "ParduneConfig", kAllWords72, {}, {.rule = FinPIOrderTell::kAtLeast, .offset = 0, .value = 103}};
inline constexpr FinPIConfigLayout kLuskethConfig{"LuskethConfig", kAllWords45};
inline constexpr FinPIConfigLayout kGrelvinConfig{"GrelvinConfig", kAllWords42};
inline constexpr FinPIConfigLayout kFenwoldConfig{"FenwoldConfig", kFenwoldRuns};
inline constexpr FinPIConfigLayout kNolvatchConfigV350{"NolvatchConfig_V350", kNolvatchV350Runs,
                                                       kNolvatchStaffRuns};
// The first word is the record's size, as the writer wrote it.
inline constexpr FinPIConfigLayout kTosquelConfig{
    "TosquelConfig", kAllWords15, {}, {.rule = FinPIOrderTell::kEqualsLength, .offset = 0, .value = 0}};
inline constexpr FinPIConfigLayout kCorvalyConfig{"CorvalyConfig", kCorvalyRuns};
inline constexpr FinPIConfigLayout kOkrandelConfig{"OkrandelConfig", kOkrandelRuns};
inline constexpr FinPIConfigLayout kQuintarConfig{"QuintarConfig", kAllWords6};
inline constexpr FinPIConfigLayout kEmbriskConfig{"EmbriskConfig", kAllWords15};
inline constexpr FinPIConfigLayout kNolvatchConfig{"NolvatchConfig", kNolvatchRuns, kNolvatchStaffRuns};
// The header's size field reads 160 in the order it was written in.
inline constexpr FinPIConfigLayout kSavedSettingData{
    "SavedSettingData", kSavedSettingRuns, {}, {.rule = FinPIOrderTell::kEquals, .offset = 2, .value = 160}};
inline constexpr FinPIConfigLayout kWindowPosRecord{"FinPIWindowPosRecord", kWindowPosRuns};

// The plug-ins' settings records by settings number.
struct SettingsRecord {
    short number;
    const FinPIConfigLayout& layout;
};
inline constexpr SettingsRecord kSettingsRecords[] = {
    {20100, kScalbrinConfig}, {20200, kMirabecConfig},  {20300, kParduneConfig},      {20400, kLuskethConfig},
    {20500, kGrelvinConfig},  {20600, kFenwoldConfig},  {20700, kNolvatchConfigV350}, {20900, kTosquelConfig},
    {21000, kCorvalyConfig},  {21200, kOkrandelConfig}, {21300, kQuintarConfig},      {21500, kEmbriskConfig},
    {21600, kNolvatchConfig}};

// The layout of the settings record of settings number; null for a number without one.
const FinPIConfigLayout* ForSettingsNumber(short number);
// The settings number whose saved setting number is (settings number + n, n from 1 to 99); 0 when it
// belongs to no plug-in with a settings record.
short OwnerOfSavedSetting(short number);

}  // namespace FinPIConfigLayouts
