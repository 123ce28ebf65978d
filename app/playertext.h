// The playback controller's texts and numbers: label cuts, layer names, the
// clock formats and the seek arithmetic. Pure functions, no widgets.
#pragma once

#include "app/songtemplate.h"

#include <QString>

#include <optional>
#include <string>

namespace vardeck::core {

// A song label's text: its first 20 characters followed by "..." when it has
// 20 characters or more, else unchanged.
QString cutLabelText(const QString& text);

// The title an internet song shows: the stream's ICY title while it plays
// one, else the title its list gave it (UTF-8), else its address.
QString internetTitleText(const QString& streamTitle, const std::string& listedTitle,
                          const QString& address);

// "MPEG 1 Layer I", "MPEG 1 Layer II", "MPEG 1 Layer III" for layer 1-3;
// nullopt for any other value (the label keeps its text).
std::optional<QString> layerLabelText(int layer);

// "hh:nn:ss" of a number of seconds, the hours within a day (so 25 hours read
// "01:00:00"); negative counts as 0. The one format of the titles, the
// browser's lines and the totals lines.
using app::clockText;

// "%.2d:%.2d:%.2d" of three numbers as they stand.
QString timecodeText(int hours, int minutes, int seconds);

// The remaining time "-hh:nn:ss": |duration - elapsed| seconds, hours within
// a day; past the analysed end it counts up again.
QString remainingTimeText(long long duration, long long elapsed);

// "hh:nn:ss" of a duration in seconds, the hours not wrapped.
QString durationText(long long seconds);

// The seek slider position for a position report: (range div span) x offset
// in integer arithmetic, so a range below the span gives 0.
long long sliderPositionFor(quint32 offset, quint32 range, int span);

// The offset to seek for a time in a song of `duration` seconds on a slider
// of `maximum`: trunc((minutes x 60 + seconds) / duration x maximum); nullopt
// when the duration is 0 (no seek).
std::optional<int> jumpOffset(int minutes, int seconds, int duration, int maximum);

// The seconds a held seek slider at `position` points at:
// trunc(position x 0.0025 x duration).
long long previewSeconds(int position, int duration);

} // namespace vardeck::core
