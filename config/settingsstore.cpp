// TSettingsStore: vardeck.ini read and written key by key through IniFile.
#include "settingsstore.h"

#include "platform/inifile.h"
#include "platform/programfolder.h"

#include <QStringDecoder>

#include <algorithm>
#include <exception>

using vardeck::platform::IniFile;

namespace {

// mixer.ini uses the same section name, so readStartupPreset() shares this constant.
constexpr std::string_view Section = "Options";

// Joins several lambdas into one visitor by inheriting their call operators, so std::visit picks
// the one for the field's type. A field type without a matching lambda does not compile.
template <typename... F> struct Overloaded : F... { using F::operator()...; };
template <typename... F> Overloaded(F...) -> Overloaded<F...>;

// vardeck.ini is UTF-8; a file written by a program using an 8-bit code page
// still loads, read as Latin-1.
QString fromIniText(std::string bytes) {
    if (bytes.size() == IniFile::MaxValueLength) {
        // The 1023-byte cut may split a multi-byte character: drop its part.
        std::size_t start = bytes.size();
        // Steps back over at most three continuation bytes (10xxxxxx), the most that can follow a
        // lead byte in UTF-8.
        while (start > 0 && bytes.size() - start < 3 &&
               (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0) {
            const auto lead = static_cast<unsigned char>(bytes[start - 1]);
            const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            // If 1023 bytes end in E2 82, the lead is at 1021 and needs 3 bytes: 1021 + 3 exceeds
            // 1023, so the value is cut to 1021. With E2 82 AC at the end the lead is at 1020, the
            // sum is exactly 1023 and nothing is dropped.
            if (start - 1 + length > bytes.size())
                bytes.resize(start - 1);
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works only when its result is converted to QString, so hasError() has to come
    // after this line.
    QString text = utf8(QByteArray::fromStdString(bytes));
    // One invalid sequence, such as byte E9 followed by a blank, has the whole value read again as
    // Latin-1, where each byte is a character.
    if (utf8.hasError())
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return text;
}

// One ini line per key: a line break in a value would otherwise start a new
// key of its own.
std::string toIniText(const QString& text) {
    QString oneLine = text;
    // The breaks do not come back on load; "\r\n" turns into two blanks.
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return oneLine.toStdString();
}

void readKey(const IniFile& ini, const TSettingKey& key, TVardeckSettings& defaults,
             TVardeckSettings& live) {
    std::visit(Overloaded{
                   [&](bool& (*field)(TVardeckSettings&)) {
                       field(live) = ini.readBool(Section, key.name, field(defaults));
                   },
                   [&](int& (*field)(TVardeckSettings&)) {
                       // Passes the value `live` holds as well as the default, so that a
                       // KeepCurrent row has both to choose from.
                       field(live) = readSettingInteger(ini, key.name, field(defaults), field(live),
                                                        key.range, key.min, key.max);
                   },
                   [&](QString& (*field)(TVardeckSettings&)) {
                       field(live) = fromIniText(
                           ini.readString(Section, key.name, toIniText(field(defaults))));
                   },
               },
               key.field);
}

// Changes nothing in `live`; the reference is non-const because the field accessors take it so.
void writeKey(IniFile& ini, const TSettingKey& key, TVardeckSettings& live) {
    std::visit(Overloaded{
                   [&](bool& (*field)(TVardeckSettings&)) {
                       ini.writeBool(Section, key.name, field(live));
                   },
                   [&](int& (*field)(TVardeckSettings&)) {
                       ini.writeInteger(Section, key.name, field(live));
                   },
                   [&](QString& (*field)(TVardeckSettings&)) {
                       ini.writeString(Section, key.name, toIniText(field(live)));
                   },
               },
               key.field);
}

QSize sizeOrZero(const std::function<QSize()>& provider) {
    return provider ? provider() : QSize(0, 0);
}

} // namespace

TSettingsStore::TSettingsStore(std::string iniPath, TSettingsEnvironment environment)
    : m_path(std::move(iniPath)), m_environment(std::move(environment)) {}

std::string TSettingsStore::defaultPath() {
    return vardeck::platform::programFolder() + "vardeck.ini";
}

QDate TSettingsStore::today() const {
    return m_environment.today ? m_environment.today() : QDate::currentDate();
}

TVardeckSettings TSettingsStore::loadDefaults(const TVardeckSettings& live) const {
    TVardeckSettings defaults;
    // Integer division truncates toward zero, as the position rule asks.
    const QSize screen = sizeOrZero(m_environment.screenSize);
    const QSize window = sizeOrZero(m_environment.windowSize);
    // A 1920 wide screen and a 275 wide window give 1645 / 2 = 822. A window one pixel wider than
    // the screen gives -1 / 2 = 0.
    defaults.PositionX = (screen.width() - window.width()) / 2;
    defaults.PositionY = (screen.height() - window.height()) / 2;
    const QDate now = today();
    // With today as the default, a file without a stamp makes schedules 0 and 2 compare today with
    // itself, so no look-up is due.
    defaults.MonthUpdate = now.month();
    defaults.DayUpdate = now.day();
    // The playlist-line template as it stands before PlaylistQuery is read.
    defaults.BrowserQuery = live.PlaylistQuery;
    return defaults;
}

// Judges `live` as read so far, so the keys a condition uses must stand no later in the table than
// the step's afterKey.
bool TSettingsStore::stepDue(TSettingsStep step, const TVardeckSettings& live) const {
    bool due = true;
    switch (step) {
    case TSettingsStep::UpdateLookUp:
        due = updateLookUpDue(live.Update, live.MonthUpdate, live.DayUpdate, today());
        break;
    case TSettingsStep::ShuffleCaption:
        due = shuffleButtonCaption(live.Shuffle).has_value();
        break;
    case TSettingsStep::RepeatCaption:
        due = repeatButtonCaption(live.Repeat).has_value();
        break;
    case TSettingsStep::ShellRegistration:
        due = live.RegisterTypesAtStart;
        break;
    // The remaining steps run unconditionally; a new conditional step needs its own case above.
    default:
        break;
    }
    return due;
}

void TSettingsStore::load(TVardeckSettings& live, const TSettingsHooks& hooks) const {
    const IniFile ini(m_path);
    // Has to run before the loop, which overwrites the PlaylistQuery that serves as the default of
    // BrowserQuery.
    TVardeckSettings defaults = loadDefaults(live);
    std::exception_ptr firstError;
    // Wraps the hook calls only; an exception from readKey ends the load at once.
    const auto guarded = [&](const auto& call) {
        try {
            call();
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    };

    for (const TSettingKey& key : settingKeys()) {
        readKey(ini, key, defaults, live);
        // Comes before the key's steps, so a control already mirrors the new value when they run.
        if (hooks.keyLoaded)
            guarded([&] { hooks.keyLoaded(key, live); });
        for (const TSettingsStepPlace& place : settingsSteps()) {
            // Scanning the whole table for each key keeps steps that share a key in table order.
            // The condition is tested only at the step's own place.
            if (place.afterKey != key.name || !stepDue(place.step, live))
                continue;
            if (const auto& apply = hooks.hook(place.step))
                guarded([&] { apply(live); });
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

void TSettingsStore::save(const TVardeckSettings& live,
                          const std::function<void(std::string_view key)>& beforeWrite) const {
    IniFile ini(m_path);
    // A copy, because writeKey needs a record it can take by non-const reference.
    TVardeckSettings values = live;
    // A faulty table throws here, before any key is written.
    for (const TSettingKey* key : settingsSaveKeys()) {
        if (beforeWrite)
            beforeWrite(key->name);
        writeKey(ini, *key, values);
    }
}

void TSettingsStore::writeUpdateStamp(QDate today) const {
    IniFile ini(m_path);
    ini.writeInteger(Section, "MonthUpdate", today.month());
    ini.writeInteger(Section, "DayUpdate", today.day());
}

std::optional<QString> shuffleButtonCaption(int shuffle) {
    if (shuffle == -1)
        return QStringLiteral("Shuffle (On)");
    if (shuffle == 0)
        return QStringLiteral("Shuffle (Off)");
    return std::nullopt;
}

std::optional<QString> repeatButtonCaption(int repeat) {
    if (repeat == -1)
        return QStringLiteral("Repeat (On)");
    if (repeat == 0)
        return QStringLiteral("Repeat (Off)");
    return std::nullopt;
}

bool updateLookUpDue(int update, int monthUpdate, int dayUpdate, QDate today) {
    switch (update) {
    // A stored day of 14 makes the 15th due, but not the 14th itself.
    case 0:
        return today.day() > dayUpdate;
    // Ignores the stored stamp, so each load on a Sunday finds the look-up due.
    case 1:
        return today.dayOfWeek() == Qt::Sunday;
    case 2:
        return today.month() > monthUpdate;
    // Takes in 3, which the Update row admits: no look-up.
    default:
        return false;
    }
}

std::array<int, 10> readStartupPreset(const std::string& mixerIniPath) {
    const IniFile ini(mixerIniPath);
    std::array<int, 10> positions{};
    // Bands count from 0 and key names from 1, so band 9 reads EqualyzerTrack10.
    for (std::size_t band = 0; band < positions.size(); ++band)
        positions[band] = ini.readInteger(Section, "EqualyzerTrack" + std::to_string(band + 1), 80);
    return positions;
}
