#pragma once
// Runs a handler body so that no exception escapes into Qt: a conversion error or any other
// error ends the body and is shown as the general error report.

#include "link/Dialogs.h"
#include "link/TextHelpers.h"

#include <exception>
#include <utility>

namespace ui {

template <typename Body> void Guarded(orv::Dialogs& dialogs, Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (const orv::ConversionError& error) {
        // Conversion messages quote the offending text in the device code page.
        dialogs.ErrorReport(orv::FromCp1251(error.what()));
    } catch (const std::exception& error) {
        dialogs.ErrorReport(QString::fromUtf8(error.what()));
    } catch (...) {
        dialogs.ErrorReport(QStringLiteral("Unknown error"));
    }
}

} // namespace ui
