#pragma once
// A window's handlers run only while the window is whole. Once the window's own destructor has
// run, its widgets still send signals while they are hidden, lose the focus and are deleted (a
// focused edit reports leaving, a grid its new current cell); a handler run then would work on
// a half-destroyed window. Every window connects its controls to its handlers through these.

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace ui {

// True while window is still a Window: from the moment its destructor begins, the object
// answers as its base class.
template <class Window> bool IsWhole(const QObject* window) {
    return window->metaObject()->inherits(&Window::staticMetaObject);
}

// Connects signal to body, which runs only while window is whole; body takes the signal's
// arguments (all of them). The connection ends with the window.
template <class Window, class Sender, class Signal, class Body>
QMetaObject::Connection ConnectWhileWhole(Sender* sender, Signal signal, Window* window,
                                          Body body) {
    const QObject* self = window; // taken while whole: no cast of a half-destroyed window
    return QObject::connect(sender, signal, window,
                            [self, body = std::move(body)](auto&&... arguments) {
                                if (IsWhole<Window>(self))
                                    body(std::forward<decltype(arguments)>(arguments)...);
                            });
}

// Connects signal to handler of window, which takes the signal's first arguments or none.
template <class Window, class Sender, class Signal, class... Arguments>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, Window* window,
                                       void (Window::*handler)(Arguments...)) {
    const QObject* self = window;
    return QObject::connect(sender, signal, window,
                            [self, window, handler](Arguments... arguments) {
                                if (IsWhole<Window>(self))
                                    (window->*handler)(std::forward<Arguments>(arguments)...);
                            });
}

} // namespace ui
