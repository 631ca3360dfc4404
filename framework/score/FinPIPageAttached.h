// A record that stands on pages (a page text, a page graphic): stored under its page number, or under page 0
// with a start and an end page when it spans a range. Its page numbers are stored normalised over all views
// (each view puts its own leading blank pages before the music), so that one record serves every view; the
// object converts between that numbering and the numbering of the view it was built in.
#pragma once

#include "FXBinding.h"
#include "FinPIOtherTemplate.h"
#include "FinPIPage.h"

// kStart and kEnd are the struct's start and end page fields.
template <class EDT, EXTAG kTag, ufourbyte kVersion, twobyte EDT::*kStart, twobyte EDT::*kEnd>
class FinPIPageAttached : public FinPIOtherTemplate<EDT, kTag, kVersion, 1> {
    using Base = FinPIOtherTemplate<EDT, kTag, kVersion, 1>;

public:
    static constexpr CMPER kRangePage = 0;
    static constexpr twobyte kToLastPage = 0;

    // The view context of the current view.
    FinPIPageAttached(CMPER page, short inci) : Base(page, inci) {
        FinPIPage::GetPageInfoForViews(m_lastPage, m_leading, m_maxLeading);
        this->SetCmper1(Stored(page));
    }
    FinPIPageAttached(CMPER page, short inci, short leading, short maxLeading, short lastPage)
        : Base(page, inci), m_leading(leading), m_maxLeading(maxLeading), m_lastPage(lastPage) {
        this->SetCmper1(Stored(page));
    }

    // Stores the record under its start page when it stands on one page, else under page 0. A record that
    // moves is created at its new place; once that succeeded the old record is deleted and the instance
    // lowered, so that a walk over the old page goes on with the record that followed.
    tbool Commit() override {
        const CMPER oldPage = this->Cmper1();
        const twobyte oldInci = this->Inci();
        const tbool wasLoaded = this->IsLoaded();
        const CMPER target = StartPage() == EndPage() ? static_cast<CMPER>(StartPage()) : kRangePage;
        const bool moves = target != oldPage;
        if (moves) {
            this->SetCmper1(target);
            this->SetInci(FinPIViriziData::kNewInci);
            this->SetLoaded(0);
        }
        const tbool committed = CommitRecord();
        if (moves && (m_move || !committed)) {
            KeyBack(oldPage, oldInci, wasLoaded && committed);
        }
        return committed;
    }

    // Whether the record stands on a page from..to of its view.
    tbool IsInPageRangeOnThisView(short from, short to) const {
        if (this->Cmper1() != kRangePage) {
            const short page = InView(static_cast<short>(this->Cmper1()));
            return from <= page && page <= to;
        }
        return IsMultiInPageRange(Stored(from), Stored(to));
    }

    // The end page in view numbering; for a range that runs to the last page, the current view's last page.
    void SetLastPage(CMPER page) {
        if (this->Cmper1() == kRangePage && this->DocumentID() == FXBinding::GetCurrentViriziDocument() &&
            static_cast<short>(page) >= m_lastPage) {
            EndPage() = kToLastPage;
        } else {
            EndPage() = Stored(static_cast<short>(page));
        }
    }
    CMPER LastPage() const {
        if (this->Cmper1() != kRangePage) {
            return static_cast<CMPER>(InView(static_cast<short>(this->Cmper1())));
        }
        if (EndPage() == kToLastPage && this->DocumentID() == FXBinding::GetCurrentViriziDocument()) {
            return FinPIPage::LastPageInView();
        }
        return static_cast<CMPER>(InView(EndPage()));
    }
    // Re-bases the page numbers from the object's view to the current view.
    void SetViewContextCurrent() {
        const short page = InView(static_cast<short>(this->Cmper1()));
        const short start = InView(StartPage());
        const short end = EndPage() == kToLastPage ? short{kToLastPage} : InView(EndPage());
        FinPIPage::GetPageInfoForViews(m_lastPage, m_leading, m_maxLeading);
        this->SetCmper1(Stored(page));
        StartPage() = Stored(start);
        if (end == kToLastPage) {
            EndPage() = kToLastPage;
        } else {
            SetLastPage(static_cast<CMPER>(end));
        }
    }

    // A page number of the view as stored, and back.
    short Stored(short page) const {
        return page != 0 && page > m_leading ? static_cast<short>(page + Shift()) : page;
    }
    short InView(short stored) const {
        return stored != 0 && stored > m_leading ? static_cast<short>(stored - Shift()) : stored;
    }

    // Loads the record under this object's page number that matches source: the first exactly equal one,
    // else (unless exactOnly) the first equal one. Without a match the object is before the page's first
    // record (Init(-1)) and the result is false.
    tbool LoadSamePageAttached(const FinPIPageAttached& source, FinPIViriziCache& cache, short exactOnly) {
        this->Init(FinPIViriziData::kNewInci);
        bool found = false;
        twobyte candidate = 0;
        while (this->LoadNextInci()) {
            if (this->IsSameExact(source, cache)) {
                return 1;
            }
            if (!exactOnly && !found && this->IsSame(source, cache)) {
                found = true;
                candidate = this->Inci();
            }
        }
        if (found) {
            return this->LoadInci(candidate);
        }
        this->Init(FinPIViriziData::kNewInci);
        return 0;
    }

    void SetMove(short move) { m_move = move; }
    short LeadingBlanks() const { return m_leading; }
    short MaxLeadingBlanks() const { return m_maxLeading; }
    short MaxLastPage() const { return m_lastPage; }

    virtual void ScaleByPercent(long double factor) = 0;
    // Whether the range record meets pages a..b (stored numbering).
    virtual tbool IsMultiInPageRange(short a, short b) const = 0;

protected:
    twobyte& StartPage() { return this->*kStart; }
    twobyte StartPage() const { return this->*kStart; }
    twobyte& EndPage() { return this->*kEnd; }
    twobyte EndPage() const { return this->*kEnd; }
    // The record's own commit, without moving it.
    virtual tbool CommitRecord() { return Base::Commit(); }

    // Runs the commit steps with the move held back: a record that moves is committed at its new place by
    // every step, and only then is the old record deleted, once.
    template <class CommitSteps>
    tbool CommitThenMove(CommitSteps steps) {
        const CMPER oldPage = this->Cmper1();
        const twobyte oldInci = this->Inci();
        const tbool wasLoaded = this->IsLoaded();
        const short move = m_move;
        m_move = 0;
        const tbool committed = steps();
        m_move = move;
        if (m_move && committed && this->Cmper1() != oldPage) {
            KeyBack(oldPage, oldInci, wasLoaded);
        }
        return committed;
    }

    // Keys the object back to where it was; deletes the record that was there when asked.
    void KeyBack(CMPER page, twobyte inci, bool deleteOld) {
        this->SetCmper1(page);
        this->SetInci(inci);
        this->SetLoaded(deleteOld ? 1 : 0);
        if (deleteOld && this->FinPIViriziData::Delete()) {
            this->SetInci(static_cast<twobyte>(inci - 1));
        }
    }

    // Whether the range from a to the end page (0: open) reaches b, and a page's odd/even flags allow it.
    tbool RangeMeets(short a, short b, bool oddOnly, bool evenOnly) const {
        if (a == b) {
            const short page = InView(a);
            if ((oddOnly && !(page & 1)) || (evenOnly && (page & 1))) {
                return 0;
            }
        }
        return EndPage() == kToLastPage ? b >= StartPage() : b >= StartPage() && a <= EndPage();
    }

private:
    short Shift() const { return static_cast<short>(m_maxLeading - m_leading); }

    short m_leading = 0;
    short m_maxLeading = 0;
    short m_lastPage = 0;
    short m_move = 1;
};
