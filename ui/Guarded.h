#pragma once
// Runs a handler body so that no exception escapes into Qt: a conversion error or any other
// error ends the body and is shown as the general error report. Control bytes of the message
// (a device reply may hold a NUL) are shown escaped, so nothing of it is cut.

#include "journal/Dialogs.h"
#include "protocol/TextHelpers.h"

#include <exception>
#include <optional>
#include <utility>

namespace ui {

// Runs the body; the text of the error that ended it, if any.
template <typename Body> std::optional<QString> ErrorOf(Body&& body) {
    try {
        std::forward<Body>(body)();
        return std::nullopt;
    } catch (const orv::ConversionError& error) {
        // Conversion messages quote the offending text in the device code page.
        return orv::FromCp1251(orv::EscapeControlBytes(error.what()));
    } catch (const std::exception& error) {
        return QString::fromStdString(orv::EscapeControlBytes(error.what()));
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

template <typename Body> void Guarded(orv::Dialogs& dialogs, Body&& body) {
    if (const std::optional<QString> error = ErrorOf(std::forward<Body>(body)))
        dialogs.ErrorReport(*error);
}

} // namespace ui
