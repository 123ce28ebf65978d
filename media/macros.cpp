// Template expansion: parsing templates and items once, formatting values.
#include "media/macros.h"

#include "platform/asciicase.h"

#include <algorithm>
#include <charconv>

namespace vardeck::media {

namespace detail {

// How an item's value is shaped: width -1 leaves it as it is.
struct ItemFormat {
    int width = -1;
    // 'L', 'R' and 'C' pad or cut the value to `width`; 'T' ignores the width and leaves the value
    // whole.
    char align = 'T';
    char fill = ' ';
    // 'U' and 'L' change the whole value, 'F' its first character and 'C' the start of each word;
    // 'N' changes nothing.
    char letterCase = 'N';
};

// A piece of a parsed template: literal text, or an item.
struct MacroPart {
    std::string text;              // literal text, or the item's value when fixed
    const TMacro* macro = nullptr; // the entry behind an item found in the catalogue
    bool fixedValue = false;       // `text` holds the formatted value already
    std::string item;              // the item as written, for pass-through
    ItemFormat format;
    std::shared_ptr<const CompiledTemplate> nested; // a template entry's template
};

// The delimiter used for parsing is kept with the parts, so compiled() can tell that an entry was
// made before Delimiter changed and parse the text again.
struct CompiledTemplate {
    char delimiter = '%';
    std::vector<MacroPart> parts;
};

} // namespace detail

namespace {

using detail::CompiledTemplate;
using detail::ItemFormat;
using detail::MacroPart;

constexpr std::string_view NoEndError = "<<<ERROR!!! No end of item definition!>>>";
// Template entries may name each other; a chain this deep is a loop, and its
// innermost item is left as written instead of recursing without end.
constexpr int MaxTemplateNesting = 16;
// Widths are column widths; a larger one would only exhaust memory.
constexpr int MaxWidth = 65535;

// Works on ASCII alone and ignores the locale, so bytes of multi-byte characters pass through
// unchanged.
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string upperCased(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperAscii);
    return out;
}

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Handler texts end at a zero character and lose surrounding blanks (and
// trailing zeros, as fixed-size buffers leave them).
void trimHandlerText(std::string& text) {
    if (const auto zero = text.find('\0'); zero != std::string::npos)
        text.resize(zero);
    const auto last = text.find_last_not_of(' ');
    text.resize(last == std::string::npos ? 0 : last + 1);
    const auto first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
}

// A decimal whole number with an optional sign; false when `text` is none.
bool parseWholeNumber(std::string_view text, long long& value) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

void applyCase(std::string& text, char letterCase) {
    switch (letterCase) {
    case 'U':
        std::transform(text.begin(), text.end(), text.begin(), upperAscii);
        break;
    case 'L':
        std::transform(text.begin(), text.end(), text.begin(), lowerAscii);
        break;
    case 'F':
        if (!text.empty())
            text[0] = upperAscii(text[0]);
        break;
    // Capitalises the first character and each one that follows a character in WordStarts; other
    // letters keep their case. "new york" becomes "New York" and "AC/DC" stays as it is, while
    // "jay-z" gives "Jay-z" because the hyphen is not in the set.
    case 'C': {
        constexpr std::string_view WordStarts = " !(),./:;<>?";
        bool startsWord = true;
        for (char& c : text) {
            if (startsWord)
                c = upperAscii(c);
            startsWord = WordStarts.find(c) != std::string_view::npos;
        }
        break;
    }
    default:
        break;
    }
}

// Widths count bytes. A value that is too long keeps its left end whatever the alignment, so 'R'
// also cuts on the right.
void appendFormatted(std::string& out, std::string_view value, const ItemFormat& format) {
    if (format.width < 0 || format.align == 'T') {
        out += value;
        return;
    }
    const std::size_t width = static_cast<std::size_t>(format.width);
    if (value.size() >= width) {
        out += value.substr(0, width);
        return;
    }
    const std::size_t room = width - value.size();
    // When centring, the odd fill character goes to the right: 3 bytes in width 8 leave room for
    // 5, giving 2 before and 3 after.
    const std::size_t before = format.align == 'R' ? room : format.align == 'C' ? room / 2 : 0;
    out.append(before, format.fill);
    out += value;
    out.append(room - before, format.fill);
}

// Parses templates and items against one catalogue.
class TemplateCompiler {
public:
    TemplateCompiler(const TMacroDefinitions& definitions,
                     const std::vector<std::unique_ptr<TMacro>>& items)
        : m_definitions(definitions), m_items(items) {}

    // Splits the text at delimiters: "%GA,T% - %GT,T%" gives an item, the literal " - " and
    // another item, provided both names are in the catalogue. The same character opens and closes
    // an item, so an item cannot contain it. `depth` counts the template entries entered so far.
    CompiledTemplate compileTemplate(std::string_view text, int depth) const {
        CompiledTemplate compiled;
        compiled.delimiter = m_definitions.Delimiter;
        const char delimiter = compiled.delimiter;
        std::size_t begin = 0;
        const auto appendLiteral = [&compiled](std::string_view literal) {
            if (literal.empty())
                return;
            // Joins neighbouring literals into one part and opens a new one only after a catalogue
            // item. Text appended to a part with a macro would be lost or misplaced, since
            // expandPart treats that part as an item.
            if (compiled.parts.empty() || compiled.parts.back().macro)
                compiled.parts.emplace_back();
            compiled.parts.back().text += literal;
        };
        while (begin < text.size()) {
            const std::size_t open = text.find(delimiter, begin);
            if (open == std::string_view::npos) {
                appendLiteral(text.substr(begin));
                break;
            }
            appendLiteral(text.substr(begin, open - begin));
            const std::size_t close = text.find(delimiter, open + 1);
            if (close == std::string_view::npos) {
                appendLiteral(NoEndError);
                break;
            }
            MacroPart part = compileItem(text.substr(open, close - open + 1), depth);
            // Items without a catalogue entry, such as line breaks, character codes and unknown
            // names, already have their final text here and merge into the literal.
            if (part.macro)
                compiled.parts.push_back(std::move(part));
            else
                appendLiteral(part.text);
            begin = close + 1;
        }
        return compiled;
    }

    // Turns one item into a part. Whatever can be known without a song is formatted now; handler
    // and nested values wait for expandPart. Either delimiter may be absent from `item`.
    MacroPart compileItem(std::string_view item, int depth) const {
        MacroPart part;
        part.item = std::string(item);
        std::string_view inner = item;
        const char delimiter = m_definitions.Delimiter;
        if (!inner.empty() && inner.front() == delimiter)
            inner.remove_prefix(1);
        if (!inner.empty() && inner.back() == delimiter)
            inner.remove_suffix(1);

        // name, alignment, width, fill, case; missing fields are empty
        std::string_view fields[5];
        // Splits at commas into five fields. For "%Title,R,10,.,U%" they are Title, R, 10, a dot
        // and U. Anything after a fifth comma is dropped, and a comma cannot serve as the fill
        // character.
        for (auto& field : fields) {
            const std::size_t comma = inner.find(',');
            field = inner.substr(0, comma);
            inner = comma == std::string_view::npos ? std::string_view() : inner.substr(comma + 1);
        }

        const std::string name = upperCased(trimBlanks(fields[0]));
        // A doubled delimiter is how a template writes the delimiter itself: "%%" yields "%".
        if (name.empty()) {
            part.text = std::string(1, delimiter);
            return part;
        }

        std::string value;
        int defaultWidth = 0;
        char defaultAlign = 'L';
        char defaultCase = 'N';
        // The built-in names are tested before the catalogue, so an entry with one of these names
        // is not reached from a template.
        if (name.find_first_not_of("0123456789.") == std::string::npos) {
            long long code = 1;
            if (!parseWholeNumber(name, code))
                code = 1;
            code %= 256;
            value = std::string(1, static_cast<char>(code == 0 ? 1 : code));
            defaultWidth = 1;
        } else if (name == "NEWLINE" || name == "NL") {
            value = "\r\n";
            defaultWidth = 2;
        } else if (name == "SOFTNEWLINE" || name == "#") {
            defaultWidth = 0;
        } else if (name == "TAB" || name == "TB") {
            value = "\t";
            defaultWidth = 1;
        } else {
            const int index = m_definitions.Find(name);
            if (index < 0) {
                part.text = part.item;
                return part;
            }
            const TMacro& macro = *m_items[static_cast<std::size_t>(index)];
            // The pointer stays valid while the catalogue grows, because each entry is a separate
            // heap object and only the vector of owners is reallocated.
            part.macro = &macro;
            if (macro.Handler || macro.Kind == MacroSpecial || macro.Kind == MacroTemplate) {
                defaultWidth = macro.Width;
                defaultAlign = macro.Align;
                defaultCase = macro.Case;
                if (macro.Kind == MacroSpecial) {
                    value = name + "is NoExec Item!";
                    defaultWidth = static_cast<int>(value.size());
                    part.fixedValue = true;
                } else if (macro.Kind == MacroTemplate) {
                    if (depth >= MaxTemplateNesting) {
                        // Clearing the macro turns the part into literal text. With it set and no
                        // nested template, expandPart would go on to call a handler.
                        part.macro = nullptr;
                        part.text = part.item;
                        return part;
                    }
                    // Calls compileTemplate directly rather than compiled(), whose mutex may
                    // already be held by this thread and is not recursive.
                    part.nested = std::make_shared<CompiledTemplate>(
                        compileTemplate(macro.Template, depth + 1));
                }
            } else {
                value = name + " association error!!! ";
                defaultWidth = static_cast<int>(value.size());
                // Without a handler there is nothing to call later, so the message becomes the
                // value. Its default width is its own length, which keeps it from being cut.
                part.fixedValue = true;
            }
        }

        // -1 means no width was given. It is set again on failure, as the parser may have stored
        // part of a bad number.
        long long width = -1;
        if (!parseWholeNumber(trimBlanks(fields[2]), width) || width < 0)
            width = -1;
        const std::string_view alignField = trimBlanks(fields[1]);
        const char align = alignField.empty() ? '\0' : upperAscii(alignField.front());
        if (align != '\0' && std::string_view("CLRT").find(align) != std::string_view::npos) {
            part.format.align = align;
        } else {
            part.format.align = defaultAlign;
            // Without a valid alignment the written width is ignored too, and 0 selects the
            // default below. So "%GA,,10%" uses the entry's own alignment and width, "%GA,L,0%"
            // takes only its width, and "%GA,L%" keeps -1 and is neither padded nor cut.
            width = 0;
        }
        const std::string_view fillField = trimBlanks(fields[3]);
        part.format.fill = fillField.empty() ? ' ' : fillField.front();
        const std::string_view caseField = trimBlanks(fields[4]);
        const char letterCase = caseField.empty() ? '\0' : upperAscii(caseField.front());
        part.format.letterCase = letterCase != '\0' && std::string_view("CFLNU").find(letterCase) !=
                                                           std::string_view::npos
                                     ? letterCase
                                     : defaultCase;
        if (width == 0)
            width = defaultWidth;
        part.format.width = width < 0 ? -1 : static_cast<int>(std::min<long long>(width, MaxWidth));

        if (!part.macro || part.fixedValue) {
            applyCase(value, part.format.letterCase);
            part.text.clear();
            appendFormatted(part.text, value, part.format);
        }
        return part;
    }

private:
    // Only references are held, so a compiler must not outlive its catalogue; here each one is a
    // temporary used for a single call.
    const TMacroDefinitions& m_definitions;
    const std::vector<std::unique_ptr<TMacro>>& m_items;
};

bool passesThrough(const TMacro& macro, const TMPEGAudio* song, const TMacroContext* context) {
    return (macro.Kind == MacroSongValue && !song) || (macro.Kind == MacroListValue && !context);
}

void expandPart(std::string& out, const MacroPart& part, const TMPEGAudio* song,
                const TMacroContext* context);

// Calls expandPart, which calls back here for nested templates. The recursion ends because the
// nesting was already limited during compilation.
void expandCompiled(std::string& out, const CompiledTemplate& compiled, const TMPEGAudio* song,
                    const TMacroContext* context) {
    for (const auto& part : compiled.parts)
        expandPart(out, part, song, context);
}

void expandPart(std::string& out, const MacroPart& part, const TMPEGAudio* song,
                const TMacroContext* context) {
    if (!part.macro) {
        out += part.text;
        return;
    }
    const TMacro& macro = *part.macro;
    // This comes before the fixed value, so a song item lacking a handler stays as written when
    // there is no song and shows its message when there is one. It also keeps a null song from
    // reaching a MacroSongValue handler.
    if (passesThrough(macro, song, context)) {
        out += part.item;
        return;
    }
    if (part.fixedValue) {
        out += part.text;
        return;
    }
    std::string value;
    if (part.nested) {
        expandCompiled(value, *part.nested, song, context);
    } else {
        switch (macro.Kind) {
        case MacroSongValue:
            value = macro.Handler(song, nullptr);
            break;
        case MacroSystemValue:
            value = macro.Handler(nullptr, nullptr);
            break;
        case MacroListValue:
            value = macro.Handler(nullptr, context);
            break;
        // Special entries are fixed and template entries are nested, so only kinds outside the
        // enum get here, and they receive both arguments, either of which may be null.
        default:
            value = macro.Handler(song, context);
            break;
        }
        // Nested results skip this trimming, so padding made by the inner template survives.
        trimHandlerText(value);
    }
    // Case is applied before padding, so the fill character keeps its own case: "ab" with width 4,
    // fill 'x' and case 'U' gives "ABxx".
    applyCase(value, part.format.letterCase);
    appendFormatted(out, value, part.format);
}

} // namespace

TMacroDefinitions::TMacroDefinitions() = default;
TMacroDefinitions::~TMacroDefinitions() = default;

int TMacroDefinitions::Add(std::string shortName, std::string name, int width, char align,
                           char letterCase, std::string description, std::string category,
                           uint8_t kind, TMacroHandler handler, std::string templateText) {
    auto macro = std::make_unique<TMacro>();
    macro->ShortName = std::move(shortName);
    macro->Name = std::move(name);
    macro->Width = width;
    macro->Align = align;
    macro->Case = letterCase;
    macro->Description = std::move(description);
    macro->Category = std::move(category);
    macro->Kind = kind;
    macro->Handler = std::move(handler);
    macro->Template = std::move(templateText);
    const std::lock_guard lock(m_cacheMutex);
    // Kept templates have their names already resolved. The new entry may define a name that was
    // unknown or replace an earlier entry, so all of them must be parsed again.
    m_cache.clear();
    m_items.push_back(std::move(macro));
    return Count() - 1;
}

int TMacroDefinitions::Find(std::string_view name) const {
    int found = -1;
    // Scans to the end instead of stopping at the first match, so a later entry overrides an
    // earlier one of the same name.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (platform::equalsIgnoringAsciiCase(name, m_items[i]->Name) ||
            platform::equalsIgnoringAsciiCase(name, m_items[i]->ShortName))
            found = static_cast<int>(i);
    return found;
}

std::shared_ptr<const CompiledTemplate>
TMacroDefinitions::compiled(std::string_view templateText) const {
    // The lock covers the parsing as well, so nothing called from here may call compiled() or
    // Add() on the same catalogue.
    const std::lock_guard lock(m_cacheMutex);
    if (const auto hit = m_cache.find(templateText);
        hit != m_cache.end() && hit->second->delimiter == Delimiter)
        return hit->second;
    // Sort keys and line templates are few; anything beyond is one-off text.
    if (m_cache.size() >= 256)
        m_cache.clear();
    auto entry = std::make_shared<const CompiledTemplate>(
        TemplateCompiler(*this, m_items).compileTemplate(templateText, 0));
    // Assigns rather than only inserting, because an entry parsed with another delimiter may still
    // sit under this key.
    m_cache.insert_or_assign(std::string(templateText), entry);
    return entry;
}

std::string TMacroDefinitions::Expand(std::string_view templateText, const TMPEGAudio* song,
                                      const TMacroContext* context) const {
    // Holding the shared pointer keeps the template alive if the cache is cleared meanwhile. The
    // lock is already released, so a handler may itself call Expand.
    const auto compiledTemplate = compiled(templateText);
    std::string out;
    expandCompiled(out, *compiledTemplate, song, context);
    return out;
}

std::string TMacroDefinitions::ExpandItem(std::string_view item, const TMPEGAudio* song,
                                          const TMacroContext* context) const {
    // Parsed afresh on each call; only whole templates go through the cache.
    const MacroPart part = TemplateCompiler(*this, m_items).compileItem(item, 0);
    std::string out;
    expandPart(out, part, song, context);
    return out;
}

TMacroDefinitions& MacroDefinitions() {
    static TMacroDefinitions definitions;
    // Both statics are initialised once, even with concurrent first callers. addStandardMacros
    // must use its argument and not call MacroDefinitions(), which would re-enter this
    // initialisation.
    static const bool filled = (addStandardMacros(definitions), true);
    (void)filled;
    return definitions;
}

} // namespace vardeck::media
