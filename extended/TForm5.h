#pragma once
// The extended radio-link parameters window: base settings, the direct subscriber connection
// and the COFDM demodulator, in three columns.

#include "ui/LabeledEdit.h"
#include "ui/LedPictures.h"
#include "ui/PictureButton.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QWidget>

namespace extended {

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(const ui::LedPictures& pictures, QWidget* parent = nullptr);

    // Base column
    QFrame* Panel1;
    QLabel* Label1;
    ui::LabeledEdit* LabEdSKP;
    QLabel* Label17;
    QComboBox* CBoxUART1_M;
    ui::LabeledEdit* LabEd3;

    // Subscriber column
    QFrame* Panel2;
    QFrame* Panel4;
    ui::PictureButton* SBStatusSlave;

    // Demodulator column
    QFrame* Panel3;
    QFrame* Panel10;
    ui::PictureButton* SBStatusUnit3;
};

} // namespace extended
