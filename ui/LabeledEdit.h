#pragma once
// An edit with its caption label above it. The edit carries the control's name, so scenario
// lines and handlers address the edit itself.

#include "ui/LineEdit.h"

#include <QLabel>
#include <QWidget>

namespace ui {

class LabeledEdit : public QWidget {
    Q_OBJECT
public:
    LabeledEdit(const QString& name, const QString& caption, const QString& text,
                QWidget* parent = nullptr);

    LineEdit* Edit() const { return edit_; }
    QLabel* Label() const { return label_; }
    QString text() const { return edit_->text(); }
    void setText(const QString& text) { edit_->setText(text); }

private:
    QLabel* label_;
    LineEdit* edit_;
};

} // namespace ui
