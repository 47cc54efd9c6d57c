/*
 * Stacks a caption over an edit in a margin-free column; both are children of the frame and die
 * with it.
 */
#include "ui/LabeledEdit.h"

#include <QVBoxLayout>

namespace ui {

LabeledEdit::LabeledEdit(const QString& name, const QString& caption, const QString& text,
                         QWidget* parent)
    : QWidget(parent), label_(new QLabel(caption, this)), edit_(new LineEdit(text, this)) {
    edit_->setObjectName(name);
    // Lets a caption mnemonic such as "&Port" focus the edit.
    label_->setBuddy(edit_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(label_);
    layout->addWidget(edit_);
}

} // namespace ui
