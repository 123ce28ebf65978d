// TMPEGAudioList: entries, adding, deleting and sorting.
#include "media/mpegaudiolist.h"

#include "media/macros.h"

#include <algorithm>
#include <random>

namespace vardeck::media {

namespace {

// Holds the playlist's entries and changes their number and order. The adding methods take a fresh
// entry from createItem, which gives it the list's settings, fill it from a file, an address or a
// ready record, and append it to m_items, whose order is the play order. Sort swaps the owning
// pointers in place, while RandomSort rebuilds the entries in a second list and moves that over
// this one. The standard list handler kept here is looked up when an error occurs, not when a list
// is made.
ListOpenErrorHandler& standardListHandler() {
    static ListOpenErrorHandler handler;
    return handler;
}

} // namespace

void setStandardListOpenErrorHandler(ListOpenErrorHandler handler) {
    standardListHandler() = std::move(handler);
}

const ListOpenErrorHandler& standardListOpenErrorHandler() {
    static const ListOpenErrorHandler ignore = [](const std::string&) { return int(AnswerIgnore); };
    // Calling an empty std::function throws, so the fallback answers until a handler is installed,
    // and again once an empty one is set.
    return standardListHandler() ? standardListHandler() : ignore;
}

TMPEGAudioList::TMPEGAudioList() {
    // Forward to whatever standard handlers are installed when asked, so a
    // list made before the windows exist still shows their message boxes.
    OnListOpenError = [](const std::string& listName) {
        return standardListOpenErrorHandler()(listName);
    };
    OnFileOpenError = [](TMPEGAudioRecord& record) { return standardOpenErrorHandler()(record); };
}

TMPEGAudioList::~TMPEGAudioList() = default;
// The constructor's handlers capture no `this`, so they stay valid in the list moved to.
TMPEGAudioList::TMPEGAudioList(TMPEGAudioList&&) noexcept = default;
TMPEGAudioList& TMPEGAudioList::operator=(TMPEGAudioList&&) noexcept = default;

// Settings are copied: changing the list's fields later leaves existing entries alone, except for
// ShownTag through SetShownTag.
std::unique_ptr<TMPEGAudio> TMPEGAudioList::createItem() const {
    auto item = std::make_unique<TMPEGAudio>();
    item->ScanLimit = ScanLimit;
    item->OnOpenError = OnFileOpenError;
    item->UnknownArtist = UnknownArtist;
    item->UnknownTitle = UnknownTitle;
    item->ShownTag = ShownTag;
    return item;
}

void TMPEGAudioList::SetShownTag(TagChoice choice) {
    ShownTag = choice;
    for (auto& item : m_items)
        item->ShownTag = choice;
}

int TMPEGAudioList::AddFile(const std::string& name) {
    auto item = createItem();
    // Off before the name is set, so that the file is analysed once, below, where the result can
    // be seen.
    item->AutoAnalyze = false;
    item->SetFileName(name);
    m_adding = name;
    const int result = item->Analyze();
    m_adding.clear();
    // Cancel gives -2, which ends a running LoadM3U or LoadPLS; other failures give -1 and the
    // load goes on.
    if (result != 0)
        return result == AnswerCancel ? -2 : -1;
    TMPEGAudio& added = *item;
    m_items.push_back(std::move(item));
    const int index = Count() - 1;
    if (OnAddProgress && !OnAddProgress(added, added.FileName(), 1, 1))
        return -2;
    return index;
}

int TMPEGAudioList::AddAddress(const std::string& address, const std::string& title, int seconds) {
    auto item = createItem();
    item->AutoAnalyze = false;
    item->SetFileName(address);
    item->ListedTitle = title;
    // An unknown length of -1 is stored as 0, which entriesToSave turns back into -1; 70000
    // seconds become 65535.
    item->Data.Duration = static_cast<uint16_t>(std::clamp(seconds, 0, 0xFFFF));
    m_items.push_back(std::move(item));
    return Count() - 1;
}

void TMPEGAudioList::AddData(const TMPEGAudioRecord& record) {
    auto item = createItem();
    item->Data = record;
    m_items.push_back(std::move(item));
}

void TMPEGAudioList::AddData(const TMPEGAudioRecord& record, const std::string& fileName) {
    auto item = createItem();
    // Copied before SetFileName, since the record would otherwise overwrite the name just stored.
    item->Data = record;
    item->AutoAnalyze = false;
    item->SetFileName(fileName);
    m_items.push_back(std::move(item));
}

// `i` must be a valid index; later entries move down by one.
void TMPEGAudioList::Delete(int i) {
    m_items.erase(m_items.begin() + i);
}

void TMPEGAudioList::Clear() {
    m_items.clear();
}

void TMPEGAudioList::Sort() {
    if (m_items.empty() || SortMode == 0)
        return;
    CompareHandler compare;
    // Mode 2 without OnCompare falls back to the template; a template without '%' leaves the order
    // as it is.
    if (SortMode == 2 && OnCompare) {
        compare = OnCompare;
    } else if (SortTemplate.find('%') != std::string::npos) {
        // Both keys are expanded for every comparison; the catalogue keeps
        // the parsed template, so this costs the handlers and the padding.
        compare = [this](const TMPEGAudio& a, const TMPEGAudio& b) {
            const auto& macros = MacroDefinitions();
            const int order =
                macros.Expand(SortTemplate, &a).compare(macros.Expand(SortTemplate, &b));
            // Only the sign is kept, so multiplying by `direction` cannot overflow.
            return order < 0 ? -1 : order > 0 ? 1 : 0;
        };
    } else {
        return;
    }
    const int direction = SortDescending ? -1 : 1;
    quickSort(0, Count() - 1,
              [&](const TMPEGAudio& a, const TMPEGAudio& b) { return direction * compare(a, b); });
}

// The classic quicksort with the middle entry as pivot. The scans stop at
// the ends of the range: a comparison that is not consistent (keys that
// change between calls, such as the current time) must not run them off.
void TMPEGAudioList::quickSort(int lo, int hi, const CompareHandler& compare) {
    int i;
    do {
        i = lo;
        int j = hi;
        // Points to the entry itself, not its slot, as the swaps move only the owning pointers.
        // Handlers must not delete entries during a sort.
        const TMPEGAudio* pivot = m_items[static_cast<std::size_t>((lo + hi) / 2)].get();
        do {
            while (i < hi && compare(*m_items[static_cast<std::size_t>(i)], *pivot) < 0)
                ++i;
            while (j > lo && compare(*m_items[static_cast<std::size_t>(j)], *pivot) > 0)
                --j;
            // Equality counts too: when both scans meet on one entry, they must still step past
            // each other or the loop would not end. Keys 3,1,2 have pivot 1: the first swap gives
            // 1,3,2 with i = 1, j = 0, and the next round sorts positions 1 to 2.
            if (i <= j) {
                std::swap(m_items[static_cast<std::size_t>(i)],
                          m_items[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
            if (OnSortProgress)
                OnSortProgress(i);
        } while (i <= j);
        // Only the left part recurses; the outer loop goes on with the right one.
        if (lo < j)
            quickSort(lo, j, compare);
        lo = i;
    } while (i < hi);
}

void TMPEGAudioList::RandomSort(const std::function<int(int)>& randomIndex) {
    std::mt19937 generator{std::random_device{}()};
    const auto pick = [&](int count) {
        // The caller's index is used unchecked, so it must lie in 0 to count - 1.
        if (randomIndex)
            return randomIndex(count);
        return std::uniform_int_distribution<int>(0, count - 1)(generator);
    };
    TMPEGAudioList shuffled;
    for (int remaining = Count(); remaining > 0 && Count() > 0; --remaining) {
        const int k = pick(Count());
        // AddFile would drop an address, because Analyze returns -1 for it.
        if (const TMPEGAudio& item = Items(k); item.IsInternet())
            shuffled.AddAddress(item.FileName(), item.ListedTitle, item.Data.Duration);
        else
            shuffled.AddFile(item.FileName());
        Delete(k);
    }
    *this = std::move(shuffled);
}

} // namespace vardeck::media
