/*
 * Separates the program's own arguments from those meant for Qt, in one pass over the list.
 * IsQtOption matches a name against two tables, and WithoutQtOptions leaves out each match
 * together with its value. An option absent from the tables stays in the result and reaches the
 * program's own parser.
 */
#include "app/CommandLine.h"

#include <QString>

namespace app {

namespace {

// QGuiApplication's and QApplication's options: those followed by a value, then the flags.
const char* const kWithValue[] = {"platform",      "platformpluginpath",
                                  "platformtheme", "plugin",
                                  "qmljsdebugger", "qwindowgeometry",
                                  "qwindowicon",   "qwindowtitle",
                                  "session",       "display",
                                  "geometry",      "style",
                                  "stylesheet",    "name",
                                  "title",         "visual"};
const char* const kFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "testability"};

// Whether argument is one of Qt's options ("-style", "--style", "-style=Fusion"), and whether
// its value is the next argument.
bool IsQtOption(const QString& argument, bool* takesValue) {
    // A lone "-" has no name to look up, and "--" ends the options, so neither counts as one.
    if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2 ||
        argument == QLatin1String("--"))
        return false;
    // "--style=Fusion" loses its dashes, then everything from the "=", which leaves "style" with
    // the value attached; the next argument is then not consumed.
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    const bool valueAttached = equals >= 0;
    if (valueAttached)
        name.truncate(equals);
    for (const char* option : kWithValue) {
        if (name == QLatin1String(option)) {
            *takesValue = !valueAttached;
            return true;
        }
    }
    for (const char* option : kFlags) {
        // A flag takes no value, so "-reverse=1" is not recognised and stays in the list.
        if (name == QLatin1String(option) && !valueAttached) {
            *takesValue = false;
            return true;
        }
    }
    return false;
}

} // namespace

QStringList WithoutQtOptions(const QStringList& arguments, const QStringList& ownWithValue) {
    QStringList own;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        bool takesValue = false;
        if (argument == QLatin1String("--")) {
            own << arguments.mid(i); // what follows is no option
            break;
        }
        // Index 0 is the program name and is kept even if it looks like an option.
        if (i > 0 && IsQtOption(argument, &takesValue)) {
            // Steps over the value, "Fusion" after "-style". If the option comes last, the index
            // merely passes the end and the loop stops.
            if (takesValue)
                ++i;
            continue;
        }
        own << argument;
        QString name = argument;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        // The value is copied unexamined, so in "--script -style" the second word is kept as the
        // script's value. "--script=x" does not match ownWithValue, and the argument after it is
        // examined as usual.
        if (argument.startsWith(QLatin1Char('-')) && ownWithValue.contains(name) &&
            i + 1 < arguments.size())
            own << arguments[++i];
    }
    return own;
}

// Lists only part of the tables: "plugin", for one, is recognised above but not shown here.
QString QtOptionsHelp() {
    return QStringLiteral(
        "\nOptions handled by Qt:\n"
        "  -platform NAME[:OPTIONS]   the platform plugin (xcb, wayland, offscreen, vnc, ...)\n"
        "  -platformtheme NAME        the platform theme\n"
        "  -style NAME                the widget style (Fusion, Windows)\n"
        "  -stylesheet FILE           a style sheet for the whole application\n"
        "  -display DISPLAY           the X display\n"
        "  -geometry GEOMETRY         the main window's geometry\n"
        "  -qwindowtitle TITLE        the main window's title\n"
        "  -reverse                   right-to-left layout\n"
        "  -session NAME              restore the session NAME\n"
        "These take one dash or two, and the value after a space or an \"=\".\n");
}

} // namespace app
