#pragma once
// Small factories for the named controls the windows are built from. Each control gets its
// designer name as object name and is parented to the given widget. Labels, check boxes and
// radio buttons fit their text wherever no layout places them (ui/TextFit.h).

#include "ui/LabeledEdit.h"
#include "ui/PictureButton.h"
#include "ui/SpeedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>

namespace ui {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    int points = 0; // 0 = the window's size
};

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, TextStyle style = {});
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption,
                        bool bold = false);
QRadioButton* MakeRadio(QWidget* parent, const QString& name, const QString& caption);
// Read-only edit with an initial text.
QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& name, const QString& text);
// Drop-down list without free text; the first item is selected.
QComboBox* MakeDropDown(QWidget* parent, const QString& name, const QStringList& items,
                        int visibleItems = 8);
SpeedButton* MakeSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                             const QString& hint = QString());
PictureButton* MakePictureButton(QWidget* parent, const LedPictures& pictures, const QString& name,
                                 bool latching, LedPicture designed,
                                 const QString& hint = QString());
// Vertical track bar 0..7 with position 0 at the top and ticks on both sides.
QSlider* MakeTrackBar(QWidget* parent, const QString& name, int position);
LabeledEdit* MakeLabeledEdit(QWidget* parent, const QString& name, const QString& caption,
                             const QString& text);

// The colour of an edit's text. Black, the designed default, is the theme's text colour, so
// that the text stays readable under a dark theme; other colours are kept as they are.
void SetTextColour(QLineEdit& edit, const QColor& colour);

// Items "from", "from+step", ... "to".
QStringList NumberItems(int from, int to, int step);

} // namespace ui
