#pragma once
// The attributes a scenario can read from a control: text, checked, down, enabled, visible,
// position, index, count, picture, items (of a list), cells (of a string grid).

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui {

const QStringList& AttributeNames();

// The attribute's value as printed ("true"/"false" for flags); nullopt when the attribute
// does not apply to this kind of control.
std::optional<QString> ReadAttribute(const QObject* target, const QString& attribute);

} // namespace ui
