// Mirabec: copies groups of document preferences and settings from one document into others. A group's
// host records are read out of a document into stored items kept in the settings store, and written
// back into a document from there.
#pragma once

#include <cstddef>
#include <memory>

#include "FinPIModeless.h"
#include "FinPITemplate.h"
#include "MirabecConfig.h"

class Mirabec : public FinPIModeless {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20200;
    static constexpr twobyte kSettingsNumber = 20200;
    static constexpr const eUniChar16* kName = u"Mirabec";
    static constexpr const char* kHelpText = "Copy and paste preferences and settings between files.";

    static constexpr int kGroupCount = 48;
    static constexpr int kItemCount = 61;
    static constexpr twobyte kLastMenuItem = 48;

    // Settings-store code of the stored items; their key number is page x 100 + item + 20201.
    static constexpr ufourbyte kStoreCode = 'MBPI';
    static constexpr long kFirstKeyNumber = 20201;
    static constexpr long kKeysPerPage = 100;
    // The highest page whose key numbers all fit in 16 bits.
    static constexpr utwobyte kLastPage = 125;

    // Strings and alerts.
    static constexpr long kSizeWarningFormat = 20201;
    static constexpr long kNoMemoryAlert = 20204;
    static constexpr long kPasteNoteAlert = 20206;
    static constexpr long kEmptySelectionAlert = 20209;
    static constexpr long kNoGroupQuestion = 20210;
    static constexpr long kUndoPrefix = 20212;
    static constexpr long kPasteAllUndo = 20213;
    static constexpr long kCheckAgainAlert = 20202;
    static constexpr twobyte kItemsInMenuDialog = 20201;
    // The pop-up's first entry, the items-in-menu command, stands for this menu item.
    static constexpr twobyte kItemsInMenuItem = 49;
    static constexpr long kNothingFoundAlert = 20203;
    static constexpr long kPartPastedFormat = 20205;
    static constexpr long kNewerItemAlert = 20207;
    static constexpr long kFileInfoRefusedAlert = 20208;
    static constexpr long kWrongSizeAlert = 20211;
    static constexpr long kFirstGroupName = 20300;
    // The menu item of the file information group.
    static constexpr twobyte kFileInfoMenuItem = 18;

#pragma pack(push, 2)
    // A stored item: this header, then count entries back to back.
    struct PrefData {
        static constexpr utwobyte kHeaderSize = 66;
        static constexpr utwobyte kEntryFormat = 4;
        static constexpr int kNameBytes = 48;

        twobyte legacyTotalSize;  // 0 in the current form
        utwobyte headerSize;      // 66
        ufourbyte version;        // host version that wrote the item
        char docName[kNameBytes];
        utwobyte entryFormat;      // 4
        utwobyte legacyEntrySize;  // 0 in the current form
        ufourbyte totalSize;       // header and entries
        twobyte count;
    };
#pragma pack(pop)
#pragma pack(push, 1)
    // One entry: the record's number and size, followed by size bytes of data. Entries follow one another
    // at any byte, so the head is read as bytes.
    struct ItemData {
        static constexpr utwobyte kHeadSize = 4;

        CMPER number;
        utwobyte size;

        unsigned char* Data() { return reinterpret_cast<unsigned char*>(this) + kHeadSize; }
        const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(this) + kHeadSize; }
    };
#pragma pack(pop)

    // A row of the group table.
    struct PrefGroup {
        ufourbyte minVersion;
        ufourbyte maxVersion;  // 0 = no upper limit
        twobyte menuItem;
        ufourbyte pasteNoteVersion;
        twobyte pasteAllPass;
        twobyte firstItem;
        twobyte lastItem;
    };
    // A row of the item table.
    struct PrefItem {
        twobyte fixedSize;
        EXTAG tag;
        ufourbyte layoutVersion;
        utwobyte idKind;  // 'gb', 'pf', 'ot' or 'dt'
        twobyte iterate;
        twobyte specialRead;
        twobyte specialWrite;
        twobyte replace;
        twobyte fixedCmper1;
        CMPER first;
        CMPER last;
    };

    static PrefGroup prefGroup[kGroupCount];
    static PrefItem prefItem[kItemCount];

    Mirabec(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);
    ~Mirabec() override;

    twobyte SettingsID() const override {
        return kSettingsNumber;
    }
    twobyte ConfigDataSize() const override {
        return MirabecConfig::kRecordSize;
    }
    void* ConfigData() const override {
        return m_config.get();
    }
    void ReadConfig() override;
    void WriteConfig() override;
    tbool ResetAlerts() const override;
    void OnSavedSettingDelete(utwobyte page) override;
    void OnCopyToSavedSetting(utwobyte page) override;
    const eUniChar16* PlugInName() const override {
        return kName;
    }
    MirabecConfig& Config() {
        return *m_config;
    }

    // The name of the current document's file information and window, within max units.
    eUniChar16* GetCurDocName(eUniChar16* buf, ufourbyte max) const;

    // Tables.
    static void FixUpPrefItems();
    short MenuItemToPrefGroup(short m) const;
    short PrefIndexToPrefGroup(short item) const;
    static tbool IsGroupVersionValid(short group);
    tbool IsMenuItemVisible(short m);
    EDataID GetEDataIDFor(short item, CMPER number) const;
    CMPER GetPrefNumberFromEDataID(short item, const EDataID& id) const;

    // The document side.
    short GetPrefItemFromDoc(short item, PrefData* out, short sizeOnly, short quiet, short limit) const;
    fourbyte GetPrefNextPrefItem(short item, CMPER number, ItemData* entry, EDataID& id,
                                 CMPER* returned) const;
    tbool PutPrefItemToDoc(short item, PrefData* stored) const;
    tbool DeletePrefItemInDoc(short item) const;

    // The store side.
    tbool PutPrefItemToCfg(short item, PrefData* data, utwobyte page) const;
    long GetPrefItemSizeFromCfg(short item, utwobyte page) const;
    PrefData* GetPrefItemFromCfg(short item, utwobyte page) const;
    void DelPrefItemFromCfg(short item, utwobyte page) const;
    tbool IsItemPastable(short m) const;
    // The own page: the saved-setting window id, 0 for the plug-in's own menu item.
    utwobyte OwnPage() const {
        return static_cast<utwobyte>(SavedSettingWindowID());
    }

    // Stored items are arrays of bytes; these make and free them.
    static PrefData* NewPrefData(ufourbyte size);
    static void FreePrefData(PrefData* data);

    // The group's name (string 20300 + its menu item), with a bullet in front when asked.
    eUniChar16* GetIDWhichText(short m, eUniChar16* buf, ufourbyte max, short bullet) const;

    // ---- The window ----
    tbool DoDialog(EREGION* selection, EREGION* document) override;
    tbool DoAllDocuments() const override {
        return m_config->allDocuments != 0 ? 1 : 0;
    }
    // True when some group is shown; otherwise asks whether to show them all.
    tbool IsMenuValidForVersion();
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long command) override;
    void OnKeepAlive(OpaqueWindowPtr* dlg) override;

    // The group pop-up (item 6).
    void BuildIDWhich(OpaqueWindowPtr* dlg);
    short GetIDWhichValue(OpaqueWindowPtr* dlg) const;
    void SetIDWhichValue(OpaqueWindowPtr* dlg, short m);
    void SetIDWhichText(OpaqueWindowPtr* dlg, short m, short bullet) const;
    eUniChar16* GetUndoTextForMenuItem(short m, eUniChar16* buf, ufourbyte max) const;
    // The paste-enabled state, the source's name and the current document's name for group g.
    void UpdateDialogText(OpaqueWindowPtr* dlg, short g);
    tbool PasteEnabled() const {
        return m_pasteEnabled;
    }

    // ---- The commands ----
    tbool CheckDocsOpen() const;
    void OnRedraw();
    tbool OnCopy(OpaqueWindowPtr* dlg, short g, short quiet);
    tbool OnPaste(OpaqueWindowPtr* dlg, short g, short inPasteAll);
    void OnClear(OpaqueWindowPtr* dlg, short g);
    void OnCopyAll(OpaqueWindowPtr* dlg);
    void OnPasteAll(OpaqueWindowPtr* dlg);
    void OnClearAll(OpaqueWindowPtr* dlg);
    void OnItemsInMenu(OpaqueWindowPtr* dlg);

    // The group mask.
    static bool IsGroupShown(const MirabecConfig& config, short group);
    static void ShowGroup(MirabecConfig& config, short group, bool shown);
    // The current group of the record, or -1 when it names none.
    short CurrentGroup() const;

private:
    // The key number of an item's stored record on a page; false when it does not fit in 16 bits.
    static bool KeyNumber(short item, utwobyte page, short& number);

    // The items of group g written into the current document; false at the first that fails.
    bool PasteItems(short g);

    utwobyte m_pasteEnabled = 1;
    // Set while BuildIDWhich fills the pop-up; its commands are ignored meanwhile.
    utwobyte m_building = 0;
    // Held apart so that the const settings hooks can hand it to the store.
    std::unique_ptr<MirabecConfig> m_config = std::make_unique<MirabecConfig>();
    // Set once the stored-size warning of an item has been shown in this window.
    utwobyte m_sizeWarned[kItemCount]{};
    // The pop-up entry of each menu item 1..48; 0 = not shown.
    twobyte m_popupEntry[kLastMenuItem + 1]{};
};

static_assert(sizeof(Mirabec::PrefData) == Mirabec::PrefData::kHeaderSize, "stored item header");
static_assert(offsetof(Mirabec::PrefData, entryFormat) == 56, "stored item header");
static_assert(offsetof(Mirabec::PrefData, totalSize) == 60, "stored item header");
static_assert(offsetof(Mirabec::PrefData, count) == 64, "stored item header");
static_assert(sizeof(Mirabec::ItemData) == Mirabec::ItemData::kHeadSize, "stored entry head");
