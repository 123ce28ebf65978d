// The template macro engine: items such as "%GA,T% - %GT,T%" expanded for a
// song, each formatted to a width, alignment, fill character and letter case.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vardeck::media {

class TMPEGAudio;

// List-level data for list items (kind 3). This program has no list-level
// values; the catalogue only reserves their names.
struct TMacroContext;

enum TMacroKind : uint8_t {
    MacroSongValue = 0,   // the handler receives the song
    MacroSpecial = 1,     // not executable (newline, tab, character codes...)
    MacroSystemValue = 2, // the handler receives nothing
    MacroListValue = 3,   // the handler receives the list context
    MacroTemplate = 4,    // expands its Template instead
};

// Produces an item's value. Song items get a song, list items a context;
// the other argument is null.
using TMacroHandler =
    std::function<std::string(const TMPEGAudio* song, const TMacroContext* context)>;

// One named item definition.
struct TMacro {
    std::string ShortName;
    std::string Name;
    int Width = 0;
    char Align = 'L';
    char Case = 'N';
    std::string Description;
    std::string Category;
    uint8_t Kind = MacroSongValue;
    TMacroHandler Handler;
    std::string Template;
};

namespace detail {
struct CompiledTemplate;
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
} // namespace detail

// The catalogue of item definitions and the expansion of templates.
//
// Expanding is cheap on repeated templates: a template is parsed once (item
// fields split, names looked up, fixed parts formatted) and kept, so a sort
// that expands the same key template twice per comparison only runs the
// handlers and the padding. Entries cannot change once added; adding one
// drops what was kept.
class TMacroDefinitions {
public:
    TMacroDefinitions();
    ~TMacroDefinitions();
    TMacroDefinitions(const TMacroDefinitions&) = delete;
    TMacroDefinitions& operator=(const TMacroDefinitions&) = delete;

    // The character that opens and closes an item.
    char Delimiter = '%';

    // Appends an entry; returns its index.
    int Add(std::string shortName, std::string name, int width, char align, char letterCase,
            std::string description, std::string category, uint8_t kind, TMacroHandler handler = {},
            std::string templateText = {});

    int Count() const { return static_cast<int>(m_items.size()); }
    // Entry i, 0 <= i < Count().
    const TMacro& Items(int i) const { return *m_items[static_cast<std::size_t>(i)]; }

    // The last entry whose Name or ShortName equals `name` ignoring ASCII
    // case, or -1.
    int Find(std::string_view name) const;

    // `templateText` with every item replaced by its value for `song`
    // (may be null) and `context` (null throughout this program). An item
    // left open ends the text with "<<<ERROR!!! No end of item definition!>>>".
    // Unknown items, song items without a song and list items without a
    // context stay as written.
    std::string Expand(std::string_view templateText, const TMPEGAudio* song,
                       const TMacroContext* context = nullptr) const;

    // One item, its two delimiters included ("%Title,R,10,.,U%"): fields
    // name, alignment (C L R T), width, fill character, letter case
    // (C F L N U), separated by commas.
    std::string ExpandItem(std::string_view item, const TMPEGAudio* song,
                           const TMacroContext* context = nullptr) const;

private:
    std::shared_ptr<const detail::CompiledTemplate> compiled(std::string_view templateText) const;

    std::vector<std::unique_ptr<TMacro>> m_items;
    mutable std::mutex m_cacheMutex;
    mutable std::unordered_map<std::string, std::shared_ptr<const detail::CompiledTemplate>,
                               detail::StringHash, std::equal_to<>>
        m_cache;
};

// Fills `definitions` with the program's whole catalogue, in its order.
void addStandardMacros(TMacroDefinitions& definitions);

// The program's global catalogue, built with addStandardMacros on first use
// and kept for the whole run.
TMacroDefinitions& MacroDefinitions();

} // namespace vardeck::media
