// The one error a classic skin's reader reports: a text for the user.
#pragma once

#include <QString>
#include <stdexcept>

namespace vardeck::skins::classic {

// A skin that cannot be read or installed; what() is the whole message
// ("Cannot read the skin <name>: <reason>" once the loader has named it).
class ClassicSkinError : public std::runtime_error {
public:
    explicit ClassicSkinError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace vardeck::skins::classic
