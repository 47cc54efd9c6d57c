#pragma once
// A port list that a link's job fills and reads: the job keeps its own copy of the entries, and
// each change is made in the window's list too, on the window's thread, in order. A choice is
// shown only while the window's list still holds that entry where the job saw it.

#include "console/PortIdentifier.h"
#include "console/PortScan.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <utility>

namespace orv {

// Shown: a PortList and PortChoice that is cheap to copy (a handle on the window's list).
template <typename Shown> class PortListMirror : public PortList, public PortChoice {
public:
    // Made on the window's thread. context: the window's list (nothing is shown once it is
    // gone); home: an object of the window's thread that outlives the job.
    PortListMirror(Shown shown, QObject* context, QObject* home)
        : shown_(std::move(shown)), context_(context), home_(home) {}

    void Clear() override {
        entries_.clear();
        Show([](Shown& list) { list.Clear(); });
    }
    void Add(const QString& text) override {
        entries_.append(text);
        Show([text](Shown& list) { list.Add(text); });
    }
    void AddNamed(const QString& text, const QString& name) override {
        entries_.append(text);
        Show([text, name](Shown& list) { list.AddNamed(text, name); });
    }

    int Count() const override { return static_cast<int>(entries_.size()); }
    QString Entry(int index) const override { return entries_.at(index); }
    void Choose(int index) override {
        Show([index, entry = entries_.at(index)](Shown& list) {
            if (index < list.Count() && list.Entry(index) == entry)
                list.Choose(index);
        });
    }

private:
    template <typename Change> void Show(Change change) {
        QMetaObject::invokeMethod(
            home_,
            [shown = shown_, context = context_, change = std::move(change)]() mutable {
                if (context)
                    change(shown);
            },
            Qt::QueuedConnection);
    }

    Shown shown_;
    QPointer<QObject> context_;
    QObject* home_;
    QStringList entries_;
};

} // namespace orv
